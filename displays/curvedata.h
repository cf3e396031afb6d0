#ifndef CURVEDATA_H
#define CURVEDATA_H

#include <QPointF>
#include <QVector>

#include <qwt_series_data.h>

class VoltageComparison;

// Pack voltage over time of one graph window. While the owner shows mean cell
// voltages, every voltage is divided by the pack's cell count.
class CurveData : public QwtArraySeriesData<QPointF>
{
public:
    CurveData(const QVector<QPointF> &points, int cellCount, const VoltageComparison *owner);

    size_t size() const override;
    QPointF sample(size_t i) const override;
    // Recomputed on every call, because the owner's one-cell view changes it.
    QRectF boundingRect() const override;
    void setRectOfInterest(const QRectF &rect) override;

private:
    int cellCount;
    const VoltageComparison *owner;
};

#endif // CURVEDATA_H
