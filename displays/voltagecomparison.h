#ifndef VOLTAGECOMPARISON_H
#define VOLTAGECOMPARISON_H

#include "scaledrawtime.h"
#include "zelnorplotcurve.h"

#include <QWidget>

#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_map.h>

class MainWindow;
class QLabel;
class QPushButton;

// Always-on-top window overlaying the pack-voltage curves of up to sixteen graph
// windows on one time axis. It deletes itself when closed.
class VoltageComparison : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxCurves = 16;

    explicit VoltageComparison(MainWindow *mainWindow);

    // True while the curves show mean cell voltages instead of pack voltages.
    bool showsCellVoltage() const;

    int curveCount = 0;
    int windowNumbers[MaxCurves] = {};
    double xMin = 1e6;
    double xMax = -1e6;
    double yMin = 1e6;
    double yMax = -1e6;
    int majorTicks = 4;
    int minorTicks = 4;
    char selectionMode = 'S';

    QwtLinearScaleEngine scaleEngine;
    QwtScaleMap xMap;
    QwtScaleMap yMap;
    QwtScaleDiv xDiv;
    QwtScaleDiv yDiv;
    ScaleDrawTime xScaleDraw;
    QwtScaleDraw yScaleDraw;
    QwtPlotGrid grid;
    ZelnorPlotCurve curves[MaxCurves];

    QPushButton *oneCellButton;
    QPushButton *selectButton;
    QLabel *readoutLabel;

public slots:
    void getData();
    void oneCell(bool checked);
    void sButton();
    // Prints the window on white after the print dialog.
    void print();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void resetExtents();
    void widenExtents(const QRectF &bounds);
    void scaleTimeAxis();
    void scaleVoltageAxis();

    MainWindow *mainWindow;
};

#endif // VOLTAGECOMPARISON_H
