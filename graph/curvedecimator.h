#ifndef CURVEDECIMATOR_H
#define CURVEDECIMATOR_H

#include <QPointF>
#include <QVector>

#include <qwt_scale_map.h>

class QPainter;
class QRect;
class QwtPlotCurve;
class SampleSeries;
class SeriesSamples;

// Draws a long series as a curve of a few points per pixel column.
//
// A polyline through thousands of samples per pixel column lights the same
// pixels as one through the first and the last sample of each column and the
// highest and lowest sample between them: within a column the polyline only
// moves up and down between its top and its bottom, and the steps from one
// column to the next are the same. Qt lights a line's end pixel by the way the
// polyline goes on from it, so the extremes are visited in the order that
// leaves the first sample and reaches the last one from the same side as the
// samples in between do. A series with at least MinSamplesPerColumn samples
// per column is drawn that way, a shorter one sample by sample as before.
//
// The reduced points are drawn as one polyline, which lights the pixels of one
// polyline through every sample. Qwt draws a series in pieces of seven points
// instead, each with the pen's caps, so some end pixels of a long curve differ
// from what Qwt drew; each of them lies next to a pixel that both light.
//
// The samples chosen are kept for the next paint of the same curve: the same
// series, samples and maps reuse them, samples added since redo only the last
// column, and anything else (a zoom, a resize, a new file) chooses anew.
class CurveDecimator
{
public:
    static constexpr int MinSamplesPerColumn = 4;

    // True when sampleCount samples in columns pixel columns are drawn reduced.
    static bool reduces(int sampleCount, int columns);

    // Draws samples from .. samples.count() - 1 with the curve, whose data
    // they are, clipped to the pixel columns of clip.
    void draw(QPainter *painter, QwtPlotCurve &curve, const SeriesSamples &samples, int from,
              const QwtScaleMap &timeMap, const QwtScaleMap &valueMap, const QRect &clip);

    // The indexes of the samples from .. to that a polyline into pixel columns
    // left .. right of the maps needs: of each column its first and last
    // sample and the extremes between them, and of the samples outside the
    // columns only the two next to them. The values are drawn divided by
    // valueDivisor.
    const QVector<int> &reduce(const SampleSeries &time, const SampleSeries &values, int from,
                               int to, const QwtScaleMap &timeMap, const QwtScaleMap &valueMap,
                               int left, int right, double valueDivisor = 1.0);

private:
    // What a reduction was made of; another key chooses anew.
    struct Key
    {
        const SampleSeries *time = nullptr;
        quint64 timeGeneration = 0;
        const SampleSeries *values = nullptr;
        quint64 valuesGeneration = 0;
        int from = 0;
        double t1 = 0, t2 = 0, x1 = 0, x2 = 0; // time map
        double v1 = 0, v2 = 0, y1 = 0, y2 = 0; // value map
        double valueDivisor = 1.0;
        int left = 0;
        int right = 0;
        // Samples in time order can be searched for the columns' edges.
        bool searchable = false;

        bool operator==(const Key &other) const;
    };

    class Columns;

    void rebuild(const Columns &columns, int to);
    // Appends the samples of the columns from sample begin on; in a searchable
    // series only up to the right edge, and then the sample after it.
    void appendFrom(const Columns &columns, int begin, int to);
    void appendColumn(const Columns &columns, int first, int last);
    void keep(const Columns &columns, int sample);

    Key m_key;
    quint64 m_timeVersion = 0;
    quint64 m_valuesVersion = 0;
    int m_to = -1;
    QVector<int> m_samples;
    // The pixel of each sample kept, as Qwt rounds it.
    QVector<QPointF> m_points;
    // Where the newest column starts, in the series and in m_samples; new
    // samples may still fall into it. -1 while no column holds a sample.
    int m_lastColumnSample = -1;
    int m_lastColumnOffset = 0;
    // The sample after the right edge has been taken: later samples lie beyond it.
    bool m_pastRightEdge = false;
};

#endif // CURVEDECIMATOR_H
