#include "voltagecomparison.h"

#include "comparisonlayout.h"
#include "curvedata.h"
#include "graphpalette.h"
#include "graphstyle.h"
#include "viewstate.h"

#include <QPainter>
#include <QPalette>

// Axes, curves, grid, legend and cross-hair.

namespace {

// Qwt draws backbone and ticks in WindowText and the labels in Text.
QPalette scalePalette(const QColor &color)
{
    QPalette palette;
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    return palette;
}

} // namespace

void VoltageComparison::paintEvent(QPaintEvent *)
{
    // New samples are read once a frame, however many records came since.
    if (dataStale)
        readData();
    const bool black = !onPaper && viewState->options().blackBackground;
    const GraphPalette &palette = GraphPalette::forBackground(black);
    QPainter painter(this);
    painter.fillRect(contentsRect(), palette.background);
    if (dragging) {
        // Under everything drawn later.
        const QRect band = QRect(bandStart, bandEnd).normalized();
        painter.fillRect(band, GraphStyle::selectionFill);
        painter.setPen(GraphStyle::selectionOutline);
        painter.drawRect(band.adjusted(0, 0, -1, -1));
    }
    painter.setFont(GraphStyle::axisFont());
    placeMaps();
    drawAxes(&painter, palette);
    drawCurves(&painter, palette);

    // The grid goes over the curves, so that it stays readable where they crowd.
    grid.setPen(palette.gridPen());
    grid.setXDiv(xDiv);
    grid.setYDiv(yDiv);
    grid.draw(&painter, xMap, yMap, plotRect());

    drawLegend(&painter, palette);
    drawCrossHair(&painter, palette);
}

void VoltageComparison::drawAxes(QPainter *painter, const GraphPalette &palette)
{
    const QRect plot = plotRect();
    xScaleDraw.setLength(plot.width());
    xScaleDraw.move(plot.left(), plot.bottom() + 3);
    xScaleDraw.draw(painter, scalePalette(palette.text));

    yScaleDraw.move(plot.left() - 4, plot.top() - 1);
    yScaleDraw.setLength(plot.height());
    yScaleDraw.draw(painter, scalePalette(GraphStyle::voltage));
}

void VoltageComparison::drawCurves(QPainter *painter, const GraphPalette &palette)
{
    const QRect plot = plotRect();
    for (int i = 0; i < curveCount; ++i) {
        if ((selectionMode == '+' && !selected[i]) || (selectionMode == '-' && selected[i]))
            continue;
        // Only the full view picks curves out by width; the others pick by showing.
        const bool wide = selectionMode == 'S' && selected[i];
        curves[i].setPen(QPen(GraphStyle::cellColors[i], palette.curveWidth + (wide ? 1 : 0)));
        if (const auto *samples = dynamic_cast<const CurveData *>(curves[i].data()))
            decimators[i].draw(painter, curves[i], *samples, 0, xMap, yMap, plot);
    }
}

void VoltageComparison::drawLegend(QPainter *painter, const GraphPalette &palette)
{
    const QRect contents = contentsRect();
    const int width = contents.width();
    int y = ComparisonLayout::legendTop(contents.height(), curveCount);
    for (int i = 0; i < curveCount; ++i, y += ComparisonLayout::LegendSpacing) {
        painter->setPen(QPen(GraphStyle::cellColors[i], selected[i] ? 3 : 1));
        painter->drawLine(width - 34, y, width - 21, y);
        painter->setPen(palette.text);
        painter->drawText(QPoint(width - 18, y + 4), QStringLiteral("%1").arg(windowNumbers[i], 2));
    }
}

void VoltageComparison::drawCrossHair(QPainter *painter, const GraphPalette &palette)
{
    const QRect plot = plotRect();
    if (!plot.contains(markedPoint))
        return;
    painter->setPen(palette.grid);
    painter->drawLine(plot.left(), markedPoint.y(), plot.right(), markedPoint.y());
    painter->drawLine(markedPoint.x(), plot.top(), markedPoint.x(), plot.bottom());
}
