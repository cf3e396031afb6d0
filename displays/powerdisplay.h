#ifndef POWERDISPLAY_H
#define POWERDISPLAY_H

#include "zelnor3data.h"

#include <QWidget>

class MainWindow;

// Always-on-top bar display of the active balancer's cells: the balancing level
// of each cell and one chosen per-cell quantity.
class PowerDisplay : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CellCount = 16;
    enum ValueKind { VoltageDeviation = 0, BalancingCharge = 1, ResistanceExcess = 2 };

    explicit PowerDisplay(MainWindow *mainWindow);

    QSize sizeHint() const override;

    void setData(int kind, const int levels[CellCount], const int values[CellCount]);
    void setNoData(bool noData);
    void setWhiteBackground();
    void setBlackBackground();

    int scaleMin = 0;
    int scaleMax = 0;
    int columnCount = 0;
    int levels[CellCount] = {};
    int values[CellCount] = {};
    bool noData = true;
    bool blackBackground = true;
    int windowNumber = -1;
    int valueKind = VoltageDeviation;

public slots:
    void updateData(Zelnor3Data &data, int nrWin = -1, bool updateRic = false);
    // Prints the window on white after the print dialog.
    void print();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MainWindow *mainWindow;
};

#endif // POWERDISPLAY_H
