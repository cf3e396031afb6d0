#include "mdigraphchild.h"

#include "mainwindow.h"
#include "serialreader.h"

#include <QCloseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <iterator>

// Binding to the serial reader, the window title, the stop command, printing
// and closing.

void MdiGraphChild::setReader(SerialReader *serialReader)
{
    reader = serialReader;
}

void MdiGraphChild::setPortName(const QString &port)
{
    portName = port;
    if (isUntitled)
        setWindowTitle(tr("No file name") + QLatin1Char(' ') + port + QLatin1Char('*'));
}

void MdiGraphChild::detachReader()
{
    reader = nullptr;
    portName.clear();
    const QString name = isUntitled ? tr("No file name") : fileName;
    setWindowTitle(isModified ? name + QLatin1Char('*') : name);
}

bool MdiGraphChild::stopProcess()
{
    if (!hasLiveData || !reader)
        return false;
    reader->write(QStringLiteral("#STOP\r\n"));
    return true;
}

void MdiGraphChild::clearSelected()
{
    std::fill(std::begin(selectedCells), std::end(selectedCells), false);
}

void MdiGraphChild::print()
{
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printOn(&printer);
}

void MdiGraphChild::printOn(QPagedPaintDevice *device)
{
    QPainter painter;
    if (!painter.begin(device))
        return;
    renderPage(&painter, device->pageLayout().paintRectPixels(device->logicalDpiX()));
    painter.end();
}

void MdiGraphChild::renderPage(QPainter *painter, const QRect &pageRect)
{
    const QSize screenSize = size();
    painter->save();
    painter->translate(50, 50);
    resize(pageRect.width() - 100, pageRect.height() - 100);

    // Paper is white whatever the screen shows.
    printOptions = mainWindow->viewOptions().onWhite();
    render(painter, QPoint(), QRegion(), DrawWindowBackground | DrawChildren);
    printOptions.reset();

    resize(screenSize);
    repaint();
    painter->restore();
}

void MdiGraphChild::closeEvent(QCloseEvent *event)
{
    if (reader)
        reader->forgetGraphWindow();
    reader = nullptr;
    disconnect(capacityConnection);
    disconnect(voltageConnection);
    event->accept();
}
