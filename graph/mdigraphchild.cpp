#include "mdigraphchild.h"

#include "mainwindow.h"
#include "serialreader.h"

#include <QMdiSubWindow>

#include <algorithm>
#include <limits>

MdiGraphChild::MdiGraphChild(MainWindow *mainWindow, QWidget *parent)
    : QWidget(parent, Qt::Window),
      mainWindow(mainWindow),
      axisColorOnBlack(180, 180, 180),
      axisColorOnWhite(127, 127, 127),
      currentColorOnBlack(QStringLiteral("#007AF5")),
      currentColorOnWhite(0, 0, 255),
      cellColors{{255, 0, 0},     {0, 127, 0},     {255, 255, 0},   {0, 0, 255},
                 {255, 127, 0},   {127, 127, 127}, {255, 0, 127},   {0, 255, 127},
                 {210, 105, 30},  {127, 0, 0},     {0, 255, 0},     {255, 255, 255},
                 {127, 0, 255},   {228, 203, 173}, {0, 127, 127},   {250, 128, 114}},
      maxColor(Qt::yellow),
      minColor(Qt::red),
      avgColor(Qt::green),
      spreadColor(QStringLiteral("#00FFFF")),
      timeDiv(0, 0),
      secondaryDiv(0, 0),
      primaryDiv(0, 0)
{
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(400, 300);
    setWindowTitle(tr("No file name"));
    setWindowIcon(mainWindow->windowIcon());

    timeScaleDraw.setAlignment(QwtScaleDraw::BottomScale);
    leftScaleDraw.setAlignment(QwtScaleDraw::LeftScale);
    rightScaleDraw.setAlignment(QwtScaleDraw::RightScale);
    // Each scale draw owns its transformation, so each gets a copy of the engine's.
    timeScaleDraw.setTransformation(scaleEngine.transformation());
    leftScaleDraw.setTransformation(scaleEngine.transformation());
    rightScaleDraw.setTransformation(scaleEngine.transformation());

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
