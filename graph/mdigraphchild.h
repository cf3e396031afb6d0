#ifndef MDIGRAPHCHILD_H
#define MDIGRAPHCHILD_H

#include "graphlayout.h"
#include "graphstore.h"
#include "runwindow.h"
#include "scaledrawtime.h"
#include "zelnor3data.h"
#include "zelnorplotcurve.h"

#include <QColor>
#include <QMetaObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_map.h>

class MainWindow;
class QPagedPaintDevice;
class QPainter;
class SerialReader;

// The graph window of one device run or one data file, shown as a sub-window of
// the main window's MDI area. It draws everything itself with Qwt primitives.
class MdiGraphChild : public QWidget, public RunWindow
{
    Q_OBJECT

public:
    static constexpr int CellCount = 16;

    explicit MdiGraphChild(MainWindow *mainWindow, QWidget *parent = nullptr);
    ~MdiGraphChild() override;

    QSize sizeHint() const override;

    // The window's entry in the capacity comparison: charge reached, 'C' / 'D' /
    // ' ' for the kind of run, and the partial charge.
    void capacityInfo(int *cap, char *mode, int *inf) const;
    // Hands out the time (s) and pack voltage (V) series and the pack's cell
    // count; returns the number of samples.
    int voltageData(double **time, double **voltage, int *cellCount);

    // Seconds as "hh:mm:ss"; hours may take more than two digits.
    static QString timeToString(double seconds);
    // Widens [*min, *max] to a span of at least 30 around its centre, never below 0.
    static void ensureMinimumSpan(double *min, double *max);

    int nrWin = 1;
    QString fileName;
    QString portName;
    bool hasLiveData = false;
    bool isUntitled = true;
    bool isModified = false;
    MainWindow *mainWindow;

    // The records and every series derived from them.
    GraphStore store;

    // Pixel layout of the normal view, recomputed by every paint; the zoomed
    // view and the mouse handling adjust its tick counts.
    GraphLayout layout;

    QwtScaleMap timeMap;
    QwtScaleMap currentMap;
    QwtPlotCurve currentCurve;
    ZelnorPlotCurve temperatureCurve;
    QwtScaleMap temperatureMap;
    ZelnorPlotCurve resistanceCurve;
    QwtScaleMap resistanceMap;
    ZelnorPlotCurve voltageCurve;
    QwtScaleMap voltageMap;
    ZelnorPlotCurve deltaVCurve;
    QwtScaleMap deltaVMap;
    ZelnorPlotCurve energyCurve;
    QwtScaleMap energyMap;

    QColor axisColorOnBlack;
    QColor axisColorOnWhite;
    QColor currentColorOnBlack;
    QColor currentColorOnWhite;
    QColor cellColors[CellCount];
    int legendRows[CellCount + 1] = {};
    bool selectedCells[CellCount] = {};
    bool legendShown = false;

    ZelnorPlotCurve cellMinCurve;
    ZelnorPlotCurve cellMaxCurve;
    ZelnorPlotCurve cellAvgCurve;
    ZelnorPlotCurve cellSpreadCurve;
    QwtScaleMap cellMap;
    QwtScaleMap spreadMap;
    ZelnorPlotCurve cellCurve;
    QColor maxColor;
    QColor minColor;
    QColor avgColor;
    QColor spreadColor;

    // Zoomed view and mouse interaction.
    bool zoomed = false;
    bool selecting = false;
    QPoint selectionStart;
    QRect selectionRect;
    int zoomTarget = 0;
    QRect zoomRect;
    QwtScaleMap zoomTimeMap;
    QwtScaleMap zoomSecondaryMap;
    QwtScaleMap zoomResistanceMap;
    QwtScaleMap zoomPrimaryMap;
    QwtLinearScaleEngine scaleEngine;
    QwtScaleDiv timeDiv;
    ScaleDrawTime timeScaleDraw;
    QwtScaleDiv secondaryDiv;
    QwtScaleDiv primaryDiv;
    QwtScaleDraw leftScaleDraw;
    QwtScaleDraw rightScaleDraw;
    QwtPlotGrid grid;
    int minorTicks = 5;
    bool panning = false;
    QPoint panStart;

    SerialReader *reader = nullptr;
    QPoint crossHair;

    // --- store, data files and lifecycle ---
public:
    // The newest record; a shared default record while the window is empty.
    Zelnor3Data &lastData() override;
    int firstFlaggedIndex() const;
    void computeVoltageDelta();
    void resetStore();

    // Writes every record to a telemetry file; the first save names the window.
    void saveToFile(const QString &fileName);
    // Replaces the records by those of a data file; false (with the reason in
    // the status bar) unless it held at least two records.
    bool loadFromFile(const QString &fileName);

    QObject *runWindowObject() override { return this; }
    void setReader(SerialReader *serialReader) override;
    void setPortName(const QString &port) override;
    void detachReader() override;
    // Draws the window on white onto the current page of the device, at the
    // page size; print() hands it the printer the user chose.
    void printOn(QPagedPaintDevice *device);
    // The drawing of printOn onto an open painter, for a page of the given
    // printable rectangle (device pixels).
    void renderPage(QPainter *painter, const QRect &pageRect);

public slots:
    void addData(Zelnor3Data &data) override;
    // Refreshes after the reader changed the cell resistances of lastData().
    void updateRic() override;
    // Asks the device to stop; false when no device feeds this window.
    bool stopProcess();
    void clearSelected();
    void print();

private:
    bool isActiveChild() const;
    void endViewChanges();
    // --- end of store, data files and lifecycle ---

    // --- rendering ---
public:
    // The header line above the plots: mode, pack and the newest readings;
    // empty while the window holds no records of a known pack and mode.
    QString buildHeader() const;
    void drawCrossHair(QPainter *painter);
    // Upper plot area as cell voltages (or their statistics) with the cell spread.
    void drawBalancerView(QPainter *painter);
    // Cell legend at the right edge; its rows select cells with the mouse.
    void drawCellLegend(QPainter *painter);
    void drawStatisticsLegend(QPainter *painter);
    // One plot area enlarged, as the mouse zoom left the zoom maps and divisions.
    void drawZoomedView(QPainter *painter);
    // The lower plot's optional curves, in the normal and in the zoomed view.
    bool temperatureShown() const;
    bool resistanceBandShown() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Contents size as right - left and bottom - top.
    int viewWidth() const;
    int viewHeight() const;
    const Zelnor3Data &firstRecord() const;

    QColor backgroundColor() const;
    QColor textColor() const;
    QColor axisColor() const;
    QColor gridColor() const;
    QPen gridPen() const;
    QColor currentColor() const;
    QColor voltageSlopeColor() const;
    int curveWidth() const;
    int cellCurveWidth(bool selected) const;

    void drawWindowNumber(QPainter *painter);
    void drawNoData(QPainter *painter, const QRect &area, int pointSize);
    void drawSelectionBox(QPainter *painter);
    void drawNormalView(QPainter *painter);
    void drawTimeAxis(QPainter *painter);
    void drawTimeGrid(QPainter *painter);
    void drawValueFrame(QPainter *painter, int top, int bottom);
    void drawCurrent(QPainter *painter);
    void drawTemperature(QPainter *painter);
    void drawResistance(QPainter *painter);
    void drawVoltage(QPainter *painter);
    void drawVoltageSlope(QPainter *painter);
    void drawEnergy(QPainter *painter);
    void drawEndMarker(QPainter *painter, const QwtScaleMap &time, const QRect &span);
    void drawCellCurves(QPainter *painter, const QwtScaleMap &time, const QwtScaleMap &values,
                        const QRect &clip);
    void drawStatisticsCurves(QPainter *painter, const QwtScaleMap &time,
                              const QwtScaleMap &values, const QRect &clip, int width);
    void drawZoomedTimeAxis(QPainter *painter);
    void drawZoomedAxis(QPainter *painter, QwtScaleDraw &axis, const QColor &labelColor);
    void drawZoomedLowerPlot(QPainter *painter);
    void drawZoomedUpperPlot(QPainter *painter);
    void drawZoomedBalancerPlot(QPainter *painter);

    // Hands a value series to a curve together with the time series.
    void attachSeries(QwtPlotCurve &curve, const double *values);
    // Draws samples from .. sampleCount - 1 of a curve clipped to its plot rectangle.
    void drawCurve(QPainter *painter, QwtPlotCurve &curve, const QPen &pen,
                   const QwtScaleMap &time, const QwtScaleMap &values, const QRect &clip,
                   int from = 0);
    // One label per value tick from bottom to top, in the painter's pen.
    void drawValueLabels(QPainter *painter, double lo, double hi, int top, int bottom, int x,
                         const QString &pattern, int fieldWidth, int precision);
    // --- end rendering ---

signals:
    void updateCapacitySignal(int cap, char mode, int inf, int id);
    void updateVoltageSignal();
    void updateData(Zelnor3Data &data, int nrWin = -1);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void leaveMdiFrame();

    QMetaObject::Connection capacityConnection;
    QMetaObject::Connection voltageConnection;
};

#endif // MDIGRAPHCHILD_H
