#include "zelnorplotcurve.h"

#include <QPainter>

ZelnorPlotCurve::ZelnorPlotCurve(const QString &title)
    : QwtPlotCurve(title)
{
    setPaintAttribute(QwtPlotCurve::ClipPolygons, false);
}

void ZelnorPlotCurve::drawCurve(QPainter *painter, int style, const QwtScaleMap &xMap,
                                const QwtScaleMap &yMap, const QRectF &canvasRect, int from,
                                int to) const
{
    switch (style) {
    case Lines:
        if (testCurveAttribute(Fitted)) {
            // Fitting needs the whole curve.
            from = 0;
            to = int(dataSize()) - 1;
        }
        drawLines(painter, xMap, yMap, canvasRect, from, to);
        break;
    case Sticks:
        drawSticks(painter, xMap, yMap, canvasRect, from, to);
        break;
    case Steps:
        drawSteps(painter, xMap, yMap, canvasRect, from, to);
        break;
    case Dots:
        drawDots(painter, xMap, yMap, canvasRect, from, to);
        break;
    default:
        break;
    }
}

void ZelnorPlotCurve::drawLines(QPainter *painter, const QwtScaleMap &xMap,
                                const QwtScaleMap &yMap, const QRectF &canvasRect, int from,
                                int to) const
{
    painter->save();
    painter->setClipping(true);
    painter->setClipRect(canvasRect, Qt::IntersectClip);
    QwtPlotCurve::drawLines(painter, xMap, yMap, canvasRect, from, to);
    painter->restore();
}
