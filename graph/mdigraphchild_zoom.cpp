#include "mdigraphchild.h"

#include "axisunit.h"
#include "graphlayout.h"
#include "graphpalette.h"
#include "graphstyle.h"
#include "mdigraphchild_p.h"

#include <QPainter>

namespace {

// Value axes of the zoomed view have this many major steps at most.
constexpr int ZoomValueTicks = 9;

} // namespace

void MdiGraphChild::enterZoom(int target)
{
    zoomed = true;
    m_zoomTarget = target;
    zoomedPlot.setTicks(m_layout.timeTicks, ZoomValueTicks);
}

void MdiGraphChild::setZoom(int target, const QwtInterval &time, const QwtInterval &primary,
                            const QwtInterval &secondary, const QwtInterval &resistance)
{
    enterZoom(target);
    zoomedPlot.zoomTo(time, primary, secondary, resistance);
    update();
}

void MdiGraphChild::drawZoomedView(QPainter *painter, const ViewOptions &view,
                                   const GraphPalette &palette)
{
    const bool balancerTarget = m_zoomTarget == 3 || m_zoomTarget == 4;
    zoomedPlot.setRect(GraphLayout::zoomRect(viewWidth(), viewHeight(), balancerTarget));
    drawDragBoxes(painter);
    // The " Avg " switch may have changed since the zoom.
    if (balancerTarget)
        m_zoomTarget = view.statisticsView ? 4 : 3;
    painter->setFont(GraphStyle::axisFont());
    zoomedPlot.drawTimeAxis(painter, palette.axis, palette.axis);

    if (balancerTarget)
        drawZoomedBalancerPlot(painter, view, palette);
    else if (m_zoomTarget == 1 || m_zoomTarget == 2)
        drawZoomedChargerPlot(painter, view, palette);

    // The grid goes over the curves, so that it stays readable in dense data.
    zoomedPlot.drawGrid(painter, palette.gridPen());
    drawCrossHair(painter, palette);
}

void MdiGraphChild::drawZoomedSeries(QPainter *painter, Series series, const GraphPalette &palette)
{
    const SeriesStyle style = seriesStyle(series, palette);
    const QColor color = palette.ink(style.color);
    if (style.axis != PlotArea::Band) {
        zoomedPlot.drawValueAxis(painter, style.axis, palette.axis, color);
        zoomedPlot.drawValueUnit(painter, style.axis, style.unit, color);
    }
    drawCurve(painter, style.curve, style.values, QPen(color, 1), zoomedPlot, style.axis,
              style.from);
}

void MdiGraphChild::drawZoomedChargerPlot(QPainter *painter, const ViewOptions &view,
                                          const GraphPalette &palette)
{
    const bool lowerPlot = m_zoomTarget == 1;
    // The value axes lie beside the plot, among its curves.
    zoomedPlot.beginCurves(!drawingPage);
    drawZoomedSeries(painter, lowerPlot ? Series::Current : Series::Voltage, palette);
    if (const std::optional<Series> secondary = secondarySeries(m_zoomTarget, view))
        drawZoomedSeries(painter, *secondary, palette);
    if (lowerPlot && resistanceBandShown(view))
        drawZoomedSeries(painter, Series::Resistance, palette);
    zoomedPlot.endCurves(painter);
    drawEndMarker(painter, zoomedPlot.timeMap(), zoomedPlot.rect(), palette);
}

void MdiGraphChild::drawZoomedBalancerPlot(QPainter *painter, const ViewOptions &view,
                                           const GraphPalette &palette)
{
    if (!store().hasBalancerSeries()) {
        drawNoData(painter, zoomedPlot.rect(), 20);
        return;
    }
    // The legend and the value axes lie beside the plot, among its curves.
    zoomedPlot.beginCurves(!drawingPage);
    drawZoomedSeries(painter, *secondarySeries(m_zoomTarget, view), palette);

    if (m_zoomTarget == 4) {
        drawStatisticsLegend(painter, palette);
        drawCellVoltageAxis(painter, palette);
        drawStatisticsCurves(painter, zoomedPlot, palette, 1);
    } else {
        drawCellVoltageAxis(painter, palette);
        drawCellLegend(painter, palette);
        drawCellCurves(painter, view, palette, zoomedPlot);
    }
    zoomedPlot.endCurves(painter);
}

void MdiGraphChild::drawCellVoltageAxis(QPainter *painter, const GraphPalette &palette)
{
    const QColor labels = palette.ink(GraphStyle::cellVoltage);
    zoomedPlot.drawValueAxis(painter, PlotArea::Primary, palette.axis, labels);
    zoomedPlot.drawValueUnit(painter, PlotArea::Primary, AxisUnit::volts(), labels);
}
