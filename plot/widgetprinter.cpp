#include "widgetprinter.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <utility>

namespace {
const int PageMargin = 50;
} // namespace

WidgetPrinter::WidgetPrinter(QWidget *window, PaperSwitch paperSwitch, Keeper keeper)
    : window(window)
    , paperSwitch(std::move(paperSwitch))
    , keeper(std::move(keeper))
{
}

void WidgetPrinter::print() const
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageOrientation(m_orientation);
    QPrintDialog dialog(&printer, window);
    if (dialog.exec() == QDialog::Accepted)
        printOn(&printer);
}

void WidgetPrinter::printOn(QPagedPaintDevice *device) const
{
    QPainter painter;
    if (!painter.begin(device))
        return;
    renderPage(&painter, device->pageLayout().paintRectPixels(device->logicalDpiX()));
    painter.end();
}

void WidgetPrinter::renderPage(QPainter *painter, const QRect &pageRect) const
{
    painter->save();
    painter->translate(PageMargin, PageMargin);
    // Paper is white whatever the screen shows.
    renderAt(painter,
             QSize(pageRect.width() - 2 * PageMargin, pageRect.height() - 2 * PageMargin), true);
    painter->restore();
}

void WidgetPrinter::renderAt(QPainter *painter, const QSize &size, bool onPaper) const
{
    const auto draw = [&] {
        const QSize screenSize = window->size();
        const Qt::WindowStates screenState = window->windowState();
        window->resize(size);
        if (onPaper)
            paperSwitch(true);
        window->render(painter, QPoint(), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
        if (onPaper)
            paperSwitch(false);
        window->resize(screenSize);
        // Resized, a maximised or full-screen window has left that state.
        window->setWindowState(screenState);
        window->repaint();
    };
    if (keeper)
        keeper(draw);
    else
        draw();
}
