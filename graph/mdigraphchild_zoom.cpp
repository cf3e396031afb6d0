#include "mdigraphchild.h"

#include "graphlayout.h"
#include "graphpalette.h"
#include "graphstyle.h"
#include "mdigraphchild_p.h"

#include <QPainter>
#include <QPalette>

namespace {

// Qwt draws backbone and ticks in WindowText and the labels in Text.
QPalette scalePalette(const QColor &lineColor, const QColor &labelColor)
{
    QPalette palette;
    palette.setColor(QPalette::WindowText, lineColor);
    palette.setColor(QPalette::Text, labelColor);
    return palette;
}

} // namespace

void MdiGraphChild::setZoom(int target, const QwtInterval &time, const QwtInterval &primary,
                            const QwtInterval &secondary, const QwtInterval &resistance)
{
    zoomed = true;
    zoomTarget = target;
    layout.valueTicks = 9;
    zoomTimeMap.setScaleInterval(time.minValue(), time.maxValue());
    // Value maps hold the top value first.
    zoomPrimaryMap.setScaleInterval(primary.maxValue(), primary.minValue());
    zoomSecondaryMap.setScaleInterval(secondary.maxValue(), secondary.minValue());
    if (resistance.isValid())
        zoomResistanceMap.setScaleInterval(resistance.maxValue(), resistance.minValue());
    finishZoom();
}

void MdiGraphChild::finishZoom()
{
    QwtLinearScaleEngine &engine = plot->scaleEngine;
    timeDiv = engine.divideScale(zoomTimeMap.s1(), zoomTimeMap.s2(), layout.timeTicks, minorTicks,
                                 0);
    secondaryDiv = engine.divideScale(zoomSecondaryMap.s2(), zoomSecondaryMap.s1(),
                                      layout.valueTicks, minorTicks, 0);
    primaryDiv = engine.divideScale(zoomPrimaryMap.s2(), zoomPrimaryMap.s1(), layout.valueTicks,
                                    minorTicks, 0);
    plot->timeScaleDraw.setScaleDiv(timeDiv);
    plot->leftScaleDraw.setScaleDiv(secondaryDiv);
    plot->rightScaleDraw.setScaleDiv(primaryDiv);
    update();
}

void MdiGraphChild::drawZoomedView(QPainter *painter, const ViewOptions &view,
                                   const GraphPalette &palette)
{
    const bool balancerTarget = zoomTarget == 3 || zoomTarget == 4;
    zoomRect = GraphLayout::zoomRect(viewWidth(), viewHeight(), balancerTarget);
    if (selecting)
        drawSelectionBox(painter);
    // The " Avg " switch may have changed since the zoom.
    if (balancerTarget)
        zoomTarget = view.statisticsView ? 4 : 3;
    layout.valueTicks = 9;
    painter->setFont(GraphStyle::axisFont());

    const int left = zoomRect.left();
    const int right = zoomRect.right();
    const int top = zoomRect.top();
    const int bottom = zoomRect.bottom();
    ScaleDrawTime &timeAxis = plot->timeScaleDraw;
    zoomTimeMap.setPaintInterval(left, right);
    timeAxis.setScaleDiv(timeDiv);
    timeAxis.move(left, bottom + 3);
    timeAxis.setLength(right - left + 1);
    timeAxis.draw(painter, scalePalette(palette.axis, palette.axis));

    plot->leftScaleDraw.setScaleDiv(secondaryDiv);
    plot->leftScaleDraw.move(left - 4, top - 1);
    plot->leftScaleDraw.setLength(bottom - top + 1);
    plot->rightScaleDraw.setScaleDiv(primaryDiv);
    plot->rightScaleDraw.move(right + 4, top - 1);
    plot->rightScaleDraw.setLength(bottom - top + 1);
    zoomPrimaryMap.setPaintInterval(top, bottom);
    zoomSecondaryMap.setPaintInterval(top, bottom);

    if (balancerTarget)
        drawZoomedBalancerPlot(painter, view, palette);
    else if (zoomTarget == 1 || zoomTarget == 2)
        drawZoomedChargerPlot(painter, view, palette);

    // The grid goes over the curves, so that it stays readable in dense data.
    QwtPlotGrid &grid = plot->grid;
    grid.setPen(palette.gridPen());
    grid.setXDiv(timeDiv);
    grid.setYDiv(primaryDiv);
    grid.draw(painter, zoomTimeMap, zoomPrimaryMap, zoomRect);
    drawCrossHair(painter, palette);
}

void MdiGraphChild::drawZoomedAxis(QPainter *painter, QwtScaleDraw &axis, const QColor &labelColor,
                                   const GraphPalette &palette)
{
    axis.draw(painter, scalePalette(palette.axis, labelColor));
}

void MdiGraphChild::drawZoomedSeries(QPainter *painter, Series series, QwtScaleDraw *axis,
                                     const QwtScaleMap &map, const GraphPalette &palette)
{
    const SeriesStyle style = seriesStyle(series, palette);
    if (axis)
        drawZoomedAxis(painter, *axis, style.color, palette);
    drawCurve(painter, style.curve, style.values, QPen(style.color, 1), zoomTimeMap, map, zoomRect,
              style.from);
}

void MdiGraphChild::drawZoomedChargerPlot(QPainter *painter, const ViewOptions &view,
                                          const GraphPalette &palette)
{
    const bool lowerPlot = zoomTarget == 1;
    drawZoomedSeries(painter, lowerPlot ? Series::Current : Series::Voltage, &plot->rightScaleDraw,
                     zoomPrimaryMap, palette);
    if (const std::optional<Series> secondary = secondarySeries(zoomTarget, view))
        drawZoomedSeries(painter, *secondary, &plot->leftScaleDraw, zoomSecondaryMap, palette);
    if (lowerPlot && resistanceBandShown(view)) {
        zoomResistanceMap.setPaintInterval(zoomRect.top(), zoomRect.bottom());
        drawZoomedSeries(painter, Series::Resistance, nullptr, zoomResistanceMap, palette);
    }
    drawEndMarker(painter, zoomTimeMap, zoomRect, palette);
}

void MdiGraphChild::drawZoomedBalancerPlot(QPainter *painter, const ViewOptions &view,
                                           const GraphPalette &palette)
{
    if (!store().hasBalancerSeries()) {
        drawNoData(painter, zoomRect, 20);
        return;
    }
    drawZoomedSeries(painter, *secondarySeries(zoomTarget, view), &plot->leftScaleDraw,
                     zoomSecondaryMap, palette);

    if (zoomTarget == 4) {
        drawStatisticsLegend(painter, palette);
        drawZoomedAxis(painter, plot->rightScaleDraw, GraphStyle::cellVoltage, palette);
        drawStatisticsCurves(painter, zoomTimeMap, zoomPrimaryMap, zoomRect, 1);
    } else {
        drawZoomedAxis(painter, plot->rightScaleDraw, GraphStyle::cellVoltage, palette);
        drawCellLegend(painter, palette);
        drawCellCurves(painter, view, palette, zoomTimeMap, zoomPrimaryMap, zoomRect);
    }
}
