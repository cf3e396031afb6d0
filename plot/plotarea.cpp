#include "plotarea.h"

#include "graphstyle.h"
#include "seriessamples.h"
#include "timeaxis.h"

#include <QPainter>
#include <QPalette>

#include <qwt_plot_curve.h>

#include <algorithm>
#include <cmath>

namespace {

// Qwt draws backbone and ticks in WindowText and the labels in Text.
QPalette scalePalette(const QColor &lines, const QColor &labels)
{
    QPalette palette;
    palette.setColor(QPalette::WindowText, lines);
    palette.setColor(QPalette::Text, labels);
    return palette;
}

// The interval of the given width whose middle is centre.
QwtInterval spanAround(double centre, double width)
{
    const double low = centre - width / 2;
    return QwtInterval(low, low + width);
}

double shownWidth(const QwtScaleMap &map)
{
    return std::abs(map.s2() - map.s1());
}

// The rectangle whose corners are the two points, both inside it.
QRect spanning(const QPoint &a, const QPoint &b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace

PlotArea::PlotArea(Side primarySide, int minorSteps)
    : m_minorSteps(minorSteps)
    , m_primarySide(primarySide)
{
    m_timeScaleDraw.setAlignment(QwtScaleDraw::BottomScale);
    m_leftScaleDraw.setAlignment(QwtScaleDraw::LeftScale);
    m_rightScaleDraw.setAlignment(QwtScaleDraw::RightScale);
    // Each scale draw owns its transformation, so each gets a copy of the engine's.
    m_timeScaleDraw.setTransformation(m_scaleEngine.transformation());
    m_leftScaleDraw.setTransformation(m_scaleEngine.transformation());
    m_rightScaleDraw.setTransformation(m_scaleEngine.transformation());
}

PlotArea::AxisFlag PlotArea::flag(Axis axis)
{
    switch (axis) {
    case Primary:
        return PrimaryAxis;
    case Secondary:
        return SecondaryAxis;
    case Band:
        return BandAxis;
    }
    Q_UNREACHABLE();
}

void PlotArea::setRect(const QRect &rect, const QRect &band)
{
    m_rect = rect;
    m_band = band.isNull() ? rect : band;
    m_timeMap.setPaintInterval(rect.left(), rect.right());
    m_valueMaps[Primary].setPaintInterval(rect.top(), rect.bottom());
    m_valueMaps[Secondary].setPaintInterval(rect.top(), rect.bottom());
    m_valueMaps[Band].setPaintInterval(m_band.top(), m_band.bottom());

    const int width = rect.right() - rect.left() + 1;
    const int height = rect.bottom() - rect.top() + 1;
    m_timeScaleDraw.move(rect.left(), rect.bottom() + 3);
    m_timeScaleDraw.setLength(width);
    m_leftScaleDraw.move(rect.left() - 4, rect.top() - 1);
    m_leftScaleDraw.setLength(height);
    m_rightScaleDraw.move(rect.right() + 4, rect.top() - 1);
    m_rightScaleDraw.setLength(height);
}

QRect PlotArea::axisRect(Axis axis) const
{
    return axis == Band ? m_band : m_rect;
}

QwtInterval PlotArea::timeSpan() const
{
    return QwtInterval(m_timeMap.s1(), m_timeMap.s2());
}

QwtInterval PlotArea::valueSpan(Axis axis) const
{
    return QwtInterval(m_valueMaps[axis].s2(), m_valueMaps[axis].s1());
}

void PlotArea::setTimeSpan(const QwtInterval &times)
{
    m_timeMap.setScaleInterval(times.minValue(), times.maxValue());
}

void PlotArea::setValueSpan(Axis axis, const QwtInterval &values)
{
    // The top value first.
    m_valueMaps[axis].setScaleInterval(values.maxValue(), values.minValue());
}

void PlotArea::setTicks(int timeTicks, int valueTicks)
{
    m_timeTicks = timeTicks;
    m_valueTicks = valueTicks;
    divide();
}

const QwtScaleDraw &PlotArea::valueScaleDraw(Axis axis) const
{
    return const_cast<PlotArea *>(this)->scaleDrawOf(axis);
}

QwtScaleDraw &PlotArea::scaleDrawOf(Axis axis)
{
    Q_ASSERT(axis != Band);
    const bool left = (axis == Primary) == (m_primarySide == Side::Left);
    return left ? m_leftScaleDraw : m_rightScaleDraw;
}

QwtInterval PlotArea::roundedSpan(const QwtInterval &span, int steps) const
{
    double low = span.minValue();
    double high = span.maxValue();
    double step = 0.0;
    m_scaleEngine.autoScale(steps, low, high, step);
    return QwtInterval(low, high);
}

void PlotArea::clearDivisions()
{
    m_timeDivision = QwtScaleDiv();
    m_timeScaleDraw.setScaleDiv(m_timeDivision);
    for (const Axis axis : { Primary, Secondary }) {
        m_valueDivisions[axis] = QwtScaleDiv();
        scaleDrawOf(axis).setScaleDiv(m_valueDivisions[axis]);
    }
}

void PlotArea::divide()
{
    m_timeDivision = m_scaleEngine.divideScale(m_timeMap.s1(), m_timeMap.s2(), m_timeTicks,
                                               m_minorSteps, 0.0);
    m_timeScaleDraw.setScaleDiv(m_timeDivision);
    for (const Axis axis : { Primary, Secondary }) {
        // A division runs from the bottom value up, the other way round from the map.
        const QwtScaleMap &map = m_valueMaps[axis];
        m_valueDivisions[axis] =
            m_scaleEngine.divideScale(map.s2(), map.s1(), m_valueTicks, m_minorSteps, 0.0);
        scaleDrawOf(axis).setScaleDiv(m_valueDivisions[axis]);
    }
}

void PlotArea::zoomTo(const QwtInterval &time, const QwtInterval &primary,
                      const QwtInterval &secondary, const QwtInterval &band)
{
    const QwtInterval values[] = { primary, secondary, band };
    Axes valid;
    for (const Axis axis : ValueAxes) {
        if (values[axis].isValid())
            valid |= flag(axis);
    }
    show(time, values, valid);
}

void PlotArea::show(const QwtInterval &time, const QwtInterval (&values)[3], Axes axes)
{
    setTimeSpan(time);
    for (const Axis axis : ValueAxes) {
        if (axes & flag(axis))
            setValueSpan(axis, values[axis]);
    }
    divide();
}

void PlotArea::zoomInto(const PlotArea &source, const QRect &rect, Axes following, Axes rounded)
{
    const QRect r = rect.normalized();
    double t1 = qRound(source.m_timeMap.invTransform(r.left()));
    double t2 = qRound(source.m_timeMap.invTransform(r.right()));
    ensureMinimumSpan(&t1, &t2);
    QwtInterval values[3];
    for (const Axis axis : ValueAxes) {
        const QwtScaleMap &map = source.m_valueMaps[axis];
        values[axis] = QwtInterval(map.invTransform(r.bottom()), map.invTransform(r.top()));
    }
    showRounded(QwtInterval(t1, t2), values, following, rounded);
}

void PlotArea::zoomAbout(const PlotArea &source, const QPoint &point, double timeFactor,
                         double valueFactor, Axes following, Axes rounded)
{
    const QwtScaleMap &timeMap = source.m_timeMap;
    const QwtInterval time = spanAround(qRound(timeMap.invTransform(point.x())),
                                        shownWidth(timeMap) * timeFactor);
    QwtInterval values[3];
    for (const Axis axis : ValueAxes) {
        const QwtScaleMap &map = source.m_valueMaps[axis];
        values[axis] = spanAround(map.invTransform(point.y()), shownWidth(map) * valueFactor);
    }
    showRounded(time, values, following, rounded);
}

void PlotArea::showRounded(QwtInterval time, QwtInterval (&values)[3], Axes following,
                           Axes rounded)
{
    if (rounded & TimeAxis)
        time = roundedSpan(time, m_timeTicks);
    for (const Axis axis : ValueAxes) {
        if (rounded & following & flag(axis))
            values[axis] = roundedSpan(values[axis], m_valueTicks);
    }
    show(time, values, following);
}

void PlotArea::scaleBy(double factor, Axes following)
{
    const auto scale = [factor](QwtScaleMap &map) {
        const double centre = (map.s1() + map.s2()) / 2;
        const double half = (map.s2() - map.s1()) / 2 * factor;
        map.setScaleInterval(centre - half, centre + half);
    };
    scale(m_timeMap);
    for (const Axis axis : ValueAxes) {
        if (following & flag(axis))
            scale(m_valueMaps[axis]);
    }
    divide();
}

void PlotArea::panBy(const QPoint &from, const QPoint &to, Axes following, Axes rounded)
{
    const double t0 = m_timeMap.invTransform(from.x());
    const double t1 = m_timeMap.invTransform(to.x());
    const double dt = rounded & TimeAxis ? double(qRound(t1) - qRound(t0)) : t1 - t0;
    m_timeMap.setScaleInterval(m_timeMap.s1() - dt, m_timeMap.s2() - dt);
    for (const Axis axis : ValueAxes) {
        if (!(following & flag(axis)))
            continue;
        QwtScaleMap &map = m_valueMaps[axis];
        const double dv = map.invTransform(to.y()) - map.invTransform(from.y());
        map.setScaleInterval(map.s1() - dv, map.s2() - dv);
    }
    divide();
}

double PlotArea::wheelFactor(int angleDelta)
{
    constexpr int Notch = 120;
    const double factor = std::pow(0.9, std::abs(angleDelta / Notch));
    return angleDelta > 0 ? 1 / factor : factor;
}

void PlotArea::startDrag(const QPoint &point)
{
    m_dragging = true;
    m_dragStart = point;
    m_dragBox = QRect(point, point);
}

void PlotArea::dragTo(const QPoint &point)
{
    const QPoint inside(std::clamp(point.x(), m_rect.left(), m_rect.right()),
                        std::clamp(point.y(), m_rect.top(), m_rect.bottom()));
    m_dragBox = spanning(m_dragStart, inside);
}

QRect PlotArea::endDrag()
{
    m_dragging = false;
    return m_dragBox;
}

void PlotArea::startPan(const QPoint &point)
{
    m_panning = true;
    m_panPoint = point;
}

void PlotArea::panTo(const QPoint &point, Axes following, Axes rounded)
{
    panBy(m_panPoint, point, following, rounded);
    m_panPoint = point;
}

void PlotArea::endPan()
{
    m_panning = false;
}

void PlotArea::endGestures()
{
    m_dragging = false;
    m_panning = false;
}

void PlotArea::drawCurve(QPainter *painter, QwtPlotCurve &curve, const SeriesSamples &samples,
                         Axis axis, int from)
{
    const CurveDrawing drawing{ &curve, &samples, axis, from };
    if (m_collecting)
        m_collected << drawing;
    else
        drawCurveNow(painter, drawing);
}

void PlotArea::beginCurves(bool kept)
{
    m_collecting = true;
    m_keepCurves = kept;
    m_collected.clear();
}

void PlotArea::endCurves(QPainter *painter)
{
    m_collecting = false;
    QVector<CurveLayer::Curve> curves;
    curves.reserve(m_collected.size());
    for (const CurveDrawing &drawing : qAsConst(m_collected)) {
        curves << CurveLayer::Curve(*drawing.curve, *drawing.samples, drawing.from, m_timeMap,
                                    m_valueMaps[drawing.axis], axisRect(drawing.axis));
    }
    m_curveLayer.paint(painter, m_rect, curves, m_keepCurves, [this](QPainter *target) {
        for (const CurveDrawing &drawing : qAsConst(m_collected))
            drawCurveNow(target, drawing);
    });
    m_collected.clear();
}

void PlotArea::drawCurveNow(QPainter *painter, const CurveDrawing &drawing)
{
    QwtPlotCurve &curve = *drawing.curve;
    const QRect clip = axisRect(drawing.axis);
    painter->save();
    painter->setClipRect(clip, Qt::IntersectClip);
    painter->setRenderHint(QPainter::Antialiasing,
                           curve.testRenderHint(QwtPlotItem::RenderAntialiased));
    m_decimators[&curve].draw(painter, curve, *drawing.samples, drawing.from, m_timeMap,
                              m_valueMaps[drawing.axis], clip);
    painter->restore();
}

void PlotArea::drawTimeAxis(QPainter *painter, const QColor &lines, const QColor &labels)
{
    m_timeScaleDraw.draw(painter, scalePalette(lines, labels));
}

void PlotArea::drawValueAxis(QPainter *painter, Axis axis, const QColor &lines,
                             const QColor &labels)
{
    scaleDrawOf(axis).draw(painter, scalePalette(lines, labels));
}

void PlotArea::drawValueUnit(QPainter *painter, Axis axis, const QString &unit,
                             const QColor &color) const
{
    const bool left = (axis == Primary) == (m_primarySide == Side::Left);
    const QRect corner = m_rect.adjusted(3, 1, -3, 0);
    painter->save();
    painter->setPen(color);
    painter->drawText(corner, (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop, unit);
    painter->restore();
}

void PlotArea::drawGrid(QPainter *painter, const QPen &pen)
{
    m_grid.setPen(pen);
    m_grid.setXDiv(m_timeDivision);
    m_grid.setYDiv(m_valueDivisions[Primary]);
    m_grid.draw(painter, m_timeMap, m_valueMaps[Primary], m_rect);
}

void PlotArea::drawCrossHair(QPainter *painter, const QPoint &point, const QColor &color) const
{
    if (!m_rect.contains(point))
        return;
    painter->save();
    painter->setPen(color);
    painter->drawLine(m_rect.left(), point.y(), m_rect.right(), point.y());
    painter->drawLine(point.x(), m_rect.top(), point.x(), m_rect.bottom());
    painter->restore();
}

void PlotArea::drawDragBox(QPainter *painter) const
{
    if (!m_dragging)
        return;
    painter->fillRect(m_dragBox, GraphStyle::selectionFill);
    painter->setPen(GraphStyle::selectionOutline);
    painter->setBrush(Qt::NoBrush);
    // A stroked rectangle grows by the pen; keep the outline on the box's own pixels.
    painter->drawRect(m_dragBox.adjusted(0, 0, -1, -1));
}
