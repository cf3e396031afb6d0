#ifndef SERIESSAMPLES_H
#define SERIESSAMPLES_H

#include <QPointF>
#include <QRectF>

#include <qwt_series_data.h>

class SampleSeries;

// The first count samples of a series against time as the points a Qwt curve
// draws, read where the series hold them, each value divided by valueDivisor().
class SeriesSamples : public QwtSeriesData<QPointF>
{
public:
    SeriesSamples(const SampleSeries &time, const SampleSeries &values, int count);

    size_t size() const override;
    QPointF sample(size_t i) const override;
    // From the series' extremes, so it costs nothing however long they are.
    QRectF boundingRect() const override;

    // What every value is divided by before it is drawn; above 0.
    virtual double valueDivisor() const { return 1.0; }

    const SampleSeries &time() const { return m_time; }
    const SampleSeries &values() const { return m_values; }
    int count() const { return m_count; }

private:
    const SampleSeries &m_time;
    const SampleSeries &m_values;
    int m_count;
};

#endif // SERIESSAMPLES_H
