#include "capacitydisplay.h"

#include "graphpalette.h"
#include "mainwindow.h"
#include "widgetprinter.h"
#include "windowbackground.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>

CapacityDisplay::CapacityDisplay(MainWindow *mainWindow)
    : QWidget(mainWindow),
      mainWindow(mainWindow)
{
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowIcon(QIcon(QStringLiteral(":/Icons/wykbar.png")));
    setWindowTitle(tr("Zelnor - capacity comparison"));
    fillWindowBackground(this, GraphPalette::onBlack.background);

    nextButton = new QPushButton(QIcon(QStringLiteral(":/Icons/control-right.png")), QString(), this);
    nextButton->setFixedSize(15, 40);
    prevButton = new QPushButton(QIcon(QStringLiteral(":/Icons/control-left.png")), QString(), this);
    prevButton->setFixedSize(15, 40);
    placeButtons();
    connect(nextButton, &QPushButton::clicked, this, &CapacityDisplay::showNext);
    connect(prevButton, &QPushButton::clicked, this, &CapacityDisplay::showPrev);

    setMinimumSize(470, 280);
}

QSize CapacityDisplay::sizeHint() const
{
    return QSize(465, 364);
}

QSize CapacityDisplay::minimumSizeHint() const
{
    return QSize(465, 364);
}

void CapacityDisplay::appendEntry(int cap, char mode, int inf)
{
    caps << cap;
    infs << inf;
    modes << mode;
    // The newest entry scrolls into view.
    if (last >= VisibleEntries)
        scroll(1);
    else
        ++last;
    update();
}

void CapacityDisplay::updateEntry(int cap, char mode, int inf, int id)
{
    if (id < 1 || id > count())
        return;
    caps[id - 1] = cap;
    infs[id - 1] = inf;
    modes[id - 1] = mode;
    update();
}

void CapacityDisplay::clearEntries()
{
    first = 0;
    last = 0;
    caps.clear();
    infs.clear();
    modes.clear();
    update();
}

void CapacityDisplay::showNext()
{
    if (last < count())
        scroll(1);
    update();
}

void CapacityDisplay::showPrev()
{
    if (first > 0)
        scroll(-1);
    update();
}

void CapacityDisplay::scroll(int entries)
{
    first += entries;
    last += entries;
}

void CapacityDisplay::setWhiteBackground()
{
    fillWindowBackground(this, GraphPalette::onWhite.background);
    blackBackground = false;
    update();
}

void CapacityDisplay::setBlackBackground()
{
    fillWindowBackground(this, GraphPalette::onBlack.background);
    blackBackground = true;
    update();
}

int CapacityDisplay::count() const
{
    return caps.size();
}

int CapacityDisplay::capacity(int entry) const
{
    return caps.at(entry);
}

int CapacityDisplay::partialCapacity(int entry) const
{
    return infs.at(entry);
}

char CapacityDisplay::mode(int entry) const
{
    return modes.at(entry);
}

int CapacityDisplay::firstVisible() const
{
    return first;
}

int CapacityDisplay::lastVisible() const
{
    return last;
}

void CapacityDisplay::print()
{
    WidgetPrinter(this, WidgetPrinter::ownBackgroundSwitch(this, &blackBackground)).print();
}

bool CapacityDisplay::hasBlackBackground() const
{
    return blackBackground;
}

void CapacityDisplay::placeButtons()
{
    prevButton->move(7, height() / 2 - 20);
    nextButton->move(width() - 23, height() / 2 - 20);
}

void CapacityDisplay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButtons();
    update();
}

void CapacityDisplay::showEvent(QShowEvent *event)
{
    // Bring the active window's entry into view.
    const int active = mainWindow->activeWindowNumber();
    while (first >= active && first > 0)
        scroll(-1);
    while (active >= last && last < count())
        scroll(1);
    QWidget::showEvent(event);
}

void CapacityDisplay::closeEvent(QCloseEvent *event)
{
    mainWindow->barGraphAct->setChecked(false);
    QWidget::closeEvent(event);
}
