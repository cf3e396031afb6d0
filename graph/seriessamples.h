#ifndef SERIESSAMPLES_H
#define SERIESSAMPLES_H

#include <QPointF>
#include <QRectF>

#include <qwt_series_data.h>

class SampleSeries;

// The first count samples of a series against time as the points a Qwt curve
// draws, read where the series hold them.
class SeriesSamples : public QwtSeriesData<QPointF>
{
public:
    SeriesSamples(const SampleSeries &time, const SampleSeries &values, int count);

    size_t size() const override;
    QPointF sample(size_t i) const override;
    QRectF boundingRect() const override;

    const SampleSeries &time() const { return m_time; }
    const SampleSeries &values() const { return m_values; }
    int count() const { return m_count; }

private:
    const SampleSeries &m_time;
    const SampleSeries &m_values;
    int m_count;
};

#endif // SERIESSAMPLES_H
