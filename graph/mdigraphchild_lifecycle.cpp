#include "mdigraphchild.h"

#include "mdigraphchild_p.h"
#include "viewstate.h"
#include "widgetprinter.h"

#include <QCloseEvent>

#include <algorithm>
#include <iterator>

// Printing, pictures and closing.

void MdiGraphChild::clearSelected()
{
    std::fill(std::begin(selectedCells), std::end(selectedCells), false);
}

WidgetPrinter MdiGraphChild::pagePrinter()
{
    // Paper is white whatever the screen shows: the page is painted from a
    // white copy of the view options.
    return WidgetPrinter(this, [this](bool onPaper) {
        if (onPaper)
            printOptions = viewState->options().onWhite();
        else
            printOptions.reset();
    });
}

void MdiGraphChild::keepingZoomedTime(const std::function<void()> &draw)
{
    // A zoomed view fits its time span to the labels its width holds.
    const int timeTicks = layout.timeTicks;
    const QwtScaleMap time = zoomTimeMap;
    const QwtScaleDiv division = timeDiv;
    draw();
    layout.timeTicks = timeTicks;
    zoomTimeMap = time;
    timeDiv = division;
    plot->timeScaleDraw.setScaleDiv(timeDiv);
    update();
}

void MdiGraphChild::print()
{
    keepingZoomedTime([this] { pagePrinter().print(); });
}

void MdiGraphChild::printOn(QPagedPaintDevice *device)
{
    keepingZoomedTime([this, device] { pagePrinter().printOn(device); });
}

void MdiGraphChild::renderPage(QPainter *painter, const QRect &pageRect)
{
    keepingZoomedTime([this, painter, &pageRect] { pagePrinter().renderPage(painter, pageRect); });
}

void MdiGraphChild::renderPicture(QPainter *painter, const QSize &size, bool onWhite)
{
    keepingZoomedTime([&] { pagePrinter().renderAt(painter, size, onWhite); });
}

void MdiGraphChild::closeEvent(QCloseEvent *event)
{
    if (mayClose && !mayClose()) {
        event->ignore();
        return;
    }
    emit closed();
    event->accept();
}
