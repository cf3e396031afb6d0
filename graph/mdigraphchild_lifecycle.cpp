#include "mdigraphchild.h"

#include "mainwindow.h"
#include "viewstate.h"
#include "mdigraphchild_p.h"
#include "runjournal.h"
#include "serialreader.h"
#include "widgetprinter.h"

#include <QCloseEvent>

#include <algorithm>
#include <iterator>

// Binding to the serial reader, the window title and its alarm mark, the stop
// command, printing and closing.

void MdiGraphChild::setReader(SerialReader *serialReader)
{
    reader = serialReader;
}

void MdiGraphChild::setPortName(const QString &port)
{
    portName = port;
    if (isUntitled)
        setTitle(tr("No file name") + QLatin1Char(' ') + port + QLatin1Char('*'));
}

void MdiGraphChild::detachReader()
{
    reader = nullptr;
    portName.clear();
    const QString name = isUntitled ? tr("No file name") : fileName;
    setTitle(isModified ? name + QLatin1Char('*') : name);
    // The run has ended or stopped: what it wrote goes to disk now.
    if (m_journal)
        m_journal->sync();
}

void MdiGraphChild::setTitle(const QString &title)
{
    plainTitle = title;
    setWindowTitle(alarmMarked ? QString(QChar(0x26A0)) + QLatin1Char(' ') + title : title);
}

void MdiGraphChild::markAlarm()
{
    alarmMarked = true;
    setTitle(plainTitle);
}

bool MdiGraphChild::stopProcess()
{
    if (!hasLiveData || !reader)
        return false;
    reader->write(SerialReader::stopCommand());
    return true;
}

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
            printOptions = mainWindow->viewState()->options().onWhite();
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
    if (holdsUnsavedRecords() && !unsavedDiscarded && !askToSaveBeforeClose()) {
        event->ignore();
        return;
    }
    // Saved or given up: the journal has nothing left to keep.
    if (m_journal) {
        m_journal->remove();
        m_journal.reset();
    }
    if (reader)
        reader->forgetGraphWindow();
    reader = nullptr;
    disconnect(capacityConnection);
    disconnect(voltageConnection);
    event->accept();
}
