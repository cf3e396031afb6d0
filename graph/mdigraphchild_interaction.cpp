#include "mdigraphchild.h"

#include "mdigraphchild_p.h"
#include "runmeasurement.h"
#include "timeaxis.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

// The mouse drives the window: the sample under it is shown in the readouts
// (sampleShown), the cell legend selects cells, a drag, a middle click or the wheel
// zooms, the right button pans and a double click (or Escape) returns to the
// whole run. Backspace steps back one zoom, F follows the newest records.
// Shift+clicks set the measuring markers, which Escape clears before it
// leaves a zoom.

namespace {

// Smallest side of a drag box that zooms; anything smaller is a click.
constexpr int MinimumDragSize = 5;
// Share of the shown span that a middle click takes away on each side.
constexpr double TimeZoomStep = 0.35;
constexpr double ValueZoomStep = 0.25;
// Width of the legend column that takes cell clicks, from the right edge.
constexpr int LegendClickWidth = 58;

} // namespace

// The plot of the normal view that a zoom of a target starts from, and how
// its value axes go over.
struct MdiGraphChild::ZoomSource
{
    int target;
    const PlotArea &plot;
    // The resistance band follows only while it is shown.
    PlotArea::Axes following;
    // The cell spread keeps its exact values and the resistance band is never
    // rounded; the other axes get round ones.
    PlotArea::Axes rounded;
};

std::optional<MdiGraphChild::ZoomSource>
MdiGraphChild::zoomSourceAt(const QPoint &point, const ViewOptions &view) const
{
    const PlotArea::Axes values = PlotArea::PrimaryAxis | PlotArea::SecondaryAxis;
    const PlotArea::Axes rounded = PlotArea::TimeAxis | values;
    if (m_layout.lowerArea.contains(point)) {
        return ZoomSource{ 1, lowerPlot,
                           resistanceBandShown(view) ? values | PlotArea::BandAxis : values,
                           rounded };
    }
    if (!m_layout.upperArea.contains(point))
        return std::nullopt;
    if (!view.balancerView)
        return ZoomSource{ 2, upperPlot, values, rounded };
    // The balancer view of a charger run has nothing to zoom.
    if (!store().hasBalancerSeries())
        return std::nullopt;
    return ZoomSource{ view.statisticsView ? 4 : 3, upperPlot, values,
                       PlotArea::TimeAxis | PlotArea::PrimaryAxis };
}

int MdiGraphChild::sampleIndexAt(int x, int y) const
{
    if (zoomed) {
        if (!zoomedPlot.rect().contains(x, y))
            return -1;
        return indexOfTime(qRound(zoomedPlot.timeMap().invTransform(x)));
    }
    const int n = store().sampleCount();
    if (n == 0)
        return -1;
    // The ends of the time axis stand for the first and the last sample exactly.
    if (x == m_layout.plotLeft)
        return 0;
    if (x == m_layout.plotRight)
        return n - 1;
    if (x < m_layout.plotLeft || x > m_layout.plotRight)
        return -1;
    return indexOfTime(qRound(upperPlot.timeMap().invTransform(x)));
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

PlotArea::Axes MdiGraphChild::zoomedValueAxes(const ViewOptions &view) const
{
    const PlotArea::Axes values = PlotArea::PrimaryAxis | PlotArea::SecondaryAxis;
    return m_zoomTarget == 1 && resistanceBandShown(view) ? values | PlotArea::BandAxis : values;
}

void MdiGraphChild::zoomToRect(const QRect &rect)
{
    const QRect r = rect.normalized();
    m_crossHair = QPoint();
    const ViewOptions view = paintOptions();

    if (zoomed) {
        rememberView();
        // The value axes of a balancer target follow only while its curves are on show.
        const bool valuesFollow = m_zoomTarget == 1 || m_zoomTarget == 2
                                  || (view.balancerView && store().hasBalancerSeries());
        const PlotArea::Axes values = zoomedValueAxes(view);
        zoomedPlot.zoomInto(zoomedPlot, r, valuesFollow ? values : values & PlotArea::BandAxis,
                            PlotArea::TimeAxis);
        update();
        return;
    }

    const std::optional<ZoomSource> source = zoomSourceAt(r.topLeft(), view);
    if (!source) {
        // Nothing to zoom: just clear the drag box.
        update();
        return;
    }
    rememberView();
    enterZoom(source->target);
    zoomedPlot.zoomInto(source->plot, r, source->following, source->rounded);
    update();
}

void MdiGraphChild::zoomAtPoint(int x, int y)
{
    const std::optional<ZoomSource> source = zoomSourceAt(QPoint(x, y), paintOptions());
    if (!source)
        return;
    rememberView();
    enterZoom(source->target);
    zoomedPlot.zoomAbout(source->plot, QPoint(x, y), 1 - 2 * TimeZoomStep, 1 - 2 * ValueZoomStep,
                         source->following, source->rounded);
    update();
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
    rememberView();
    zoomedPlot.zoomAbout(zoomedPlot, QPoint(x, y), timeScale, valueScale,
                         zoomedValueAxes(paintOptions()),
                         PlotArea::Axes());
    update();
}

void MdiGraphChild::zoomByFactor(double factor)
{
    rememberView();
    zoomedPlot.scaleBy(factor, zoomedValueAxes(paintOptions()));
    update();
}

void MdiGraphChild::panBy(int x0, int y0, int x1, int y1)
{
    rememberView();
    // Whole seconds, so that the time labels stay on round values.
    zoomedPlot.panBy(QPoint(x0, y0), QPoint(x1, y1),
                     zoomedValueAxes(paintOptions()),
                     PlotArea::TimeAxis);
    update();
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

int MdiGraphChild::legendCellAt(int y) const
{
    if (!legendShown)
        return -1;
    for (int c = 0; c < store().cellSeriesCount(); ++c) {
        if (legendRows[c] < y && y < legendRows[c + 1])
            return c;
    }
    return -1;
}

void MdiGraphChild::selectLegendCell(int y, bool addToSelection)
{
    const int row = legendCellAt(y);
    if (row >= 0 && addToSelection) {
        selectedCells[row] = !selectedCells[row];
        return;
    }
    // A click beside the rows clears the selection.
    clearSelected();
    if (row >= 0)
        selectedCells[row] = true;
}

PlotArea *MdiGraphChild::plotAreaAt(const QPoint &point)
{
    if (zoomed)
        return zoomedPlot.rect().contains(point) ? &zoomedPlot : nullptr;
    if (m_layout.upperArea.contains(point))
        return &upperPlot;
    if (m_layout.lowerArea.contains(point))
        return &lowerPlot;
    return nullptr;
}

PlotArea *MdiGraphChild::draggedPlot()
{
    for (PlotArea *area : { &upperPlot, &lowerPlot, &zoomedPlot }) {
        if (area->isDragging())
            return area;
    }
    return nullptr;
}

bool MdiGraphChild::isDragging() const
{
    return upperPlot.isDragging() || lowerPlot.isDragging() || zoomedPlot.isDragging();
}

void MdiGraphChild::rememberView()
{
    zoomHistory.append({ zoomed ? m_zoomTarget : 0, zoomedPlot.timeSpan(),
                         zoomedPlot.valueSpan(PlotArea::Primary),
                         zoomedPlot.valueSpan(PlotArea::Secondary),
                         zoomedPlot.valueSpan(PlotArea::Band) });
}

void MdiGraphChild::zoomBack()
{
    if (zoomHistory.isEmpty()) {
        if (zoomed)
            leaveZoomedView();
        return;
    }
    endGestures();
    const ZoomLevel level = zoomHistory.takeLast();
    if (level.target == 0) {
        leaveZoomedView();
        return;
    }
    enterZoom(level.target);
    zoomedPlot.zoomTo(level.time, level.primary, level.secondary, level.band);
    if (following)
        followNewest();
    m_crossHair = QPoint();
    update();
}

void MdiGraphChild::setFollowing(bool follow)
{
    following = follow && zoomed;
    followAction->setChecked(following);
    if (following) {
        followNewest();
        update();
    }
}

void MdiGraphChild::followNewest()
{
    const int n = store().sampleCount();
    if (n == 0)
        return;
    const double newest = store().timeSeries()[n - 1];
    const QwtInterval span = zoomedPlot.timeSpan();
    zoomedPlot.zoomTo(QwtInterval(newest - span.width(), newest), QwtInterval());
}

void MdiGraphChild::createViewActions()
{
    // Keys of the window alone, so that each window steps back and follows
    // on its own.
    zoomBackAction = new QAction(tr("Zoom back"), this);
    zoomBackAction->setObjectName(QStringLiteral("zoomBackAction"));
    zoomBackAction->setShortcut(Qt::Key_Backspace);
    zoomBackAction->setShortcutContext(Qt::WidgetShortcut);
    connect(zoomBackAction, &QAction::triggered, this, &MdiGraphChild::zoomBack);

    followAction = new QAction(tr("Follow the newest records"), this);
    followAction->setObjectName(QStringLiteral("followAction"));
    followAction->setCheckable(true);
    followAction->setShortcut(Qt::Key_F);
    followAction->setShortcutContext(Qt::WidgetShortcut);
    connect(followAction, &QAction::triggered, this, &MdiGraphChild::setFollowing);

    wholeRunAction = new QAction(tr("Whole run"), this);
    wholeRunAction->setObjectName(QStringLiteral("wholeRunAction"));
    connect(wholeRunAction, &QAction::triggered, this, [this] {
        endGestures();
        leaveZoomedView();
    });
    addActions({ zoomBackAction, followAction, wholeRunAction });
}

void MdiGraphChild::showViewMenu(const QPoint &globalPosition)
{
    for (QAction *action : { zoomBackAction, followAction, wholeRunAction })
        action->setEnabled(zoomed);
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions({ zoomBackAction, followAction, wholeRunAction });
    menu->popup(globalPosition);
}

void MdiGraphChild::leaveZoomedView()
{
    forgetZoom();
    m_crossHair = QPoint();
    update();
}

void MdiGraphChild::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const QPoint p = event->pos();
    if (isActiveWindow() && contentsRect().contains(p) && isActiveChild())
        reportSampleAt(p);

    if (event->button() == Qt::RightButton) {
        rightPress = p;
        if (zoomed && zoomedPlot.rect().contains(p)) {
            rememberView();
            zoomedPlot.startPan(p);
            setCursor(Qt::ClosedHandCursor);
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;

    m_crossHair = p;
    if (legendShown && p.x() >= viewWidth() - LegendClickWidth) {
        selectLegendCell(p.y(), event->modifiers() & Qt::ControlModifier);
        update();
        return;
    }
    if (PlotArea *area = plotAreaAt(p)) {
        if (event->modifiers() & Qt::ShiftModifier) {
            setMarker(qRound(area->timeMap().invTransform(p.x())));
            return;
        }
        area->startDrag(p);
        setCursor(Qt::CrossCursor);
    }
}

void MdiGraphChild::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    // Mouse tracking reports the sample under a hovering mouse.
    if (event->buttons() == Qt::NoButton && contentsRect().contains(p) && isActiveChild())
        reportSampleAt(p);

    if (PlotArea *area = draggedPlot()) {
        area->dragTo(p);
        m_crossHair = QPoint();
        update();
    }
    if (zoomedPlot.isPanning()) {
        // The user looks elsewhere than at the newest records.
        if (following)
            setFollowing(false);
        zoomedPlot.panTo(p, zoomedValueAxes(paintOptions()), PlotArea::TimeAxis);
        m_crossHair = QPoint();
        update();
    }
}

void MdiGraphChild::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    const QPoint p = event->pos();
    switch (event->button()) {
    case Qt::RightButton: {
        const bool panned = zoomedPlot.isPanning();
        if (panned) {
            zoomedPlot.endPan();
            unsetCursor();
        }
        // A right click that moved nothing asks for the menu.
        if ((p - rightPress).manhattanLength() < MinimumDragSize) {
            if (panned)
                zoomHistory.removeLast();
            showViewMenu(event->globalPos());
        }
        break;
    }
    case Qt::LeftButton: {
        PlotArea *area = draggedPlot();
        if (!area)
            break;
        const QRect box = area->endDrag();
        unsetCursor();
        if (box.width() < MinimumDragSize || box.height() < MinimumDragSize)
            update();
        else
            zoomToRect(box);
        break;
    }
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

void MdiGraphChild::setMarker(double time)
{
    if (markers.size() == 2)
        markers.clear();
    markers.append(time);
    emit measurementShown(measurementText());
    update();
}

void MdiGraphChild::clearMarkers()
{
    if (markers.isEmpty())
        return;
    markers.clear();
    emit measurementShown(QString());
    update();
}

QString MdiGraphChild::measurementText() const
{
    if (markers.isEmpty())
        return QString();
    if (markers.size() == 1)
        return tr("Marker A at %1; Shift+click sets marker B").arg(timeToString(markers[0]));
    const RunMeasurement measurement(store(), markers[0], markers[1]);
    if (!measurement.isValid())
        return tr("No sample between the markers");
    return tr("A-B: Δt %1, ΔV %L2 V, charge %L3 mAh, mean current %L4 A")
            .arg(timeToString(measurement.duration()))
            .arg(measurement.voltageChange(), 0, 'f', 3)
            .arg(measurement.charge(), 0, 'f', 1)
            .arg(measurement.meanCurrent(), 0, 'f', 2);
}

void MdiGraphChild::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !markers.isEmpty()) {
        clearMarkers();
        return;
    }
    if (event->key() != Qt::Key_Escape || !(zoomed || isDragging() || isPanning())) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Escape also drops a drag or a pan, whose pixels meant the view left behind.
    endViewChanges();
    leaveZoomedView();
}

void MdiGraphChild::contextMenuEvent(QContextMenuEvent *event)
{
    // The mouse's menu comes with the release of a right click, which may
    // instead have panned.
    if (event->reason() != QContextMenuEvent::Mouse)
        showViewMenu(event->globalPos());
}

void MdiGraphChild::wheelEvent(QWheelEvent *event)
{
    if (!zoomed) {
        QWidget::wheelEvent(event);
        return;
    }
    // Part of a notch, as fine-grained wheels send it, changes nothing.
    const double factor = PlotArea::wheelFactor(event->angleDelta().y());
    if (factor != 1.0)
        zoomByFactor(factor);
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
    zoomedPlot.setTicks(viewWidth() >= 450 ? 8 : 4, zoomedPlot.valueTicks());
    zoomedPlot.zoomTo(zoomedPlot.roundedSpan(zoomedPlot.timeSpan(), zoomedPlot.timeTicks()),
                      QwtInterval());
}
