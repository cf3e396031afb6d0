#include "voltagecomparison.h"

#include "axisunit.h"
#include "comparisonlayout.h"
#include "curvedata.h"
#include "graphpalette.h"
#include "graphstyle.h"
#include "viewstate.h"

#include <QPainter>

// The plot with its curves, the legend and the cross-hair.

void VoltageComparison::paintEvent(QPaintEvent *)
{
    // New samples are read once a frame, however many records came since.
    if (dataStale)
        readData();
    const bool black = !onPaper && viewState->options().blackBackground;
    const GraphPalette &palette = GraphPalette::forBackground(black);
    QPainter painter(this);
    painter.fillRect(contentsRect(), palette.background);
    // Under everything drawn later.
    m_plot.drawDragBox(&painter);
    painter.setFont(GraphStyle::axisFont());
    m_plot.setRect(plotRect());
    // With no sample to show, the axes stay empty.
    if (!hasExtent())
        m_plot.clearDivisions();
    m_plot.drawTimeAxis(&painter, palette.text, palette.text);
    const QColor voltage = palette.ink(GraphStyle::voltage);
    m_plot.drawValueAxis(&painter, PlotArea::Primary, voltage, voltage);
    m_plot.drawValueUnit(&painter, PlotArea::Primary, AxisUnit::volts(), voltage);
    drawCurves(&painter, palette);
    // The grid goes over the curves, so that it stays readable where they crowd.
    m_plot.drawGrid(&painter, palette.gridPen());
    drawLegend(&painter, palette);
    m_plot.drawCrossHair(&painter, markedPoint, palette.crossHair);
}

void VoltageComparison::drawCurves(QPainter *painter, const GraphPalette &palette)
{
    for (int i = 0; i < curveCount; ++i) {
        if ((selectionMode == '+' && !selected[i]) || (selectionMode == '-' && selected[i]))
            continue;
        // Only the full view picks curves out by width; the others pick by showing.
        const bool wide = selectionMode == 'S' && selected[i];
        curves[i].setPen(palette.curvePen(palette.ink(GraphStyle::cellColors[i]), wide));
        if (const auto *samples = dynamic_cast<const CurveData *>(curves[i].data()))
            m_plot.drawCurve(painter, curves[i], *samples, PlotArea::Primary);
    }
}

void VoltageComparison::drawLegend(QPainter *painter, const GraphPalette &palette)
{
    const QRect contents = contentsRect();
    const int width = contents.width();
    int y = ComparisonLayout::legendTop(contents.height(), curveCount);
    for (int i = 0; i < curveCount; ++i, y += ComparisonLayout::LegendSpacing) {
        painter->setPen(QPen(palette.ink(GraphStyle::cellColors[i]), selected[i] ? 3 : 1));
        painter->drawLine(width - 34, y, width - 21, y);
        painter->setPen(palette.text);
        painter->drawText(QPoint(width - 18, y + 4), QStringLiteral("%1").arg(windowNumbers[i], 2));
    }
}
