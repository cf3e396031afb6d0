#ifndef PLOTAREA_H
#define PLOTAREA_H

#include "curvedecimator.h"
#include "curvelayer.h"
#include "scaledrawtime.h"

#include <QFlags>
#include <QPoint>
#include <QRect>
#include <QVector>

#include <qwt_interval.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_map.h>

#include <unordered_map>

class QColor;
class QPainter;
class QPen;
class QwtPlotCurve;
class SeriesSamples;

// One plot of a window: a rectangle of pixels with the time map across its
// columns and the value maps of its axes over its rows, and the curves drawn
// into it, each through a decimator of its own that keeps what it drew for the
// next paint. A plot drawn with Qwt's axes has their divisions, scale draws and
// grid here too. What it shows changes by zooming and panning with the mouse,
// whose drag box and pan it follows; a zoom takes its spans from this plot or
// from another plot of the same window.
//
// Times are rounded to whole seconds wherever the mouse picks them: the ends of
// a drag box, the time under a click. A value map holds its top value first;
// spans are handed in and out as intervals from the bottom value up.
class PlotArea
{
public:
    // The value axes: the plot's main series, a second series beside it, and a
    // series drawn into a band of its own rectangle.
    enum Axis { Primary, Secondary, Band };
    // Axes as flags, for the operations that change some of them: the value axes
    // whose spans follow a zoom or a pan, and the axes whose spans are rounded
    // out to their ticks (a time also moves in whole seconds when it is panned).
    enum AxisFlag { TimeAxis = 0x1, PrimaryAxis = 0x2, SecondaryAxis = 0x4, BandAxis = 0x8 };
    Q_DECLARE_FLAGS(Axes, AxisFlag)
    // Where the primary axis is drawn; the secondary one on the other side.
    enum class Side { Left, Right };

    // Divisions have at most minorSteps minor steps per major step.
    PlotArea(Side primarySide, int minorSteps);

    // Places the plot: the time map spans the rectangle's columns, the value
    // maps its rows and the band's rows, which the band axis's curves are
    // clipped to. Without a band, the band axis spans the plot.
    void setRect(const QRect &rect, const QRect &band = QRect());
    const QRect &rect() const { return m_rect; }
    // The rectangle the curves of the axis are drawn into.
    QRect axisRect(Axis axis) const;

    const QwtScaleMap &timeMap() const { return m_timeMap; }
    const QwtScaleMap &valueMap(Axis axis) const { return m_valueMaps[axis]; }
    // From the first time shown to the last one.
    QwtInterval timeSpan() const;
    // The values the axis shows, from the bottom value up.
    QwtInterval valueSpan(Axis axis) const;
    // Shows the times and values as they are, for a plot that follows its data.
    void setTimeSpan(const QwtInterval &times);
    void setValueSpan(Axis axis, const QwtInterval &values);

    // The largest numbers of major steps of the time and value divisions.
    void setTicks(int timeTicks, int valueTicks);
    // Axes without ticks, labels or grid, for a plot with nothing to show;
    // the next span shown divides them again.
    void clearDivisions();
    int timeTicks() const { return m_timeTicks; }
    int valueTicks() const { return m_valueTicks; }
    int minorSteps() const { return m_minorSteps; }
    // The divisions of the last zoom or pan; the band axis has none.
    const QwtScaleDiv &timeDivision() const { return m_timeDivision; }
    const QwtScaleDiv &valueDivision(Axis axis) const { return m_valueDivisions[axis]; }
    const ScaleDrawTime &timeScaleDraw() const { return m_timeScaleDraw; }
    // Of the primary and the secondary axis.
    const QwtScaleDraw &valueScaleDraw(Axis axis) const;
    // The span rounded out to the ticks of at most steps major steps.
    QwtInterval roundedSpan(const QwtInterval &span, int steps) const;

    // --- zoom and pan; each derives the divisions anew ---
    // Shows the spans; the value axis of an invalid interval keeps its own.
    void zoomTo(const QwtInterval &time, const QwtInterval &primary,
                const QwtInterval &secondary = QwtInterval(),
                const QwtInterval &band = QwtInterval());
    // Shows what the pixels of rect show in source: the times at its left and
    // right edges, widened to the minimum span, and the values at its top and
    // bottom rows on the following axes.
    void zoomInto(const PlotArea &source, const QRect &rect, Axes following, Axes rounded);
    // Shows timeFactor of the time span of source around the time at the
    // point and valueFactor of the following value spans around the values there.
    void zoomAbout(const PlotArea &source, const QPoint &point, double timeFactor,
                   double valueFactor, Axes following, Axes rounded);
    // Scales the time span and the following value spans about their middles;
    // a factor below 1 narrows them.
    void scaleBy(double factor, Axes following);
    // Moves the content with the mouse from one point to the other.
    void panBy(const QPoint &from, const QPoint &to, Axes following, Axes rounded);
    // The factor of scaleBy for a turn of the wheel by angleDelta eighths of a
    // degree: 0.9 for each notch towards the user, its inverse away from him.
    static double wheelFactor(int angleDelta);

    // --- the mouse's drag box and pan ---
    void startDrag(const QPoint &point);
    // Draws the box on to the point, kept inside the plot.
    void dragTo(const QPoint &point);
    // Ends the drag and gives its box.
    QRect endDrag();
    bool isDragging() const { return m_dragging; }
    const QRect &dragBox() const { return m_dragBox; }
    void startPan(const QPoint &point);
    // Pans from where the pan stood to the point.
    void panTo(const QPoint &point, Axes following, Axes rounded);
    void endPan();
    bool isPanning() const { return m_panning; }
    // Drops a drag and a pan under way.
    void endGestures();

    // --- drawing ---
    // Draws the curve's samples from from on, which are also its data, against
    // the axis, clipped to the axis's rectangle; a long series is reduced to a
    // few samples a pixel column. Between beginCurves() and endCurves() the
    // curves are only collected, and endCurves() puts them on the painter in
    // the order they came, from the plot's curve layer where that holds them;
    // nothing else may draw into the plot in between.
    void drawCurve(QPainter *painter, QwtPlotCurve &curve, const SeriesSamples &samples, Axis axis,
                   int from = 0);
    // A page or a picture is drawn without keeping its curves: kept is false.
    void beginCurves(bool kept);
    void endCurves(QPainter *painter);
    const CurveLayer &curveLayer() const { return m_curveLayer; }
    // The scale draw below the plot or beside it, its backbone and ticks in
    // the line colour.
    void drawTimeAxis(QPainter *painter, const QColor &lines, const QColor &labels);
    void drawValueAxis(QPainter *painter, Axis axis, const QColor &lines, const QColor &labels);
    // The unit of an axis in the plot's top corner on the axis's side, where
    // no label of any axis lies.
    void drawValueUnit(QPainter *painter, Axis axis, const QString &unit,
                       const QColor &color) const;
    // The grid of the time and the primary divisions.
    void drawGrid(QPainter *painter, const QPen &pen);
    // A line across the plot at each coordinate of the point, if it lies in the plot.
    void drawCrossHair(QPainter *painter, const QPoint &point, const QColor &color) const;
    // The drag box while a drag is under way.
    void drawDragBox(QPainter *painter) const;

private:
    Q_DISABLE_COPY(PlotArea)

    // The axes of the flags, and the axis's flag.
    static constexpr Axis ValueAxes[] = { Primary, Secondary, Band };
    static AxisFlag flag(Axis axis);

    QwtScaleDraw &scaleDrawOf(Axis axis);
    // Shows the time span and the spans of the axes, and divides them.
    void show(const QwtInterval &time, const QwtInterval (&values)[3], Axes axes);
    // Shows them as show() does, each rounded out to its ticks where rounded says so.
    void showRounded(QwtInterval time, QwtInterval (&values)[3], Axes following, Axes rounded);
    void divide();

    QRect m_rect;
    QRect m_band;
    QwtScaleMap m_timeMap;
    QwtScaleMap m_valueMaps[3];

    int m_timeTicks = 0;
    int m_valueTicks = 0;
    int m_minorSteps;
    QwtLinearScaleEngine m_scaleEngine;
    QwtScaleDiv m_timeDivision;
    QwtScaleDiv m_valueDivisions[3];
    Side m_primarySide;
    ScaleDrawTime m_timeScaleDraw;
    QwtScaleDraw m_leftScaleDraw;
    QwtScaleDraw m_rightScaleDraw;
    QwtPlotGrid m_grid;

    // A curve as drawCurve() was asked to draw it.
    struct CurveDrawing
    {
        QwtPlotCurve *curve;
        const SeriesSamples *samples;
        Axis axis;
        int from;
    };
    void drawCurveNow(QPainter *painter, const CurveDrawing &drawing);

    std::unordered_map<const QwtPlotCurve *, CurveDecimator> m_decimators;
    bool m_collecting = false;
    bool m_keepCurves = false;
    QVector<CurveDrawing> m_collected;
    CurveLayer m_curveLayer;

    bool m_dragging = false;
    QPoint m_dragStart;
    QRect m_dragBox;
    bool m_panning = false;
    QPoint m_panPoint;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PlotArea::Axes)

#endif // PLOTAREA_H
