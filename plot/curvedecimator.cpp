#include "curvedecimator.h"

#include "sampleseries.h"
#include "seriessamples.h"

#include <QPainter>
#include <QRect>

#include <qwt_painter.h>
#include <qwt_plot_curve.h>

#include <algorithm>
#include <cmath>
#include <optional>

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
            && valuesGeneration == other.valuesGeneration && from == other.from && v1 == other.v1
            && v2 == other.v2 && y1 == other.y1 && y2 == other.y2
            && valueDivisor == other.valueDivisor && left == other.left && right == other.right
            && searchable == other.searchable;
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
    const QPen pen = curve.pen();
    // A pen of no width draws as thin as one of a pixel.
    const double width = std::max(1.0, pen.widthF());
    if (width != m_outlineWidth || pen.capStyle() != m_outlineCap)
        outline(width, pen.capStyle());

    painter->save();
    painter->setClipRect(clip, Qt::IntersectClip);
    painter->setPen(Qt::NoPen);
    painter->setBrush(pen.brush());
    if (width <= 1) {
        painter->drawRects(m_pixelSpans);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        for (const QPolygonF &step : qAsConst(m_thinSteps))
            painter->drawPolyline(step);
    } else {
        painter->drawRects(m_spans);
        // A step ends in a stub inside a span, which the pen's caps would
        // carry beyond it.
        QPen stepPen = pen;
        stepPen.setCapStyle(Qt::FlatCap);
        painter->setPen(stepPen);
        painter->setBrush(Qt::NoBrush);
        for (const QPainterPath &steps : qAsConst(m_steps))
            painter->drawPath(steps);
    }
    painter->restore();
}

const QVector<int> &CurveDecimator::reduce(const SampleSeries &time, const SampleSeries &values,
                                           int from, int to, const QwtScaleMap &timeMap,
                                           const QwtScaleMap &valueMap, int left, int right,
                                           double valueDivisor)
{
    const bool timeRises = (timeMap.p2() - timeMap.p1()) * (timeMap.s2() - timeMap.s1()) >= 0;
    const Key key{ &time,           time.generation(), &values,       values.generation(),
                   from,            valueMap.s1(),     valueMap.s2(), valueMap.p1(),
                   valueMap.p2(),   valueDivisor,      left,          right,
                   time.isNonDecreasing() && timeRises };
    const double timeMapNow[4] = { timeMap.s1(), timeMap.s2(), timeMap.p1(), timeMap.p2() };
    const bool sameTimeMap = std::equal(timeMapNow, timeMapNow + 4, m_timeMap);
    const bool valuesCurrent = values.version() == m_valuesVersion;
    const bool sameKey = key == m_key && to >= m_to;
    if (sameKey && sameTimeMap && to == m_to && time.version() == m_timeVersion && valuesCurrent)
        return m_reduction.samples;

    Reduction kept;
    std::swap(kept, m_reduction);
    if (!sameKey)
        kept = Reduction();
    m_key = key;
    const Columns columns(time, values, timeMap, valueMap, valueDivisor, left, right,
                          key.searchable);
    reduceColumns(columns, to, kept, m_to, valuesCurrent);
    m_outlineWidth = -1;
    std::copy(timeMapNow, timeMapNow + 4, m_timeMap);
    m_to = to;
    m_timeVersion = time.version();
    m_valuesVersion = values.version();
    return m_reduction.samples;
}

void CurveDecimator::reduceColumns(const Columns &columns, int to, const Reduction &kept,
                                   int keptTo, bool keptValuesCurrent)
{
    const int from = m_key.from;
    const int end = to + 1;
    m_reduction.samples.reserve(kept.samples.size() + 8);
    m_reduction.points.reserve(kept.points.size() + 8);
    m_reduction.columns.reserve(kept.columns.size() + 2);
    int begin = from;
    if (columns.searchable) {
        // Of the samples left of the columns only the one next to them counts.
        begin = columns.first(from, end, [&](double x) { return x >= columns.left; });
        if (begin > from)
            keep(columns, begin - 1);
    }
    const int stop = columns.searchable
            ? columns.first(begin, end, [&](double x) { return x > columns.right; })
            : end;

    const int columnCount = int(columns.right - columns.left) + 1;
    int guess = std::max(1, (stop - begin) / std::max(1, columnCount));
    int previous = 0;
    for (int first = begin; first < stop;) {
        const double pixel = columns.of(first);
        // The column of this pixel the last time: in time order the columns
        // follow the pixels, else they are matched by their first sample.
        const auto beforeThis = [&](const Column &c) {
            return columns.searchable ? c.pixel < pixel : c.first < first;
        };
        while (previous < kept.columns.size() && beforeThis(kept.columns[previous]))
            ++previous;
        const Column *before = nullptr;
        if (previous < kept.columns.size()) {
            const Column &candidate = kept.columns[previous];
            if (columns.searchable ? candidate.pixel == pixel : candidate.first == first)
                before = &candidate;
        }
        if (before)
            guess = std::max(1, before->last - first + 1);
        const int next = columns.columnEnd(first, stop, guess);
        guess = next - first;
        Column column{ first, next - 1, pixel, m_reduction.samples.size(), 0 };
        // Only the newest sample of a series is ever revised.
        if (before && before->first == first && before->last == column.last
                && (before->last < keptTo || keptValuesCurrent)) {
            for (int i = before->offset; i < before->offset + before->count; ++i) {
                m_reduction.samples << kept.samples[i];
                m_reduction.points << kept.points[i];
            }
            column.lowest = before->lowest;
            column.highest = before->highest;
            column.leavesUpwards = before->leavesUpwards;
            column.arrivesFromAbove = before->arrivesFromAbove;
        } else {
            if (column.last - column.first >= MinSamplesPerColumn) {
                const SampleSeries::Extremes interior =
                        columns.values.extremes(column.first + 1, column.last);
                column.lowest = interior.lowest;
                column.highest = interior.highest;
            }
            appendColumn(columns, column, before, keptValuesCurrent ? end : keptTo);
        }
        column.count = m_reduction.samples.size() - column.offset;
        m_reduction.columns << column;
        first = next;
    }
    // Of the samples right of the columns only the one next to them counts.
    if (stop < end)
        keep(columns, stop);
}

void CurveDecimator::appendColumn(const Columns &columns, Column &column, const Column *before,
                                  int revisedFrom)
{
    const int first = column.first;
    const int last = column.last;
    // A column of a few samples keeps them all, as they came.
    if (last - first < MinSamplesPerColumn) {
        for (int i = first; i <= last; ++i)
            keep(columns, column, i);
        return;
    }
    // The extremes between the first and the last sample: with those two they
    // span the column, and a row they reach is reached inside the column.
    int top = column.highest;
    int bottom = column.lowest;
    if (columns.rowOf(top) > columns.rowOf(bottom))
        std::swap(top, bottom);
    // Where the polyline leaves the first sample and reaches the last one is
    // read off the few samples next to them; a column that kept one of its
    // edges (as most do while a live run's time axis grows) keeps that.
    const bool reduced = before && before->lowest >= 0;
    const int ahead = std::min(last, first + Columns::LookAround);
    const int behind = std::max(first, last - Columns::LookAround);
    column.leavesUpwards = reduced && before->first == first && ahead < revisedFrom
                    && std::min(before->last, first + Columns::LookAround) == ahead
            ? before->leavesUpwards
            : columns.nextRowAbove(first, 1, last, true);
    column.arrivesFromAbove = reduced && before->last == last && last < revisedFrom
                    && std::max(before->first, last - Columns::LookAround) == behind
            ? before->arrivesFromAbove
            : columns.nextRowAbove(last, -1, first, false);
    const bool leavesUpwards = column.leavesUpwards;
    keep(columns, column, first);
    keep(columns, column, leavesUpwards ? top : bottom);
    keep(columns, column, leavesUpwards ? bottom : top);
    // Once more to the first extreme where the last sample is reached from
    // its side.
    if (leavesUpwards == column.arrivesFromAbove)
        keep(columns, column, leavesUpwards ? top : bottom);
    keep(columns, column, last);
}

void CurveDecimator::keep(const Columns &columns, int sample)
{
    m_reduction.samples << sample;
    m_reduction.points << QPointF(columns.of(sample), columns.rowOf(sample));
}

void CurveDecimator::keep(const Columns &columns, const Column &column, int sample)
{
    m_reduction.samples << sample;
    m_reduction.points << QPointF(column.pixel, columns.rowOf(sample));
}

void CurveDecimator::outline(double penWidth, Qt::PenCapStyle cap)
{
    m_outlineWidth = penWidth;
    m_outlineCap = cap;
    m_pixelSpans.clear();
    m_thinSteps.clear();
    m_spans.clear();
    m_steps.clear();
    const QVector<QPointF> &points = m_reduction.points;

    // The polyline being stroked; each pixel once, as Qwt leaves out repeated
    // points.
    QPolygonF piece;
    const auto add = [&piece](const QPointF &point) {
        if (piece.isEmpty() || piece.last() != point)
            piece << point;
    };
    const bool thin = penWidth <= 1;
    QVector<QPolygonF> pieces;
    const auto endPiece = [&] {
        if (piece.size() > 1)
            pieces << piece;
        piece.clear();
    };
    // The row next to the one of points[at] towards the first other row
    // that points[at + step] on lie in, up to points[bound].
    const auto stub = [&points](int at, int step, int bound) {
        const double row = points[at].y();
        for (int i = at + step; i != bound + step; i += step) {
            if (points[i].y() != row)
                return QPointF(points[at].x(), row + (points[i].y() > row ? 1 : -1));
        }
        return points[at];
    };

    // The last column drawn as a span, while the steps have not left it.
    struct Span
    {
        double pixel;
        double top;
        double bottom;
        double lastRow;
    };
    std::optional<Span> previous;
    int next = 0;
    for (const Column &column : qAsConst(m_reduction.columns)) {
        for (; next < column.offset; ++next) {
            add(points[next]);
            previous.reset();
        }
        const int first = column.offset;
        const int last = column.offset + column.count - 1;
        next = last + 1;
        double top = points[first].y();
        double bottom = top;
        for (int i = first + 1; i <= last; ++i) {
            top = std::min(top, points[i].y());
            bottom = std::max(bottom, points[i].y());
        }
        if (column.lowest < 0 || top == bottom) {
            for (int i = first; i <= last; ++i)
                add(points[i]);
            previous.reset();
            continue;
        }
        // A step between neighbouring spans, with the pen's reach beyond its
        // rows, that stays within both lights only what they light.
        // A thin pen's step lights the rows between its ends and, where the
        // curve turns back at an end, the row beyond it.
        const double reach = thin ? 1 : penWidth / 2;
        const double firstRow = points[first].y();
        const bool inside = previous && column.pixel - previous->pixel == 1
                && std::min(previous->lastRow, firstRow) - reach >= std::max(previous->top, top)
                && std::max(previous->lastRow, firstRow) + reach <= std::min(previous->bottom, bottom);
        if (inside) {
            piece.clear();
        } else {
            add(points[first]);
            add(stub(first, 1, last));
        }
        endPiece();
        add(stub(last, -1, first));
        add(points[last]);
        if (thin)
            m_pixelSpans << QRect(int(column.pixel), int(top), 1, int(bottom - top) + 1);
        else
            m_spans << QRectF(column.pixel - reach, top, penWidth, bottom - top);
        previous = Span{ column.pixel, top, bottom, points[last].y() };
    }
    for (; next < points.size(); ++next)
        add(points[next]);
    endPiece();

    // A thin pen strokes the steps as the polyline would, with its own caps,
    // which reach no farther than the pixel a step ends in.
    if (thin) {
        m_thinSteps = pieces;
        return;
    }
    // The steps are stroked without caps; the ends of the curve get the
    // pen's, as far beyond them as a square cap reaches.
    if (cap == Qt::SquareCap && !pieces.isEmpty()) {
        const auto extend = [penWidth](QPointF &end, const QPointF &from) {
            const QLineF line(from, end);
            end = line.pointAt(1 + penWidth / 2 / line.length());
        };
        if (pieces.first().first() == points.first())
            extend(pieces.first()[0], pieces.first()[1]);
        QPolygonF &lastPiece = pieces.last();
        if (lastPiece.last() == points.last())
            extend(lastPiece.last(), lastPiece[lastPiece.size() - 2]);
    }
    constexpr int StepsPerPath = 16;
    for (int i = 0; i < pieces.size(); ++i) {
        if (i % StepsPerPath == 0)
            m_steps << QPainterPath();
        m_steps.last().addPolygon(pieces[i]);
    }
}
