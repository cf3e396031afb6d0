#ifndef MDIGRAPHCHILD_H
#define MDIGRAPHCHILD_H

#include "graphstore.h"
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
class MdiGraphChild : public QWidget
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

    // Pixel layout of the normal view, recomputed by every paint.
    QRect upperArea;
    QRect lowerArea;
    int plotLeft = 0;
    int plotRight = 0;
    int timeAxisY = 0;
    int upperTop = 0;
    int upperBottom = 0;
    int lowerTop = 0;
    int lowerBottom = 0;
    int timeTicks = 0;
    int valueTicks = 0;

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
    Zelnor3Data &lastData();
    int firstFlaggedIndex() const;
    void computeVoltageDelta();
    void resetStore();

    // Writes every record to a telemetry file; the first save names the window.
    void saveToFile(const QString &fileName);
    // Replaces the records by those of a data file; false (with the reason in
    // the status bar) unless it held at least two records.
    bool loadFromFile(const QString &fileName);

    void setReader(SerialReader *serialReader);
    void setPortName(const QString &port);
    void detachReader();
    // Draws the window on white onto the current page of the device, at the
    // page size; print() hands it the printer the user chose.
    void printOn(QPagedPaintDevice *device);
    // The drawing of printOn onto an open painter, for a page of the given
    // printable rectangle (device pixels).
    void renderPage(QPainter *painter, const QRect &pageRect);

public slots:
    void addData(Zelnor3Data &data);
    // Refreshes after the reader changed the cell resistances of lastData().
    void updateRic();
    // Asks the device to stop; false when no device feeds this window.
    bool stopProcess();
    void clearSelected();
    void print();

private:
    bool isActiveChild() const;
    void endViewChanges();
    // --- end of store, data files and lifecycle ---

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
