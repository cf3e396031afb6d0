#include "curvedecimator.h"

#include "sampleseries.h"
#include "seriessamples.h"

#include <QPainter>
#include <QPolygonF>
#include <QRect>

#include <qwt_painter.h>
#include <qwt_plot_curve.h>

#include <algorithm>
#include <cmath>

namespace {

// Columns beyond the clip whose samples still count: a wide pen reaches
// over the edge.
constexpr int EdgeMargin = 4;

// The pixel Qwt rounds a mapped coordinate to before it draws it.
double roundedPixel(double x)
{
    return x >= 0.0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

} // namespace

// The pixels of the samples of one series under one pair of maps.
class CurveDecimator::Columns
{
public:
    Columns(const SampleSeries &time, const SampleSeries &values, const QwtScaleMap &timeMap,
            const QwtScaleMap &valueMap, double valueDivisor, int left, int right, bool searchable)
        : time(time)
        , values(values)
        , timeMap(timeMap)
        , valueMap(valueMap)
        , valueDivisor(valueDivisor)
        , left(left - EdgeMargin)
        , right(right + EdgeMargin)
        , searchable(searchable)
    {
    }

    // The pixel column and the pixel row of sample i.
    double of(int i) const { return roundedPixel(timeMap.transform(time[i])); }
    double rowOf(int i) const { return roundedPixel(valueMap.transform(values[i] / valueDivisor)); }

    // Whether the nearest sample of another row than sample from, looking
    // from it by step up to sample bound, lies above it on the screen: the
    // polyline through the samples leaves (step 1) or reaches (step -1)
    // sample from that way. Without one within a few samples, or else.
    bool nextRowAbove(int from, int step, int bound, bool orElse) const
    {
        const double row = rowOf(from);
        for (int i = from + step, k = 0; i != bound + step && k < LookAround; i += step, ++k) {
            const double other = rowOf(i);
            if (other != row)
                return other < row;
        }
        return orElse;
    }

    // The first sample in begin .. end - 1 for which beyond holds, end if none;
    // it must hold from some sample on.
    template<typename Beyond>
    int first(int begin, int end, Beyond beyond) const
    {
        while (begin < end) {
            const int middle = begin + (end - begin) / 2;
            if (beyond(of(middle)))
                end = middle;
            else
                begin = middle + 1;
        }
        return begin;
    }

    // The first sample after begin in another column, end if none.
    int columnEnd(int begin, int end, int guess) const
    {
        const double column = of(begin);
        if (!searchable) {
            int next = begin + 1;
            while (next < end && of(next) == column)
                ++next;
            return next;
        }
        int lo = begin; // the last sample known to lie in the column
        int hi = end;   // the first known beyond it, or the end
        // A steadily sampled series has columns of about the same number of
        // samples: the end is looked for first where the last column's count
        // puts it, then in steps doubling from there, then by halving.
        for (int k = std::max(begin + guess - 1, begin + 1); k < end && k <= begin + guess + 1; ++k) {
            if (of(k) > column) {
                hi = k;
                break;
            }
            lo = k;
        }
        for (int step = std::max(guess, 1); hi == end && lo + step < end; step *= 2) {
            if (of(lo + step) > column)
                hi = lo + step;
            else
                lo += step;
        }
        while (hi - lo > 1) {
            const int middle = lo + (hi - lo) / 2;
            (of(middle) > column ? hi : lo) = middle;
        }
        return hi;
    }

    static constexpr int LookAround = 8;

    const SampleSeries &time;
    const SampleSeries &values;
    const QwtScaleMap &timeMap;
    const QwtScaleMap &valueMap;
    const double valueDivisor;
    const double left;
    const double right;
    // The columns never fall from one sample to the next.
    const bool searchable;
};

bool CurveDecimator::Key::operator==(const Key &other) const
{
    return time == other.time && timeGeneration == other.timeGeneration && values == other.values
            && valuesGeneration == other.valuesGeneration && from == other.from && t1 == other.t1
            && t2 == other.t2 && x1 == other.x1 && x2 == other.x2 && v1 == other.v1
            && v2 == other.v2 && y1 == other.y1 && y2 == other.y2
            && valueDivisor == other.valueDivisor && left == other.left
            && right == other.right && searchable == other.searchable;
}

bool CurveDecimator::reduces(int sampleCount, int columns)
{
    return columns > 0 && sampleCount >= MinSamplesPerColumn * columns;
}

void CurveDecimator::draw(QPainter *painter, QwtPlotCurve &curve, const SeriesSamples &samples,
                          int from, const QwtScaleMap &timeMap, const QwtScaleMap &valueMap,
                          const QRect &clip)
{
    const int to = samples.count() - 1;
    if (to < from)
        return;
    // Only on a device of whole pixels are the two polylines alike; a PDF
    // page keeps every sample.
    if (!QwtPainter::roundingAlignment(painter) || !reduces(to - from + 1, clip.width())) {
        curve.drawSeries(painter, timeMap, valueMap, clip, from, to);
        return;
    }
    reduce(samples.time(), samples.values(), from, to, timeMap, valueMap, clip.left(),
           clip.right(), samples.valueDivisor());

    // Each pixel once, as Qwt leaves out repeated points, drawn as one
    // polyline: lines that end inside it light no end pixels of their own.
    QPolygonF polyline;
    polyline.reserve(m_points.size());
    for (const QPointF &point : qAsConst(m_points)) {
        if (polyline.isEmpty() || polyline.last() != point)
            polyline << point;
    }
    painter->save();
    painter->setClipRect(clip, Qt::IntersectClip);
    painter->setPen(curve.pen());
    painter->drawPolyline(polyline);
    painter->restore();
}

const QVector<int> &CurveDecimator::reduce(const SampleSeries &time, const SampleSeries &values,
                                           int from, int to, const QwtScaleMap &timeMap,
                                           const QwtScaleMap &valueMap, int left, int right,
                                           double valueDivisor)
{
    const bool timeRises = (timeMap.p2() - timeMap.p1()) * (timeMap.s2() - timeMap.s1()) >= 0;
    const Key key{ &time,          time.generation(), &values,
                   values.generation(), from,         timeMap.s1(),
                   timeMap.s2(),   timeMap.p1(),      timeMap.p2(),
                   valueMap.s1(),  valueMap.s2(),     valueMap.p1(),
                   valueMap.p2(),  valueDivisor,        left,
                   right,          time.isNonDecreasing() && timeRises };
    const Columns columns(time, values, timeMap, valueMap, valueDivisor, left, right,
                          key.searchable);
    const bool unchanged = to == m_to && time.version() == m_timeVersion
            && values.version() == m_valuesVersion;
    if (!(key == m_key) || to < m_to || m_lastColumnSample < 0) {
        m_key = key;
        rebuild(columns, to);
    } else if (!unchanged && !m_pastRightEdge) {
        // Only the newest column can take the samples added since.
        m_samples.resize(m_lastColumnOffset);
        m_points.resize(m_lastColumnOffset);
        appendFrom(columns, m_lastColumnSample, to);
    }
    m_to = to;
    m_timeVersion = time.version();
    m_valuesVersion = values.version();
    return m_samples;
}

void CurveDecimator::rebuild(const Columns &columns, int to)
{
    m_samples.clear();
    m_points.clear();
    m_lastColumnSample = -1;
    m_lastColumnOffset = 0;
    m_pastRightEdge = false;
    const int from = m_key.from;
    int begin = from;
    if (columns.searchable) {
        // Of the samples left of the columns only the one next to them counts.
        begin = columns.first(from, to + 1, [&](double x) { return x >= columns.left; });
        if (begin > from)
            keep(columns, begin - 1);
    }
    appendFrom(columns, begin, to);
}

void CurveDecimator::appendFrom(const Columns &columns, int begin, int to)
{
    const int end = to + 1;
    const int stop = columns.searchable
            ? columns.first(begin, end, [&](double x) { return x > columns.right; })
            : end;
    const int columnCount = int(columns.right - columns.left) + 1;
    int guess = std::max(1, (stop - begin) / std::max(1, columnCount));
    for (int first = begin; first < stop;) {
        const int next = columns.columnEnd(first, stop, guess);
        guess = next - first;
        m_lastColumnSample = first;
        m_lastColumnOffset = m_samples.size();
        appendColumn(columns, first, next - 1);
        first = next;
    }
    // Of the samples right of the columns only the one next to them counts.
    if (stop < end) {
        keep(columns, stop);
        m_pastRightEdge = true;
    }
}

void CurveDecimator::appendColumn(const Columns &columns, int first, int last)
{
    // A column of a few samples keeps them all, as they came.
    if (last - first < MinSamplesPerColumn) {
        for (int i = first; i <= last; ++i)
            keep(columns, i);
        return;
    }
    // The extremes between the first and the last sample: with those two they
    // span the column, and a row they reach is reached inside the column.
    const SampleSeries::Extremes extremes = columns.values.extremes(first + 1, last);
    int top = extremes.highest;
    int bottom = extremes.lowest;
    if (columns.rowOf(top) > columns.rowOf(bottom))
        std::swap(top, bottom);
    const bool leavesUpwards = columns.nextRowAbove(first, 1, last, true);
    const bool arrivesFromAbove = columns.nextRowAbove(last, -1, first, false);
    keep(columns, first);
    keep(columns, leavesUpwards ? top : bottom);
    keep(columns, leavesUpwards ? bottom : top);
    // Once more to the first extreme where the last sample is reached from
    // its side.
    if (leavesUpwards == arrivesFromAbove)
        keep(columns, leavesUpwards ? top : bottom);
    keep(columns, last);
}

void CurveDecimator::keep(const Columns &columns, int sample)
{
    m_samples << sample;
    m_points << QPointF(columns.of(sample), columns.rowOf(sample));
}
