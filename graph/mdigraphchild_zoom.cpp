#include "mdigraphchild.h"

#include "graphlayout.h"
#include "graphstyle.h"
#include "mainwindow.h"

#include <QAction>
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

void MdiGraphChild::drawZoomedView(QPainter *painter)
{
    const bool balancerTarget = zoomTarget == 3 || zoomTarget == 4;
    zoomRect = GraphLayout::zoomRect(viewWidth(), viewHeight(), balancerTarget);
    if (selecting)
        drawSelectionBox(painter);
    // The " Avg " switch may have changed since the zoom.
    if (balancerTarget)
        zoomTarget = mainWindow->avgAct->isChecked() ? 4 : 3;
    layout.valueTicks = 9;
    painter->setFont(GraphStyle::axisFont());

    drawZoomedTimeAxis(painter);
    const int top = zoomRect.top();
    const int bottom = zoomRect.bottom();
    leftScaleDraw.setScaleDiv(secondaryDiv);
    leftScaleDraw.move(zoomRect.left() - 4, top - 1);
    leftScaleDraw.setLength(bottom - top + 1);
    rightScaleDraw.setScaleDiv(primaryDiv);
    rightScaleDraw.move(zoomRect.right() + 4, top - 1);
    rightScaleDraw.setLength(bottom - top + 1);
    zoomPrimaryMap.setPaintInterval(top, bottom);
    zoomSecondaryMap.setPaintInterval(top, bottom);

    if (zoomTarget == 1)
        drawZoomedLowerPlot(painter);
    else if (zoomTarget == 2)
        drawZoomedUpperPlot(painter);
    else if (balancerTarget)
        drawZoomedBalancerPlot(painter);

    // The grid goes over the curves, so that it stays readable in dense data.
    grid.setPen(gridPen());
    grid.setXDiv(timeDiv);
    grid.setYDiv(primaryDiv);
    grid.draw(painter, zoomTimeMap, zoomPrimaryMap, zoomRect);
    drawCrossHair(painter);
}

void MdiGraphChild::drawZoomedTimeAxis(QPainter *painter)
{
    zoomTimeMap.setPaintInterval(zoomRect.left(), zoomRect.right());
    timeScaleDraw.setScaleDiv(timeDiv);
    timeScaleDraw.move(zoomRect.left(), zoomRect.bottom() + 3);
    timeScaleDraw.setLength(zoomRect.right() - zoomRect.left() + 1);
    timeScaleDraw.draw(painter, scalePalette(axisColor(), axisColor()));
}

void MdiGraphChild::drawZoomedAxis(QPainter *painter, QwtScaleDraw &axis, const QColor &labelColor)
{
    axis.draw(painter, scalePalette(axisColor(), labelColor));
}

void MdiGraphChild::drawZoomedLowerPlot(QPainter *painter)
{
    attachSeries(currentCurve, store.currentSeries());
    drawZoomedAxis(painter, rightScaleDraw, currentColor());
    drawCurve(painter, currentCurve, QPen(currentColor(), 1), zoomTimeMap, zoomPrimaryMap, zoomRect);

    if (temperatureShown()) {
        attachSeries(temperatureCurve, store.temperatureSeries());
        drawZoomedAxis(painter, leftScaleDraw, GraphStyle::temperature);
        drawCurve(painter, temperatureCurve, QPen(GraphStyle::temperature, 1), zoomTimeMap,
                  zoomSecondaryMap, zoomRect);
    }
    if (resistanceBandShown()) {
        attachSeries(resistanceCurve, store.resistanceSeries());
        zoomResistanceMap.setPaintInterval(zoomRect.top(), zoomRect.bottom());
        drawCurve(painter, resistanceCurve, QPen(GraphStyle::resistance, 1), zoomTimeMap,
                  zoomResistanceMap, zoomRect, GraphStore::WarmUpSamples);
    }
    drawEndMarker(painter, zoomTimeMap, zoomRect);
}

void MdiGraphChild::drawZoomedUpperPlot(QPainter *painter)
{
    attachSeries(voltageCurve, store.voltageSeries());
    drawZoomedAxis(painter, rightScaleDraw, GraphStyle::voltage);
    drawCurve(painter, voltageCurve, QPen(GraphStyle::voltage, 1), zoomTimeMap, zoomPrimaryMap, zoomRect);

    if (mainWindow->deltaMode == 1 && store.sampleCount() > GraphStore::WarmUpSamples) {
        attachSeries(deltaVCurve, store.deltaVSeries());
        drawZoomedAxis(painter, leftScaleDraw, voltageSlopeColor());
        drawCurve(painter, deltaVCurve, QPen(voltageSlopeColor(), 1), zoomTimeMap, zoomSecondaryMap,
                  zoomRect, GraphStore::WarmUpSamples);
    } else if (mainWindow->deltaMode == 2) {
        attachSeries(energyCurve, store.energySeries());
        drawZoomedAxis(painter, leftScaleDraw, GraphStyle::energy);
        drawCurve(painter, energyCurve, QPen(GraphStyle::energy, 1), zoomTimeMap, zoomSecondaryMap, zoomRect);
    }
    drawEndMarker(painter, zoomTimeMap, zoomRect);
}

void MdiGraphChild::drawZoomedBalancerPlot(QPainter *painter)
{
    if (!store.hasBalancerSeries()) {
        drawNoData(painter, zoomRect, 20);
        return;
    }
    attachSeries(cellSpreadCurve, store.cellSpreadSeries());
    drawZoomedAxis(painter, leftScaleDraw, spreadColor);
    drawCurve(painter, cellSpreadCurve, QPen(spreadColor, 1), zoomTimeMap, zoomSecondaryMap, zoomRect);

    if (zoomTarget == 4) {
        drawStatisticsLegend(painter);
        drawZoomedAxis(painter, rightScaleDraw, GraphStyle::cellVoltage);
        drawStatisticsCurves(painter, zoomTimeMap, zoomPrimaryMap, zoomRect, 1);
    } else {
        drawZoomedAxis(painter, rightScaleDraw, GraphStyle::cellVoltage);
        drawCellLegend(painter);
        drawCellCurves(painter, zoomTimeMap, zoomPrimaryMap, zoomRect);
    }
}
