#ifndef CURVEDECIMATOR_H
#define CURVEDECIMATOR_H

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QVector>

#include <qwt_scale_map.h>

#include "sampleseries.h"

class QPainter;
class QwtPlotCurve;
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
// A polyline through a column's tall zigzag would cost Qt a line for every
// up and down, and a wide pen an outline of each, so a column of many samples
// is drawn as what its ups and downs light: a span of the pen's width from its
// top to its bottom row, filled (for a thin pen a rectangle of whole pixels).
// The steps to its neighbours are stroked with the pen, each from a pixel
// short of its first sample to a pixel short of its last, so that the corner
// at either end is the one the polyline has. A step that stays inside the
// spans at both of its ends by the pen's reach lights nothing of its own and
// is left out; a thin pen reaches a pixel beyond a step's end, which Qt
// lights where the curve turns back there. Columns of a few
// samples are stroked through their samples. The spans and steps are kept
// with the reduction, and drawn again while it and the pen stay. A wide pen's
// steps are stroked a few columns at a time: Qt fills a stroke's outline row
// by row, at a cost that grows with the square of the edges crossing a row,
// and the steps of a noisy band all cross the same rows. Their outlines turn
// the same way, so the pieces light what the whole would.
//
// This lights the pixels of one polyline through every sample. Qwt draws a
// series in pieces of seven points instead, each with the pen's caps, so some
// end pixels of a long curve differ from what Qwt drew; each of them lies next
// to a pixel that both light.
//
// The samples chosen are kept for the next paint of the same curve: the same
// series, samples and maps reuse them. Under a new time map (the time axis of
// a live run grows with every sample) or with new samples, a column whose
// samples are still the same keeps what it chose, and only the others are
// chosen anew: the last one, and those whose edges moved. A column chosen
// anew takes its extremes from the series' pyramid of block summaries, at a
// cost that grows with the logarithm of its samples, so that a paint after a
// new record costs about the same at any length of the run. A new value map
// or plot width (a zoom, a resize), or a new run or file, chooses anew.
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
    // What a reduction was made of, but for the time map and the newest
    // sample: another key chooses every column anew.
    struct Key
    {
        const SampleSeries *time = nullptr;
        quint64 timeGeneration = 0;
        const SampleSeries *values = nullptr;
        quint64 valuesGeneration = 0;
        int from = 0;
        double v1 = 0, v2 = 0, y1 = 0, y2 = 0; // value map
        double valueDivisor = 1.0;
        int left = 0;
        int right = 0;
        // Samples in time order can be searched for the columns' edges.
        bool searchable = false;

        bool operator==(const Key &other) const;
    };

    // One pixel column: its samples, the extremes between its first and its
    // last one, and where its points stand in the lists.
    struct Column
    {
        int first;
        int last;
        double pixel;
        int offset;
        int count;
        int lowest = -1;
        int highest = -1;
        // How the polyline leaves the first sample and reaches the last one.
        bool leavesUpwards = true;
        bool arrivesFromAbove = false;
    };

    // The samples chosen and their pixels, as Qwt rounds them; the columns'
    // points one after another, with a sample left and right of the columns
    // where there are any.
    struct Reduction
    {
        QVector<int> samples;
        QVector<QPointF> points;
        QVector<Column> columns;
    };

    class Columns;

    // Chooses the samples of every column, taking over those of the columns
    // kept from before that still hold the same samples.
    void reduceColumns(const Columns &columns, int to, const Reduction &kept, int keptTo,
                       bool keptValuesCurrent);
    // Chooses the samples of a column anew, taking over from the column that
    // had about the same samples what they still decide; samples from
    // revisedFrom on may have changed since.
    void appendColumn(const Columns &columns, Column &column, const Column *before,
                      int revisedFrom);
    void keep(const Columns &columns, int sample);
    // A sample of the column, drawn at its pixel column.
    void keep(const Columns &columns, const Column &column, int sample);
    // The spans and steps of the reduction for a pen of the width and cap.
    void outline(double penWidth, Qt::PenCapStyle cap);

    Key m_key;
    double m_timeMap[4] = {}; // s1, s2, p1, p2
    quint64 m_timeVersion = 0;
    quint64 m_valuesVersion = 0;
    int m_to = -1;
    Reduction m_reduction;
    // What the reduction draws, for a pen of m_outlineWidth and m_outlineCap,
    // none for a width below 0: a thin pen's spans and steps, or a wide one's.
    QVector<QRect> m_pixelSpans;
    QVector<QPolygonF> m_thinSteps;
    QVector<QRectF> m_spans;
    QVector<QPainterPath> m_steps;
    double m_outlineWidth = -1;
    Qt::PenCapStyle m_outlineCap = Qt::SquareCap;
};

#endif // CURVEDECIMATOR_H
