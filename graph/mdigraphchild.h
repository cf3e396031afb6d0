#ifndef MDIGRAPHCHILD_H
#define MDIGRAPHCHILD_H

#include "graphlayout.h"
#include "plotarea.h"
#include "viewoptions.h"
#include "widgetprinter.h"
#include "zelnor3data.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

#include <qwt_interval.h>

#include <functional>
#include <memory>
#include <optional>

struct AxisRange;
struct GraphCurves;
struct GraphPalette;
class GraphStore;
class QAction;
class QColor;
class QPainter;
class QPen;
class QwtPlotCurve;
class Run;
class SampleSeries;
class ViewState;

// The graph window of one device run or one data file, shown as a sub-window of
// the main window's MDI area: a view of the run, drawn after the view state,
// that follows the run's records, zooms and pans with the mouse and reads
// samples out. It draws everything itself with Qwt primitives.
class MdiGraphChild : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CellCount = 16;
    // The window gets no smaller; neither do its pictures.
    static constexpr QSize MinimumSize{400, 300};

    // A view of the run, drawn after the view state. Both outlive the window;
    // a run deleted first leaves the window empty.
    MdiGraphChild(Run *run, const ViewState *viewState, QWidget *parent = nullptr);
    ~MdiGraphChild() override;

    QSize sizeHint() const override;

    Run *run() const;
    // Asked before the window closes; false keeps it open.
    void setCloseCheck(std::function<bool()> mayClose);

    // Shows one plot enlarged: target 1 the lower plot, 2 the upper plot, 3 the
    // cell curves, 4 the cell statistics. The value intervals run from their
    // bottom value (minValue) to their top value (maxValue); the resistance
    // band's is kept when it is not valid. The divisions are derived as every
    // zoom and pan derives them, the time divisions with the tick count of the
    // normal view last painted.
    void setZoom(int target, const QwtInterval &time, const QwtInterval &primary,
                 const QwtInterval &secondary, const QwtInterval &resistance = QwtInterval());

    // The plots: the upper and the lower one of the normal view, and the plot
    // the zoomed view enlarges. The primary axis of the upper plot holds the
    // pack or the cell voltage, its secondary one the voltage slope, the energy
    // or the cell spread; the lower plot holds the current, the temperature and
    // the resistance band; the zoomed plot the series of its target.
    enum class Plot { Upper, Lower, Zoomed };
    // A plot as the last paint, zoom or pan left it.
    const PlotArea &plotArea(Plot plot) const;
    // The pixel layout of the normal view as last painted.
    const GraphLayout &layout() const { return m_layout; }
    bool isZoomed() const { return zoomed; }
    // The plot the zoomed view shows, as setZoom numbers it.
    int zoomTarget() const { return m_zoomTarget; }
    // A drag box or a pan of the mouse under way.
    bool isDragging() const;
    bool isPanning() const { return zoomedPlot.isPanning(); }
    // Where the user last clicked into a plot; null for none.
    QPoint crossHair() const { return m_crossHair; }
    // The view options the window draws with now: the view state's, or those
    // of the page being printed.
    ViewOptions paintOptions() const;

    // --- the run shown, printing and closing ---
public:
    // Prints the window, and draws its pictures, on white or as the screen
    // shows it; the screen keeps its look, a zoomed view its time span.
    WidgetPrinter printer();

public slots:
    void clearSelected();

signals:
    // The record of the sample the user points at, or the newest again when
    // the mouse leaves; only while the window is the active one.
    void sampleShown(const Zelnor3Data &record);
    // The window closes; it is deleted soon after.
    void closed();
    // The markers changed: the text tells what lies between them, or that
    // there are none any more when it is empty.
    void measurementShown(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The active sub-window of its MDI area.
    bool isActiveChild() const;
    void showWholeRun();
    void showNewRecord();
    // Leaves the zoomed view and drops a drag or a pan under way.
    void endViewChanges();
    void endGestures();
    // Back to the whole run, with no zoom to step back to or to follow.
    void forgetZoom();
    void showTitle();
    // The records of the run; none once the run is gone.
    const GraphStore &store() const;
    // The run's number, shown in the corner.
    int number() const;
    void leaveMdiFrame();

    QPointer<Run> m_run;
    const ViewState *viewState;
    std::function<bool()> mayClose;
    // --- end of the run shown ---

    // --- rendering ---
public:
    // The header line above the plots: mode, pack and the newest readings;
    // empty while the window holds no records of a known pack and mode.
    QString buildHeader() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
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

    // Contents size as right - left and bottom - top.
    int viewWidth() const;
    int viewHeight() const;
    Zelnor3Data firstRecord() const;
    // The optional curves, in the normal and in the zoomed view.
    bool temperatureShown(const ViewOptions &view) const;
    bool resistanceBandShown(const ViewOptions &view) const;
    bool voltageSlopeShown(const ViewOptions &view) const;
    // The series on a zoom target's left axis, if the view shows one.
    std::optional<Series> secondarySeries(int target, const ViewOptions &view) const;

    void drawWindowNumber(QPainter *painter);
    void drawNoData(QPainter *painter, const QRect &area, int pointSize);
    void drawDragBoxes(QPainter *painter);
    void drawCrossHair(QPainter *painter, const GraphPalette &palette);
    void drawNormalView(QPainter *painter, const ViewOptions &view, const GraphPalette &palette);
    void drawTimeAxis(QPainter *painter, const GraphPalette &palette);
    void drawTimeGrid(QPainter *painter, const GraphPalette &palette);
    void drawValueFrame(QPainter *painter, int top, int bottom, const GraphPalette &palette);
    void drawEndMarker(QPainter *painter, const QwtScaleMap &time, const QRect &span,
                       const GraphPalette &palette);
    // The measuring markers over the plots of the view shown.
    void drawMeasuringMarkers(QPainter *painter, const GraphPalette &palette);

    // Upper plot area as cell voltages (or their statistics) with the cell spread.
    void drawBalancerView(QPainter *painter, const ViewOptions &view, const GraphPalette &palette);
    // Cell legend at the right edge; its rows select cells with the mouse.
    void drawCellLegend(QPainter *painter, const GraphPalette &palette);
    void drawStatisticsLegend(QPainter *painter, const GraphPalette &palette);
    // A row at the top of a plot of the normal view that names its curves in
    // their colours.
    void drawCurveLegend(QPainter *painter, const QRect &plot, const QVector<Series> &series,
                         const GraphPalette &palette);
    void drawLegendRow(QPainter *painter, int y, const QPen &line, const QString &text,
                       const GraphPalette &palette);
    // The cell curves or their statistics on the primary axis of the plot.
    void drawCellCurves(QPainter *painter, const ViewOptions &view, const GraphPalette &palette,
                        PlotArea &area);
    void drawStatisticsCurves(QPainter *painter, PlotArea &area, const GraphPalette &palette,
                              int width);

    // One plot area enlarged, as the last zoom left the zoomed plot.
    void drawZoomedView(QPainter *painter, const ViewOptions &view, const GraphPalette &palette);
    // The lower (target 1) or the upper plot (target 2) of a charger.
    void drawZoomedChargerPlot(QPainter *painter, const ViewOptions &view,
                               const GraphPalette &palette);
    void drawZoomedBalancerPlot(QPainter *painter, const ViewOptions &view,
                                const GraphPalette &palette);

    SeriesStyle seriesStyle(Series series, const GraphPalette &palette);
    // A free axis range widened so that the value ticks fall on 1-2-5 steps.
    AxisRange onNiceTicks(const AxisRange &range) const;
    // A series of the normal view: its axis range from the data's extent, the
    // labels, the axis of the plot and the curve.
    void drawSeries(QPainter *painter, Series series, PlotArea &area, const GraphPalette &palette);
    // A series of the zoomed view, with the scale draw of its axis unless it
    // is the resistance band.
    void drawZoomedSeries(QPainter *painter, Series series, const GraphPalette &palette);
    // The zoomed balancer plot's cell voltage scale with its unit.
    void drawCellVoltageAxis(QPainter *painter, const GraphPalette &palette);
    // Draws samples from .. sampleCount - 1 of a series against the axis of the
    // plot, a long series reduced to a few samples per pixel column.
    void drawCurve(QPainter *painter, QwtPlotCurve &curve, const SampleSeries &values,
                   const QPen &pen, PlotArea &area, PlotArea::Axis axis, int from = 0);
    void drawValueLabels(QPainter *painter, const AxisRange &range, const QRect &plot,
                         const LabelColumn &column, const QColor &color);

    // Pixel layout of the normal view, recomputed by every paint.
    GraphLayout m_layout;
    // The plots of the normal view, mapped by every paint; a zoom starts from them.
    PlotArea upperPlot;
    PlotArea lowerPlot;
    // The zoomed view's plot, whose spans the zooms and pans set.
    PlotArea zoomedPlot;
    std::unique_ptr<GraphCurves> curves;

    // The cell legend's clickable rows and the user's choice of cells.
    int legendRows[CellCount + 1] = {};
    bool selectedCells[CellCount] = {};
    bool legendShown = false;

    // Zoomed view and mouse interaction.
    bool zoomed = false;
    int m_zoomTarget = 0;
    QPoint m_crossHair;

    // Set while a page is printed.
    std::optional<ViewOptions> printOptions;
    // Set while a page or a picture is drawn, whose curves are not kept.
    bool drawingPage = false;
    // Runs a drawing of a page or a picture, which resizes the window for a
    // moment, and gives the zoomed view back the time span the screen showed.
    void keepingZoomedTime(const std::function<void()> &draw);

    // --- end rendering ---

    // --- mouse and keyboard: readout, cell selection, zoom and pan ---
public:
    // Whether the user picked the cell (0 for the first) in the cell legend.
    bool isCellSelected(int cell) const;
    // The cell of the legend row at pixel row y, -1 between the rows and
    // while no cell legend shows.
    int legendCellAt(int y) const;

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
    // Whether the zoomed view keeps its time span on the newest records,
    // scrolling with the run; only a zoomed view follows.
    bool isFollowing() const { return following; }
    // The times of the measuring markers A and B that Shift+clicks set, in
    // the order they were set: none, A, or A and B.
    const QVector<double> &markerTimes() const { return markers; }
    // What the status bar shows for the markers; empty without any.
    QString measurementText() const;

public slots:
    void setFollowing(bool follow);
    // Back to the view before the last zoom or pan, from the first zoom to
    // the whole run.
    void zoomBack();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct ZoomSource;
    // A view to step back to: the whole run (target 0) or a zoomed one.
    struct ZoomLevel
    {
        int target;
        QwtInterval time;
        QwtInterval primary;
        QwtInterval secondary;
        QwtInterval band;
    };
    // The actions of the context menu, with their keys.
    void createViewActions();
    void showViewMenu(const QPoint &globalPosition);
    // Puts the view shown now on the zoom history.
    void rememberView();
    // Moves the zoomed time span on to end at the newest record.
    void followNewest();
    // A Shift+click at the time: marker A, then B, then A anew.
    void setMarker(double time);
    void clearMarkers();
    // The normal-view plot a zoom of the plot area under the point starts
    // from; none outside the plot areas.
    std::optional<ZoomSource> zoomSourceAt(const QPoint &point, const ViewOptions &view) const;
    // Starts the zoomed view of the target with the ticks of the normal view.
    void enterZoom(int target);
    // The value axes of the zoomed plot that follow a zoom or a pan in it:
    // the resistance band only while it is shown.
    PlotArea::Axes zoomedValueAxes(const ViewOptions &view) const;
    void rescaleAt(int x, int y, double timeScale, double valueScale);
    void selectLegendCell(int y, bool addToSelection);
    // The plot area of the view shown at the point, if any.
    PlotArea *plotAreaAt(const QPoint &point);
    // The plot whose drag box is under way, if any.
    PlotArea *draggedPlot();
    void reportSampleAt(const QPoint &point);
    // Shows the record of sample index (or the newest) in the readouts and displays.
    void reportSample(int index);
    void leaveZoomedView();

    QVector<ZoomLevel> zoomHistory;
    bool following = false;
    QPoint rightPress;
    QVector<double> markers;
    QAction *zoomBackAction = nullptr;
    QAction *followAction = nullptr;
    QAction *wholeRunAction = nullptr;
    // --- end of mouse and keyboard ---
};

#endif // MDIGRAPHCHILD_H
