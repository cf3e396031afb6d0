#ifndef ZELNORPLOTCURVE_H
#define ZELNORPLOTCURVE_H

#include <qwt_plot_curve.h>

// A curve that the painter clips to its plot rectangle instead of Qwt's polygon
// clipping, so that the curves of a graph never spill over neighbouring areas.
class ZelnorPlotCurve : public QwtPlotCurve
{
public:
    explicit ZelnorPlotCurve(const QString &title = QString());

protected:
    void drawCurve(QPainter *painter, int style, const QwtScaleMap &xMap,
                   const QwtScaleMap &yMap, const QRectF &canvasRect, int from,
                   int to) const override;
    void drawLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                   const QRectF &canvasRect, int from, int to) const override;
};

#endif // ZELNORPLOTCURVE_H
