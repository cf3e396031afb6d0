#include "mdigraphchild.h"

#include "axisunit.h"
#include "graphaxes.h"
#include "graphlayout.h"
#include "graphpalette.h"
#include "graphstyle.h"
#include "mdigraphchild_p.h"

#include <QPainter>

void MdiGraphChild::drawBalancerView(QPainter *painter, const ViewOptions &view,
                                     const GraphPalette &palette)
{
    legendShown = false;
    // The cell series exist only when the first record carried balancer data.
    if (!store().hasBalancerSeries()) {
        drawNoData(painter, m_layout.upperArea, 20);
        return;
    }
    if (view.statisticsView)
        drawStatisticsLegend(painter, palette);
    else
        drawCellLegend(painter, palette);

    const AxisRange cells = AxisRange::cellVoltage(
            { store().cellMinSeries().extent().lo, store().cellMaxSeries().extent().hi },
            firstRecord().cellType);
    painter->setFont(GraphStyle::axisFont());
    const QColor labels = palette.ink(GraphStyle::cellVoltage);
    drawValueLabels(painter, cells, m_layout.upperArea, LabelColumn{ true, 7, true, 6, 3 },
                    labels);
    upperPlot.setValueSpan(PlotArea::Primary, QwtInterval(cells.lo, cells.hi));
    upperPlot.drawValueUnit(painter, PlotArea::Primary, AxisUnit::volts(), labels);

    upperPlot.beginCurves(!drawingPage);
    if (view.statisticsView)
        drawStatisticsCurves(painter, upperPlot, palette, palette.curveWidth);
    else
        drawCellCurves(painter, view, palette, upperPlot);

    if (view.deltaMode != 0)
        drawSeries(painter, Series::CellSpread, upperPlot, palette);
    upperPlot.endCurves(painter);
}

void MdiGraphChild::drawCellLegend(QPainter *painter, const GraphPalette &palette)
{
    // The cells that have series, at most the 16 the rows can hold.
    const int cellCount = store().cellSeriesCount();
    const int y0 = GraphLayout::cellLegendTop(viewHeight(), cellCount);
    const int titleLeft = GraphLayout::legendLineLeft(viewWidth());

    painter->save();
    painter->setFont(GraphStyle::axisFont());
    painter->setPen(palette.text);
    painter->drawText(titleLeft, y0, tr("   Cels:"));
    legendRows[0] = y0 + 9;
    for (int c = 0; c < cellCount; ++c) {
        const int y = y0 + 18 * c;
        drawLegendRow(painter, y + 18, QPen(palette.ink(GraphStyle::cellColors[c]), selectedCells[c] ? 3 : 1),
                      QStringLiteral("%1").arg(c + 1, 2), palette);
        legendRows[c + 1] = y + 27;
    }
    const int y = y0 + 18 * cellCount;
    painter->drawText(titleLeft, y + 27, tr("Voltage:"));
    drawLegendRow(painter, y + 45, QPen(palette.ink(GraphStyle::cellSpread)),
                  QStringLiteral("Delta"), palette);
    painter->restore();
    legendShown = true;
}

void MdiGraphChild::drawStatisticsLegend(QPainter *painter, const GraphPalette &palette)
{
    const int y0 = GraphLayout::statisticsLegendTop(viewHeight());

    painter->save();
    painter->setFont(GraphStyle::axisFont());
    painter->setPen(palette.text);
    painter->drawText(GraphLayout::legendLineLeft(viewWidth()), y0, tr("Voltage:"));
    drawLegendRow(painter, y0 + 18, QPen(palette.ink(GraphStyle::cellMax)), QStringLiteral("Max"),
                  palette);
    drawLegendRow(painter, y0 + 36, QPen(palette.ink(GraphStyle::cellAvg)), QStringLiteral("Avg"),
                  palette);
    drawLegendRow(painter, y0 + 54, QPen(palette.ink(GraphStyle::cellMin)), QStringLiteral("Min"),
                  palette);
    drawLegendRow(painter, y0 + 72, QPen(palette.ink(GraphStyle::cellSpread)), QStringLiteral("Delta"),
                  palette);
    painter->restore();
}

void MdiGraphChild::drawLegendRow(QPainter *painter, int y, const QPen &line, const QString &text,
                                  const GraphPalette &palette)
{
    // The row's line, then its text next to it in the text colour, which the
    // legend's titles keep using.
    const int w = viewWidth();
    painter->setPen(line);
    painter->drawLine(GraphLayout::legendLineLeft(w), y, GraphLayout::legendLineRight(w), y);
    painter->setPen(palette.text);
    painter->drawText(GraphLayout::legendTextLeft(w), y + 4, text);
}

void MdiGraphChild::drawCellCurves(QPainter *painter, const ViewOptions &view,
                                   const GraphPalette &palette, PlotArea &area)
{
    const int selection = view.selectCellsMode;
    for (int c = 0; c < store().cellSeriesCount(); ++c) {
        const bool selected = selectedCells[c];
        if ((selection == 1 && !selected) || (selection == 2 && selected))
            continue;
        // Only the view of all cells singles the selected ones out by width.
        const int width = palette.curveWidth + (selection == 0 && selected ? 1 : 0);
        drawCurve(painter, curves->cells[c], store().cellVoltageSeries(c),
                  QPen(palette.ink(GraphStyle::cellColors[c]), width), area, PlotArea::Primary);
    }
}

void MdiGraphChild::drawStatisticsCurves(QPainter *painter, PlotArea &area,
                                         const GraphPalette &palette, int width)
{
    const struct {
        QwtPlotCurve &curve;
        const SampleSeries &values;
        const QColor &color;
    } statistics[] = { { curves->cellMax, store().cellMaxSeries(), GraphStyle::cellMax },
                       { curves->cellMin, store().cellMinSeries(), GraphStyle::cellMin },
                       { curves->cellAvg, store().cellAvgSeries(), GraphStyle::cellAvg } };
    for (const auto &curve : statistics)
        drawCurve(painter, curve.curve, curve.values, QPen(palette.ink(curve.color), width),
                  area, PlotArea::Primary);
}
