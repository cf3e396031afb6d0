#include "seriessamples.h"

#include "sampleseries.h"

SeriesSamples::SeriesSamples(const SampleSeries &time, const SampleSeries &values, int count)
    : m_time(time)
    , m_values(values)
    , m_count(count)
{
}

size_t SeriesSamples::size() const
{
    return size_t(m_count);
}

QPointF SeriesSamples::sample(size_t i) const
{
    return QPointF(m_time[int(i)], m_values[int(i)] / valueDivisor());
}

QRectF SeriesSamples::boundingRect() const
{
    // Qwt's mark of a series without points.
    if (m_count <= 0)
        return QRectF(0.0, 0.0, -1.0, -1.0);
    const ValueRange x = m_time.extent(0, m_count);
    const ValueRange y = m_values.extent(0, m_count);
    const double divisor = valueDivisor();
    return QRectF(x.lo, y.lo / divisor, x.hi - x.lo, y.hi / divisor - y.lo / divisor);
}
