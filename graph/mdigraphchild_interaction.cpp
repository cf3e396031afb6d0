#include "mdigraphchild.h"

#include "mdigraphchild_p.h"
#include "timeaxis.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// The mouse drives the window: the sample under it is shown in the readouts
// (sampleShown), the cell legend selects cells, a drag, a middle click or the wheel
// zooms, the right button pans and a double click (or Escape) returns to the
// whole run.

namespace {

// Smallest side of a drag box that zooms; anything smaller is a click.
constexpr int MinimumDragSize = 5;
// Share of the shown span that a middle click takes away on each side.
constexpr double TimeZoomStep = 0.35;
constexpr double ValueZoomStep = 0.25;
// Each notch of the wheel narrows the view to this share, or widens it by its inverse.
constexpr double WheelNotchScale = 0.9;
constexpr int WheelNotch = 120;
// Value axes zoomed from the normal view are rounded to this many steps.
constexpr int ZoomValueSteps = 9;
// Width of the legend column that takes cell clicks, from the right edge.
constexpr int LegendClickWidth = 58;

// The interval of the given width whose middle is centre.
QwtInterval spanAround(double centre, double width)
{
    const double low = centre - width / 2;
    return QwtInterval(low, low + width);
}

// The values a map gives pixel rows top .. bottom.
QwtInterval valuesBetween(const QwtScaleMap &map, int top, int bottom)
{
    return QwtInterval(map.invTransform(bottom), map.invTransform(top));
}

// The values a map shows now; its scale holds the top value first.
QwtInterval shownValues(const QwtScaleMap &map)
{
    return QwtInterval(map.s2(), map.s1());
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

// Which maps of the normal view feed the zoom maps of a zoom target.
struct MdiGraphChild::ZoomSource
{
    int target;
    const QwtScaleMap &primary;
    const QwtScaleMap &secondary;
    // The cell spread keeps its exact values; the other axes get round ones.
    bool secondaryRounded;
    // Null unless the resistance band is shown; never rounded.
    const QwtScaleMap *resistance;
};

std::optional<MdiGraphChild::ZoomSource>
MdiGraphChild::zoomSourceAt(const QPoint &point, const ViewOptions &view) const
{
    if (layout.lowerArea.contains(point)) {
        return ZoomSource{ 1, currentMap, temperatureMap, true,
                           resistanceBandShown(view) ? &resistanceMap : nullptr };
    }
    if (!layout.upperArea.contains(point))
        return std::nullopt;
    if (!view.balancerView)
        return ZoomSource{ 2, voltageMap, view.deltaMode < 2 ? deltaVMap : energyMap, true,
                           nullptr };
    // The balancer view of a charger run has nothing to zoom.
    if (!store().hasBalancerSeries())
        return std::nullopt;
    return ZoomSource{ view.statisticsView ? 4 : 3, cellMap, spreadMap, false, nullptr };
}

int MdiGraphChild::sampleIndexAt(int x, int y) const
{
    if (zoomed) {
        if (!zoomRect.contains(x, y))
            return -1;
        return indexOfTime(qRound(zoomTimeMap.invTransform(x)));
    }
    const int n = store().sampleCount();
    if (n == 0)
        return -1;
    // The ends of the time axis stand for the first and the last sample exactly.
    if (x == layout.plotLeft)
        return 0;
    if (x == layout.plotRight)
        return n - 1;
    if (x < layout.plotLeft || x > layout.plotRight)
        return -1;
    return indexOfTime(qRound(timeMap.invTransform(x)));
}

int MdiGraphChild::indexOfTime(double t) const
{
    const int n = store().sampleCount();
    if (n <= 0)
        return -1;
    const SampleSeries &time = store().timeSeries();
    if (t < time[0] || t > time[n - 1])
        return -1;
    // A run whose clock never goes back is searched by halving.
    const auto later = time.isNonDecreasing()
            ? std::upper_bound(time.begin(), time.end(), t)
            : std::find_if(time.begin(), time.end(), [t](double sample) { return sample > t; });
    return later == time.end() ? -1 : int(later - time.begin());
}

QwtInterval MdiGraphChild::roundedSpan(const QwtInterval &span, int steps) const
{
    double low = span.minValue();
    double high = span.maxValue();
    double step = 0.0;
    plot->scaleEngine.autoScale(steps, low, high, step);
    return QwtInterval(low, high);
}

QwtInterval MdiGraphChild::zoomTimeSpan(const QwtScaleMap &time, int left, int right) const
{
    double t1 = qRound(time.invTransform(left));
    double t2 = qRound(time.invTransform(right));
    ensureMinimumSpan(&t1, &t2);
    return roundedSpan(QwtInterval(t1, t2), layout.timeTicks);
}

bool MdiGraphChild::zoomedResistanceShown(const ViewOptions &view) const
{
    return zoomTarget == 1 && resistanceBandShown(view);
}

void MdiGraphChild::zoomToRect(const QRect &rect)
{
    const QRect r = rect.normalized();
    crossHair = QPoint();
    const ViewOptions view = paintOptions();

    if (zoomed) {
        // The value axes of a balancer target follow only while its curves are on show.
        const bool valuesFollow = zoomTarget == 1 || zoomTarget == 2
                                  || (view.balancerView && store().hasBalancerSeries());
        const auto values = [&](const QwtScaleMap &map) {
            return valuesFollow ? valuesBetween(map, r.top(), r.bottom()) : shownValues(map);
        };
        setZoom(zoomTarget, zoomTimeSpan(zoomTimeMap, r.left(), r.right()), values(zoomPrimaryMap),
                values(zoomSecondaryMap),
                zoomedResistanceShown(view)
                        ? valuesBetween(zoomResistanceMap, r.top(), r.bottom())
                        : QwtInterval());
        return;
    }

    const std::optional<ZoomSource> source = zoomSourceAt(r.topLeft(), view);
    if (!source) {
        // Nothing to zoom: just clear the drag box.
        update();
        return;
    }
    const auto values = [&](const QwtScaleMap &map, bool rounded) {
        const QwtInterval span = valuesBetween(map, r.top(), r.bottom());
        return rounded ? roundedSpan(span, ZoomValueSteps) : span;
    };
    setZoom(source->target, zoomTimeSpan(timeMap, r.left(), r.right()),
            values(source->primary, true), values(source->secondary, source->secondaryRounded),
            source->resistance ? values(*source->resistance, false) : QwtInterval());
}

void MdiGraphChild::zoomAtPoint(int x, int y)
{
    const std::optional<ZoomSource> source = zoomSourceAt(QPoint(x, y), paintOptions());
    if (!source)
        return;
    const auto values = [&](const QwtScaleMap &map, bool rounded) {
        const double width = shownWidth(map);
        const QwtInterval span =
                spanAround(map.invTransform(y), width - 2 * ValueZoomStep * width);
        return rounded ? roundedSpan(span, ZoomValueSteps) : span;
    };
    const double timeWidth = shownWidth(timeMap);
    const QwtInterval time = spanAround(qRound(timeMap.invTransform(x)),
                                        timeWidth - 2 * TimeZoomStep * timeWidth);
    setZoom(source->target, roundedSpan(time, layout.timeTicks), values(source->primary, true),
            values(source->secondary, source->secondaryRounded),
            source->resistance ? values(*source->resistance, false) : QwtInterval());
}

void MdiGraphChild::zoomInAt(int x, int y)
{
    rescaleAt(x, y, 1 - 2 * TimeZoomStep, 1 - 2 * ValueZoomStep);
}

void MdiGraphChild::zoomOutAt(int x, int y)
{
    rescaleAt(x, y, 1 + 2 * TimeZoomStep, 1 + 2 * ValueZoomStep);
}

void MdiGraphChild::rescaleAt(int x, int y, double timeScale, double valueScale)
{
    // Centred on the clicked time and values; no minimum span, so a user can
    // look at single samples.
    const auto values = [&](const QwtScaleMap &map) {
        return spanAround(map.invTransform(y), shownWidth(map) * valueScale);
    };
    setZoom(zoomTarget,
            spanAround(qRound(zoomTimeMap.invTransform(x)), shownWidth(zoomTimeMap) * timeScale),
            values(zoomPrimaryMap), values(zoomSecondaryMap),
            zoomedResistanceShown(paintOptions()) ? values(zoomResistanceMap) : QwtInterval());
}

void MdiGraphChild::zoomByFactor(double factor)
{
    const auto values = [&](const QwtScaleMap &map) {
        return spanAround((map.s1() + map.s2()) / 2, shownWidth(map) * factor);
    };
    setZoom(zoomTarget,
            spanAround(timeDiv.lowerBound() + timeDiv.range() / 2, timeDiv.range() * factor),
            values(zoomPrimaryMap), values(zoomSecondaryMap),
            zoomedResistanceShown(paintOptions()) ? values(zoomResistanceMap) : QwtInterval());
}

void MdiGraphChild::panBy(int x0, int y0, int x1, int y1)
{
    // Whole seconds, so that the time labels stay on round values.
    const double dt = qRound(zoomTimeMap.invTransform(x1)) - qRound(zoomTimeMap.invTransform(x0));
    const auto values = [&](const QwtScaleMap &map) {
        const double dv = map.invTransform(y1) - map.invTransform(y0);
        return QwtInterval(map.s2() - dv, map.s1() - dv);
    };
    setZoom(zoomTarget, QwtInterval(zoomTimeMap.s1() - dt, zoomTimeMap.s2() - dt),
            values(zoomPrimaryMap), values(zoomSecondaryMap),
            zoomedResistanceShown(paintOptions()) ? values(zoomResistanceMap) : QwtInterval());
}

void MdiGraphChild::reportSampleAt(const QPoint &point)
{
    const int index = sampleIndexAt(point.x(), point.y());
    if (index >= 0)
        reportSample(index);
}

void MdiGraphChild::reportSample(int index)
{
    Zelnor3Data record = store().records()[std::min(index, store().sampleCount() - 1)];
    record.balanceCharge = record.maxBalanceCharge();
    emit sampleShown(record);
}

void MdiGraphChild::selectLegendCell(int y, bool addToSelection)
{
    int row = -1;
    for (int c = 0; c < store().cellSeriesCount() && row < 0; ++c) {
        if (legendRows[c] < y && y < legendRows[c + 1])
            row = c;
    }
    if (row >= 0 && addToSelection) {
        selectedCells[row] = !selectedCells[row];
        return;
    }
    // A click beside the rows clears the selection.
    clearSelected();
    if (row >= 0)
        selectedCells[row] = true;
}

QRect MdiGraphChild::selectionTo(const QPoint &point) const
{
    const QRect box = spanning(selectionStart, point);
    if (zoomed)
        return zoomRect.contains(selectionStart) ? box & zoomRect : box;
    if (layout.upperArea.contains(selectionStart))
        return box & layout.upperArea;
    if (layout.lowerArea.contains(selectionStart))
        return box & layout.lowerArea;
    return QRect(selectionStart, QSize(1, 1));
}

void MdiGraphChild::leaveZoomedView()
{
    zoomed = false;
    crossHair = QPoint();
    update();
}

void MdiGraphChild::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const QPoint p = event->pos();
    if (isActiveWindow() && contentsRect().contains(p) && isActiveChild())
        reportSampleAt(p);

    if (event->button() == Qt::RightButton) {
        if (zoomed && zoomRect.contains(p)) {
            panning = true;
            panStart = p;
            setCursor(Qt::ClosedHandCursor);
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;

    crossHair = p;
    if (legendShown && p.x() >= viewWidth() - LegendClickWidth) {
        selectLegendCell(p.y(), event->modifiers() & Qt::ControlModifier);
        update();
        return;
    }
    const bool inPlot = zoomed ? zoomRect.contains(p)
                               : layout.upperArea.contains(p) || layout.lowerArea.contains(p);
    if (inPlot) {
        selecting = true;
        selectionStart = p;
        selectionRect = QRect(p, QSize(0, 0));
        setCursor(Qt::CrossCursor);
    }
}

void MdiGraphChild::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    // Mouse tracking reports the sample under a hovering mouse.
    if (event->buttons() == Qt::NoButton && contentsRect().contains(p) && isActiveChild())
        reportSampleAt(p);

    if (selecting) {
        selectionRect = selectionTo(p);
        crossHair = QPoint();
        update();
    }
    if (panning) {
        panBy(panStart.x(), panStart.y(), p.x(), p.y());
        crossHair = QPoint();
        panStart = p;
    }
}

void MdiGraphChild::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    const QPoint p = event->pos();
    switch (event->button()) {
    case Qt::RightButton:
        if (panning) {
            panning = false;
            unsetCursor();
        }
        break;
    case Qt::LeftButton:
        if (!selecting)
            break;
        selecting = false;
        unsetCursor();
        if (selectionRect.width() < MinimumDragSize || selectionRect.height() < MinimumDragSize)
            update();
        else
            zoomToRect(selectionRect);
        break;
    case Qt::MiddleButton:
        if (!isActiveWindow())
            break;
        if (event->modifiers() & Qt::ControlModifier) {
            if (zoomed)
                zoomOutAt(p.x(), p.y());
        } else if (zoomed) {
            zoomInAt(p.x(), p.y());
        } else {
            zoomAtPoint(p.x(), p.y());
        }
        break;
    default:
        break;
    }
}

void MdiGraphChild::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        leaveZoomedView();
}

void MdiGraphChild::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || !(zoomed || selecting || panning)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Escape also drops a drag or a pan, whose pixels meant the view left behind.
    endViewChanges();
    leaveZoomedView();
}

void MdiGraphChild::wheelEvent(QWheelEvent *event)
{
    if (!zoomed) {
        QWidget::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    const int notches = std::abs(delta / WheelNotch);
    // Part of a notch, as fine-grained wheels send it, changes nothing.
    if (notches == 0)
        return;
    const double scale = std::pow(WheelNotchScale, notches);
    // Turning the wheel away from the user widens the view.
    zoomByFactor(delta > 0 ? 1 / scale : scale);
}

void MdiGraphChild::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // The displays return to the newest record.
    if (isActiveChild() && !store().records().isEmpty())
        reportSample(store().sampleCount() - 1);
    unsetCursor();
}

void MdiGraphChild::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!zoomed)
        return;
    // The zoomed time axis takes as many labels as the new width holds.
    layout.timeTicks = viewWidth() >= 450 ? 8 : 4;
    const QwtInterval time = roundedSpan(QwtInterval(zoomTimeMap.s1(), zoomTimeMap.s2()),
                                         layout.timeTicks);
    zoomTimeMap.setScaleInterval(time.minValue(), time.maxValue());
    timeDiv = plot->scaleEngine.divideScale(time.minValue(), time.maxValue(), layout.timeTicks,
                                            minorTicks);
    plot->timeScaleDraw.setScaleDiv(timeDiv);
}
