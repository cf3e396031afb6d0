#ifndef VOLTAGECOMPARISON_H
#define VOLTAGECOMPARISON_H

#include "curvedecimator.h"
#include "scaledrawtime.h"
#include "widgetprinter.h"
#include "zelnorplotcurve.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_map.h>

class QLabel;
class RunRegistry;
class ViewState;
class QPainter;
class QPushButton;
struct GraphPalette;

// Always-on-top window overlaying the pack-voltage curves of up to sixteen runs
// on one time axis. The user zooms with a rubber band or the wheel,
// pans with the right button, reads time and voltage under the cursor and picks
// curves in the legend. It deletes itself when closed.
class VoltageComparison : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxCurves = 16;
    // The readout's width, unless its text needs more.
    static constexpr int ReadoutWidth = 100;

    // The curves of the runs, on the background the view state chooses.
    VoltageComparison(const RunRegistry *runs, const ViewState *viewState, QWidget *parent);

    // True while the curves show mean cell voltages instead of pack voltages.
    bool showsCellVoltage() const;

    // Prints the window on white, its screen keeping its look.
    WidgetPrinter printer();

    int curveCount = 0;
    int windowNumbers[MaxCurves] = {};
    // Curves picked in the legend: drawn wider, alone or not at all, after the
    // selection mode.
    bool selected[MaxCurves] = {};
    double xMin = 1e6;
    double xMax = -1e6;
    double yMin = 1e6;
    double yMax = -1e6;
    int majorTicks = 4;
    int minorTicks = 4;
    // 'S' all curves, '+' only the selected ones, '-' only the others.
    char selectionMode = 'S';
    // The cross-hair stands here after a left click in the plot; (0, 0) is none.
    QPoint markedPoint;

    QwtLinearScaleEngine scaleEngine;
    QwtScaleMap xMap;
    // Its interval runs from the top voltage down to the bottom one.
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
    // Reads the curves of the runs again and shows all of them: those of runs
    // that changed since, the others as they are.
    void getData();
    // Some run has new samples: the curves are read again before the next
    // paint, once however many runs report in between.
    void dataChanged();
    // Shows all the curves hold again, in the units the one-cell button chose,
    // whichever way it was toggled; a double click does the same.
    void oneCell(bool checked);
    // Steps the selection mode: all curves, the selected ones, the others.
    void sButton();

signals:
    // Shown, or closed by the user; hiding it for a while is neither.
    void visibilityChanged(bool visible);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // getData without the repaint.
    void readData();
    void resetExtents();
    void widenExtents(const QRectF &bounds);
    void scaleTimeAxis();
    void scaleVoltageAxis();
    // Derives both divisions from the maps' intervals and repaints.
    void rebuildDivisions();
    void divideScales();
    // The plot, and the maps' pixel ranges, for the window's present size.
    QRect plotRect() const;
    void placeMaps();

    void drawAxes(QPainter *painter, const GraphPalette &palette);
    void drawCurves(QPainter *painter, const GraphPalette &palette);
    void drawLegend(QPainter *painter, const GraphPalette &palette);
    void drawCrossHair(QPainter *painter, const GraphPalette &palette);

    void pickLegendEntry(const QPoint &position, Qt::KeyboardModifiers modifiers);
    void zoomToBand();
    void showReadout(const QPoint &position);

    const RunRegistry *runs;
    const ViewState *viewState;
    // Set while a page is drawn: paper is white whatever the screen shows.
    bool onPaper = false;
    // Windows have reported new samples since the curves were read.
    bool dataStale = false;
    // What each curve drew the last time, for the next paint.
    CurveDecimator decimators[MaxCurves];

    bool dragging = false;
    QPoint bandStart;
    QPoint bandEnd;
    bool panning = false;
    QPoint panLast;
};

#endif // VOLTAGECOMPARISON_H
