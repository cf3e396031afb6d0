#include "mdigraphchild.h"

#include "graphaxes.h"
#include "graphlayout.h"
#include "graphstyle.h"
#include "mainwindow.h"

#include <QAction>
#include <QPainter>

void MdiGraphChild::drawBalancerView(QPainter *painter)
{
    legendShown = false;
    // The cell series exist only when the first record carried balancer data.
    if (!store.hasBalancerSeries()) {
        drawNoData(painter, layout.upperArea, 20);
        return;
    }
    const bool statistics = mainWindow->avgAct->isChecked();
    if (statistics)
        drawStatisticsLegend(painter);
    else
        drawCellLegend(painter);

    const int n = store.sampleCount();
    attachSeries(cellMaxCurve, store.cellMaxSeries());
    attachSeries(cellMinCurve, store.cellMinSeries());
    const AxisRange cells = AxisRange::cellVoltage(
            { AxisRange::extent(store.cellMinSeries(), 0, n).lo,
              AxisRange::extent(store.cellMaxSeries(), 0, n).hi },
            firstRecord().cellType);
    painter->setFont(GraphStyle::axisFont());
    painter->setPen(GraphStyle::cellVoltage);
    drawValueLabels(painter, cells.lo, cells.hi, layout.upperTop, layout.upperBottom, layout.plotRight + 7,
                    QStringLiteral("%L1"), 6, 3);
    cellMap.setScaleInterval(cells.hi, cells.lo);
    cellMap.setPaintInterval(layout.upperTop, layout.upperBottom);

    if (statistics)
        drawStatisticsCurves(painter, timeMap, cellMap, layout.upperArea, curveWidth());
    else
        drawCellCurves(painter, timeMap, cellMap, layout.upperArea);

    if (mainWindow->deltaMode == 0)
        return;
    attachSeries(cellSpreadCurve, store.cellSpreadSeries());
    const AxisRange spread = AxisRange::cellSpread(AxisRange::extent(store.cellSpreadSeries(), 0, n).hi);
    painter->setPen(spreadColor);
    drawValueLabels(painter, spread.lo, spread.hi, layout.upperTop, layout.upperBottom, layout.plotLeft - 32,
                    QStringLiteral("%L1"), 5, 3);
    spreadMap.setScaleInterval(spread.hi, spread.lo);
    spreadMap.setPaintInterval(layout.upperTop, layout.upperBottom);
    drawCurve(painter, cellSpreadCurve, QPen(spreadColor, curveWidth()), timeMap, spreadMap, layout.upperArea);
}

void MdiGraphChild::drawCellLegend(QPainter *painter)
{
    const int w = viewWidth();
    const int lineLeft = GraphLayout::legendLineLeft(w);
    const int lineRight = GraphLayout::legendLineRight(w);
    const int textLeft = GraphLayout::legendTextLeft(w);
    const QPen textPen(textColor());
    // The cells that have series, at most the 16 the rows can hold.
    const int cellCount = store.cellSeriesCount();
    const int y0 = GraphLayout::cellLegendTop(viewHeight(), cellCount);

    painter->save();
    painter->setFont(GraphStyle::axisFont());
    painter->setPen(textPen);
    painter->drawText(lineLeft, y0, tr("   Cels:"));
    legendRows[0] = y0 + 9;
    for (int c = 0; c < cellCount; ++c) {
        const int y = y0 + 18 * c;
        painter->setPen(QPen(cellColors[c], selectedCells[c] ? 3 : 1));
        painter->drawLine(lineLeft, y + 18, lineRight, y + 18);
        painter->setPen(textPen);
        painter->drawText(textLeft, y + 22, QStringLiteral("%1").arg(c + 1, 2));
        legendRows[c + 1] = y + 27;
    }
    const int y = y0 + 18 * cellCount;
    painter->drawText(lineLeft, y + 27, tr("Voltage:"));
    painter->setPen(spreadColor);
    painter->drawLine(lineLeft, y + 45, lineRight, y + 45);
    painter->setPen(textPen);
    painter->drawText(textLeft, y + 49, QStringLiteral("Delta"));
    painter->restore();
    legendShown = true;
}

void MdiGraphChild::drawStatisticsLegend(QPainter *painter)
{
    const int w = viewWidth();
    const int lineLeft = GraphLayout::legendLineLeft(w);
    const int lineRight = GraphLayout::legendLineRight(w);
    const int textLeft = GraphLayout::legendTextLeft(w);
    const QPen textPen(textColor());
    const int y0 = GraphLayout::statisticsLegendTop(viewHeight());
    const struct {
        QColor color;
        QString text;
    } rows[] = { { maxColor, QStringLiteral("Max") },
                 { avgColor, QStringLiteral("Avg") },
                 { minColor, QStringLiteral("Min") },
                 { spreadColor, QStringLiteral("Delta") } };

    painter->save();
    painter->setFont(GraphStyle::axisFont());
    painter->setPen(textPen);
    painter->drawText(lineLeft, y0, tr("Voltage:"));
    int y = y0;
    for (const auto &row : rows) {
        y += 18;
        painter->setPen(row.color);
        painter->drawLine(lineLeft, y, lineRight, y);
        painter->setPen(textPen);
        painter->drawText(textLeft, y + 4, row.text);
    }
    painter->restore();
}

void MdiGraphChild::drawCellCurves(QPainter *painter, const QwtScaleMap &time,
                                   const QwtScaleMap &values, const QRect &clip)
{
    const int selection = mainWindow->selectCellsMode;
    for (int c = 0; c < store.cellSeriesCount(); ++c) {
        const bool selected = selectedCells[c];
        if ((selection == 1 && !selected) || (selection == 2 && selected))
            continue;
        attachSeries(cellCurve, store.cellVoltageSeries(c));
        // Only the view of all cells singles the selected ones out by width.
        const int width = cellCurveWidth(selection == 0 && selected);
        drawCurve(painter, cellCurve, QPen(cellColors[c], width), time, values, clip);
    }
}

void MdiGraphChild::drawStatisticsCurves(QPainter *painter, const QwtScaleMap &time,
                                         const QwtScaleMap &values, const QRect &clip, int width)
{
    attachSeries(cellMaxCurve, store.cellMaxSeries());
    attachSeries(cellMinCurve, store.cellMinSeries());
    attachSeries(cellAvgCurve, store.cellAvgSeries());
    drawCurve(painter, cellMaxCurve, QPen(maxColor, width), time, values, clip);
    drawCurve(painter, cellMinCurve, QPen(minColor, width), time, values, clip);
    drawCurve(painter, cellAvgCurve, QPen(avgColor, width), time, values, clip);
}
