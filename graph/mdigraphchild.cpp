#include "mdigraphchild.h"

#include "graphpalette.h"
#include "graphstyle.h"
#include "mainwindow.h"
#include "mdigraphchild_p.h"
#include "runjournal.h"
#include "serialreader.h"

#include <QMdiSubWindow>

#include <algorithm>
#include <limits>

const QColor &MdiGraphChild::axisColorOnBlack = GraphPalette::onBlack.axis;
const QColor &MdiGraphChild::axisColorOnWhite = GraphPalette::onWhite.axis;
const QColor &MdiGraphChild::currentColorOnBlack = GraphPalette::onBlack.current;
const QColor &MdiGraphChild::currentColorOnWhite = GraphPalette::onWhite.current;
const QColor (&MdiGraphChild::cellColors)[CellCount] = GraphStyle::cellColors;
const QColor &MdiGraphChild::maxColor = GraphStyle::cellMax;
const QColor &MdiGraphChild::minColor = GraphStyle::cellMin;
const QColor &MdiGraphChild::avgColor = GraphStyle::cellAvg;
const QColor &MdiGraphChild::spreadColor = GraphStyle::cellSpread;

MdiGraphChild::Plot::Plot()
{
    timeScaleDraw.setAlignment(QwtScaleDraw::BottomScale);
    leftScaleDraw.setAlignment(QwtScaleDraw::LeftScale);
    rightScaleDraw.setAlignment(QwtScaleDraw::RightScale);
    // Each scale draw owns its transformation, so each gets a copy of the engine's.
    timeScaleDraw.setTransformation(scaleEngine.transformation());
    leftScaleDraw.setTransformation(scaleEngine.transformation());
    rightScaleDraw.setTransformation(scaleEngine.transformation());
}

MdiGraphChild::MdiGraphChild(MainWindow *mainWindow, QWidget *parent)
    : QWidget(parent, Qt::Window),
      mainWindow(mainWindow),
      timeDiv(0, 0),
      secondaryDiv(0, 0),
      primaryDiv(0, 0),
      plot(std::make_unique<Plot>())
{
    setAttribute(Qt::WA_MouseTracking);
    // Every paint covers the whole window, so nothing under it (the frame of
    // its sub-window) is painted first: a live window repaints once a record.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Takes the keyboard with its sub-window, for Escape out of a zoom.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(MinimumSize);
    setTitle(tr("No file name"));
    setWindowIcon(mainWindow->windowIcon());

    capacityConnection = connect(this, &MdiGraphChild::updateCapacitySignal, mainWindow,
                                 &MainWindow::updateCapacity, Qt::QueuedConnection);
    voltageConnection = connect(this, &MdiGraphChild::updateVoltageSignal, mainWindow,
                                &MainWindow::updateVoltage, Qt::QueuedConnection);
}

MdiGraphChild::~MdiGraphChild()
{
    // A window deleted without being closed must not stay the reader's target.
    if (reader)
        reader->forgetGraphWindow();
    leaveMdiFrame();
    mainWindow->renumerateWindows();
}

QSize MdiGraphChild::sizeHint() const
{
    return QSize(550, 350);
}

QString MdiGraphChild::timeToString(double seconds)
{
    if (!(seconds >= 0)) // negative or not a number
        return QStringLiteral("        ");
    const int t = int(std::min(seconds, double(std::numeric_limits<int>::max())));
    return QStringLiteral("%1:%2:%3")
        .arg(t / 3600, 2, 10, QLatin1Char('0'))
        .arg((t % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(t % 60, 2, 10, QLatin1Char('0'));
}

void MdiGraphChild::ensureMinimumSpan(double *min, double *max)
{
    if (*max - *min >= 30)
        return;
    *max = (*max + *min) / 2 + 15;
    *min = *max - 30;
    if (*min < 0) {
        *min = 0;
        *max = 30;
    }
}

void MdiGraphChild::leaveMdiFrame()
{
    // The frame outlives this window by a moment; leaving it first keeps this
    // window out of the main window's renumbering.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        if (frame->widget() == this)
            frame->setWidget(nullptr);
    }
}
