#include "curvedata.h"

#include "voltagecomparison.h"

CurveData::CurveData(const QVector<QPointF> &points, int cellCount,
                     const VoltageComparison *owner)
    : QwtArraySeriesData<QPointF>(points),
      cellCount(cellCount),
      owner(owner)
{
}

size_t CurveData::size() const
{
    return size_t(d_samples.size());
}

QPointF CurveData::sample(size_t i) const
{
    QPointF point = d_samples.at(int(i));
    // A pack of unknown cell count keeps its pack voltage.
    if (cellCount > 0 && owner->showsCellVoltage())
        point.setY(point.y() / cellCount);
    return point;
}

QRectF CurveData::boundingRect() const
{
    d_boundingRect = qwtBoundingRect(*this);
    return d_boundingRect;
}

void CurveData::setRectOfInterest(const QRectF &)
{
}
