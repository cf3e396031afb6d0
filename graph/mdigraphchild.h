#ifndef MDIGRAPHCHILD_H
#define MDIGRAPHCHILD_H

#include "alarmcheck.h"
#include "capacityentry.h"
#include "graphlayout.h"
#include "graphstore.h"
#include "runwindow.h"
#include "viewoptions.h"
#include "zelnor3data.h"

#include <QColor>
#include <QDateTime>
#include <QMetaObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <qwt_interval.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>

#include <functional>
#include <memory>
#include <optional>

struct AxisRange;
struct GraphPalette;
class MainWindow;
class QPagedPaintDevice;
class QPainter;
class QPen;
class QwtPlotCurve;
class QwtScaleDraw;
class RunJournal;
class SerialReader;
class WidgetPrinter;

// The graph window of one device run or one data file, shown as a sub-window of
// the main window's MDI area. It draws everything itself with Qwt primitives.
class MdiGraphChild : public QWidget, public RunWindow
{
    Q_OBJECT

public:
    static constexpr int CellCount = 16;
    // The window gets no smaller; neither do its pictures.
    static constexpr QSize MinimumSize{400, 300};

    explicit MdiGraphChild(MainWindow *mainWindow, QWidget *parent = nullptr);
    ~MdiGraphChild() override;

    QSize sizeHint() const override;

    // The window's entry in the capacity comparison.
    CapacityEntry capacityEntry() const;
    // The same as three values: charge reached, 'C' / 'D' / ' ' for the kind of
    // run, and the partial charge.
    void capacityInfo(int *cap, char *mode, int *inf) const;
    // Hands out the time (s) and pack voltage (V) series and the pack's cell
    // count; returns the number of samples.
    int voltageData(const SampleSeries **time, const SampleSeries **voltage, int *cellCount) const;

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
    // The serial reader that feeds the window; null for a data file or once released.
    SerialReader *reader = nullptr;

    // The window's colours under the names the rest of the program knows; they
    // refer to the background palette and the fixed style that the drawing uses.
    static const QColor &axisColorOnBlack;
    static const QColor &axisColorOnWhite;
    static const QColor &currentColorOnBlack;
    static const QColor &currentColorOnWhite;
    static const QColor (&cellColors)[CellCount];
    static const QColor &maxColor;
    static const QColor &minColor;
    static const QColor &avgColor;
    static const QColor &spreadColor;

    // Shows one plot enlarged: target 1 the lower plot, 2 the upper plot, 3 the
    // cell curves, 4 the cell statistics. The value intervals run from their
    // bottom value (minValue) to their top value (maxValue); the resistance
    // band's is kept when it is not valid. The divisions are derived as every
    // zoom and pan derives them, the time divisions with the tick count of the
    // normal view last painted.
    void setZoom(int target, const QwtInterval &time, const QwtInterval &primary,
                 const QwtInterval &secondary, const QwtInterval &resistance = QwtInterval());

    // --- store, data files and lifecycle ---
public:
    // The newest record; a shared default record while the window is empty.
    Zelnor3Data &lastData() override;
    int firstFlaggedIndex() const;
    void computeVoltageDelta();
    void resetStore();

    // Writes every record to a telemetry file; the first save names the window.
    // False, with the reason in the status bar, when the file was not written.
    bool saveToFile(const QString &fileName);
    // Replaces the records by those of a data file; false (with the reason in
    // the status bar) unless it held at least two records.
    bool loadFromFile(const QString &fileName);
    // A name for a new file of the run's records, without a folder: the base
    // name of the port and the time the run began, as in
    // "ttyUSB0_2024-05-01_14-03-22.zcv".
    QString runFileName() const;

    QObject *runWindowObject() override { return this; }
    void setReader(SerialReader *serialReader) override;
    void setPortName(const QString &port) override;
    void detachReader() override;
    // Puts a warning sign before the title until the window is next saved.
    void markAlarm();
    // Draws the window on white onto the current page of the device, at the
    // page size; print() hands it the printer the user chose.
    void printOn(QPagedPaintDevice *device);
    // The drawing of printOn onto an open painter, for a page of the given
    // printable rectangle (device pixels).
    void renderPage(QPainter *painter, const QRect &pageRect);
    // Draws the window at the size onto an open painter, on white or as the
    // screen shows it, for a picture of the window; its own size stays.
    void renderPicture(QPainter *painter, const QSize &size, bool onWhite);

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
    // Every title goes through here, so that the alarm mark stays on it.
    void setTitle(const QString &title);

    // Watches the live records for a pack that needs the user at once.
    AlarmCheck alarmCheck;
    // The title without the alarm mark.
    QString plainTitle;
    bool alarmMarked = false;
    // --- end of store, data files and lifecycle ---

    // --- rendering ---
public:
    // The header line above the plots: mode, pack and the newest readings;
    // empty while the window holds no records of a known pack and mode.
    QString buildHeader() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Plot;
    struct LabelColumn;
    struct SeriesStyle;
    // The value series that are drawn alike, each after its row of the style table.
    enum class Series {
        Current,
        Temperature,
        Resistance,
        Voltage,
        VoltageSlope,
        Energy,
        CellSpread
    };

    // The view options this paint uses: the main window's, or those of the page
    // being printed.
    ViewOptions paintOptions() const;
    // Contents size as right - left and bottom - top.
    int viewWidth() const;
    int viewHeight() const;
    const Zelnor3Data &firstRecord() const;
    // The optional curves, in the normal and in the zoomed view.
    bool temperatureShown(const ViewOptions &view) const;
    bool resistanceBandShown(const ViewOptions &view) const;
    bool voltageSlopeShown(const ViewOptions &view) const;
    // The series on a zoom target's left axis, if the view shows one.
    std::optional<Series> secondarySeries(int target, const ViewOptions &view) const;

    void drawWindowNumber(QPainter *painter);
    void drawNoData(QPainter *painter, const QRect &area, int pointSize);
    void drawSelectionBox(QPainter *painter);
    void drawCrossHair(QPainter *painter, const GraphPalette &palette);
    void drawNormalView(QPainter *painter, const ViewOptions &view, const GraphPalette &palette);
    void drawTimeAxis(QPainter *painter, const GraphPalette &palette);
    void drawTimeGrid(QPainter *painter, const GraphPalette &palette);
    void drawValueFrame(QPainter *painter, int top, int bottom, const GraphPalette &palette);
    void drawEndMarker(QPainter *painter, const QwtScaleMap &time, const QRect &span,
                       const GraphPalette &palette);

    // Upper plot area as cell voltages (or their statistics) with the cell spread.
    void drawBalancerView(QPainter *painter, const ViewOptions &view, const GraphPalette &palette);
    // Cell legend at the right edge; its rows select cells with the mouse.
    void drawCellLegend(QPainter *painter, const GraphPalette &palette);
    void drawStatisticsLegend(QPainter *painter, const GraphPalette &palette);
    void drawLegendRow(QPainter *painter, int y, const QPen &line, const QString &text,
                       const GraphPalette &palette);
    void drawCellCurves(QPainter *painter, const ViewOptions &view, const GraphPalette &palette,
                        const QwtScaleMap &time, const QwtScaleMap &values, const QRect &clip);
    void drawStatisticsCurves(QPainter *painter, const QwtScaleMap &time, const QwtScaleMap &values,
                              const QRect &clip, int width);

    // One plot area enlarged, as the last zoom left the zoom maps and divisions.
    void drawZoomedView(QPainter *painter, const ViewOptions &view, const GraphPalette &palette);
    // The lower (target 1) or the upper plot (target 2) of a charger.
    void drawZoomedChargerPlot(QPainter *painter, const ViewOptions &view,
                               const GraphPalette &palette);
    void drawZoomedBalancerPlot(QPainter *painter, const ViewOptions &view,
                                const GraphPalette &palette);
    void drawZoomedAxis(QPainter *painter, QwtScaleDraw &axis, const QColor &labelColor,
                        const GraphPalette &palette);
    // Derives the zoomed view's divisions from its maps and repaints.
    void finishZoom();

    SeriesStyle seriesStyle(Series series, const GraphPalette &palette);
    // A series of the normal view: its axis range from the data's extent, the
    // labels, the axis map and the curve clipped to the plot.
    void drawSeries(QPainter *painter, Series series, const QRect &plot,
                    const GraphPalette &palette);
    // A series of the zoomed view on a zoom map, with the scale draw of its axis.
    void drawZoomedSeries(QPainter *painter, Series series, QwtScaleDraw *axis,
                          const QwtScaleMap &map, const GraphPalette &palette);
    // Draws samples from .. sampleCount - 1 of a curve clipped to its plot rectangle, a
    // long series reduced to a few samples per pixel column.
    void drawCurve(QPainter *painter, QwtPlotCurve &curve, const SampleSeries &values, const QPen &pen,
                   const QwtScaleMap &time, const QwtScaleMap &map, const QRect &clip,
                   int from = 0);
    void drawValueLabels(QPainter *painter, const AxisRange &range, const QRect &plot,
                         const LabelColumn &column, const QColor &color);
    // Maps a value range onto the height of a plot, the top value first.
    static void setValueMap(QwtScaleMap &map, const AxisRange &range, const QRect &plot);

    // Pixel layout of the normal view, recomputed by every paint; the zoomed
    // view adjusts its tick counts.
    GraphLayout layout;

    // Axis maps of the normal view, set by every paint; a zoom starts from them.
    QwtScaleMap timeMap;
    QwtScaleMap currentMap;
    QwtScaleMap temperatureMap;
    QwtScaleMap resistanceMap;
    QwtScaleMap voltageMap;
    QwtScaleMap deltaVMap;
    QwtScaleMap energyMap;
    QwtScaleMap cellMap;
    QwtScaleMap spreadMap;

    // The cell legend's clickable rows and the user's choice of cells.
    int legendRows[CellCount + 1] = {};
    bool selectedCells[CellCount] = {};
    bool legendShown = false;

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
    QwtScaleDiv timeDiv;
    QwtScaleDiv secondaryDiv;
    QwtScaleDiv primaryDiv;
    int minorTicks = 5;
    bool panning = false;
    QPoint panStart;
    QPoint crossHair;

    std::unique_ptr<Plot> plot;
    // Set while a page is printed.
    std::optional<ViewOptions> printOptions;
    WidgetPrinter pagePrinter();
    // Runs a drawing of a page or a picture, which resizes the window for a
    // moment, and gives the zoomed view back the time span the screen showed.
    void keepingZoomedTime(const std::function<void()> &draw);

    // The tests look at the paint and interaction state through it.
    friend class GraphWindowProbe;
    // --- end rendering ---

    // --- mouse and keyboard: readout, cell selection, zoom and pan ---
public:
    // The sample the readout shows for a point of the window, -1 for none.
    int sampleIndexAt(int x, int y) const;
    // The first sample later than t, -1 outside the run and at its last time.
    int indexOfTime(double t) const;
    // Zooms into the pixels of rect: from the normal view into the plot area of
    // its top-left corner, in the zoomed view further into the zoomed plot.
    void zoomToRect(const QRect &rect);
    // Zooms the plot area under the point around the point (normal view only).
    void zoomAtPoint(int x, int y);
    // Narrow or widen the zoomed view around the point.
    void zoomInAt(int x, int y);
    void zoomOutAt(int x, int y);
    // Scales the zoomed spans about their centres: below 1 narrows them.
    void zoomByFactor(double factor);
    // Moves the zoomed content with the mouse from (x0, y0) to (x1, y1).
    void panBy(int x0, int y0, int x1, int y1);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct ZoomSource;
    // The normal-view maps a zoom of the plot area under the point starts
    // from; none outside the plot areas.
    std::optional<ZoomSource> zoomSourceAt(const QPoint &point, const ViewOptions &view) const;
    // The time span of pixels left .. right, at least 30 s, rounded.
    QwtInterval zoomTimeSpan(const QwtScaleMap &time, int left, int right) const;
    QwtInterval roundedSpan(const QwtInterval &span, int steps) const;
    bool zoomedResistanceShown(const ViewOptions &view) const;
    void rescaleAt(int x, int y, double timeScale, double valueScale);
    void selectLegendCell(int y, bool addToSelection);
    // The drag box from its start to the point, kept inside the start's plot.
    QRect selectionTo(const QPoint &point) const;
    void reportSampleAt(const QPoint &point);
    // Hands sample index (or the newest) to the main window's readouts and displays.
    void reportSample(int index);
    void leaveZoomedView();
    // --- end of mouse and keyboard ---

    // --- journal of the run and closing with unsaved records ---
public:
    // The journal of the live run or of the run recovered; null for a window
    // of a data file, and when no journal could be kept.
    RunJournal *journal() const { return m_journal.get(); }
    // Fills the window from a journal that a run left when it did not end
    // cleanly, and keeps the journal until the records are saved or discarded.
    // False when the journal does not load; it stays on disk then.
    bool recoverJournal(std::unique_ptr<RunJournal> journal);
    // Records that arrived live or were recovered and have not been saved since.
    bool holdsUnsavedRecords() const;
    // The user gave up the unsaved records: the window closes without asking.
    void discardUnsavedRecords();

private:
    void journalRecord(const Zelnor3Data &stored);
    void journalResistances();
    void reportJournalFailure(const QString &reason);
    // Save, Discard or Cancel; true when the window may close.
    bool askToSaveBeforeClose();

    std::unique_ptr<RunJournal> m_journal;
    // Set once a journal was tried, so that a failure is reported once.
    bool journalTried = false;
    // The port and the start of the live or recovered run; they name its
    // journal and the file Save as proposes.
    QString runPort;
    QDateTime runStart;
    bool unsavedDiscarded = false;
    // --- end of journal ---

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
