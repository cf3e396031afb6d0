#include "powerdisplay.h"

#include "mainwindow.h"
#include "windowbackground.h"

#include <QAction>
#include <QCloseEvent>

#include <algorithm>
#include <climits>

namespace {

// Extreme readings give values past the int range; they stay at its ends, which
// draw as clipped bars.
int clampedToInt(double value)
{
    return int(qBound(double(INT_MIN), value, double(INT_MAX)));
}

} // namespace

PowerDisplay::PowerDisplay(MainWindow *mainWindow)
    : QWidget(mainWindow),
      mainWindow(mainWindow)
{
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowIcon(QIcon(QStringLiteral(":/Icons/wykbar.png")));
    setWindowTitle(tr("Zelnor - bar display"));
    fillWindowBackground(this, QColor(0, 0, 0));
    setMinimumSize(470, 280);
}

QSize PowerDisplay::sizeHint() const
{
    return QSize(470, 280);
}

void PowerDisplay::updateData(Zelnor3Data &data, int nrWin, bool updateRic)
{
    int cellLevels[CellCount] = {};
    int cellValues[CellCount] = {};
    windowNumber = nrWin;

    if (data.cellCount <= 0 || data.mode == Zelnor3Data::NoMode || data.flag5 != 'B') {
        noData = true;
        update();
        return;
    }

    noData = false;
    // A record never describes more cells than it carries.
    const int cells = std::min(data.cellCount, int(CellCount));
    columnCount = cells;

    switch (mainWindow->cellValueView) {
    case 0:
        scaleMin = -100;
        scaleMax = 100;
        for (int i = 0; i < cells; ++i) {
            cellLevels[i] = data.cells[i].balanceLevel;
            cellValues[i] = clampedToInt(double(data.cells[i].voltage) - data.cellVoltageAvg);
        }
        setData(VoltageDeviation, cellLevels, cellValues);
        break;
    case 1:
        scaleMin = 0;
        scaleMax = data.balanceCharge;
        for (int i = 0; i < cells; ++i) {
            cellLevels[i] = data.cells[i].balanceLevel;
            cellValues[i] = data.cells[i].balanceCharge / 360000; // mAh
        }
        setData(BalancingCharge, cellLevels, cellValues);
        break;
    default: {
        // A resistance update keeps the bars of the last full record.
        if (updateRic)
            break;
        int lowest = 99000; // micro-ohm
        for (int i = 0; i < cells; ++i) {
            const double resistance = data.cells[i].resistance * 1000;
            if (resistance < lowest)
                lowest = clampedToInt(resistance);
        }
        scaleMin = 0;
        scaleMax = lowest;
        for (int i = 0; i < cells; ++i) {
            cellLevels[i] = data.cells[i].balanceLevel;
            cellValues[i] = clampedToInt(data.cells[i].resistance * 1000 - lowest);
        }
        setData(ResistanceExcess, cellLevels, cellValues);
        break;
    }
    }
}

void PowerDisplay::setData(int kind, const int newLevels[CellCount], const int newValues[CellCount])
{
    valueKind = kind;
    std::copy(newLevels, newLevels + CellCount, levels);
    std::copy(newValues, newValues + CellCount, values);
    update();
}

void PowerDisplay::setNoData(bool noData)
{
    this->noData = noData;
    update();
}

void PowerDisplay::setWhiteBackground()
{
    fillWindowBackground(this, QColor(255, 255, 255));
    blackBackground = false;
    update();
}

void PowerDisplay::setBlackBackground()
{
    fillWindowBackground(this, QColor(0, 0, 0));
    blackBackground = true;
    update();
}

void PowerDisplay::closeEvent(QCloseEvent *event)
{
    mainWindow->powerAct->setChecked(false);
    QWidget::closeEvent(event);
}
