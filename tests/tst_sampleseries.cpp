// The growing series of a graph window: values kept across chunks, and the
// extremes of the whole series and of any stretch from its block summary.
#include "chunkedarray.h"
#include "sampleseries.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

namespace {

// A series of n samples with runs that rise, fall and repeat, so that the
// extremes fall on block edges, inside blocks and on equal values.
SampleSeries wavySeries(int n, QVector<double> *values)
{
    QRandomGenerator random(5);
    SampleSeries series;
    double value = 0;
    for (int i = 0; i < n; ++i) {
        switch (random.bounded(4)) {
        case 0: value += random.bounded(10); break;
        case 1: value -= random.bounded(10); break;
        case 2: break; // repeats
        default: value = random.bounded(50) - 25; break;
        }
        series.append(value);
        *values << value;
    }
    return series;
}

} // namespace

class TstSampleSeries : public QObject
{
    Q_OBJECT

private slots:
    void chunkedArrayKeepsItsElements();
    void extentOfEveryStretch();
    void extremesAreTheFirstOfEqualOnes();
    void emptyStretches();
    void revisedNewestSample();
    void generationsAndVersions();
    void nonDecreasing();
};

void TstSampleSeries::chunkedArrayKeepsItsElements()
{
    ChunkedArray<int, 3> array; // chunks of 8
    for (int i = 0; i < 30; ++i)
        array.append(i * i);
    QCOMPARE(array.size(), 30);
    for (int i = 0; i < 30; ++i)
        QCOMPARE(array[i], i * i);
    QCOMPARE(QVector<int>(array.begin(), array.end()).last(), 29 * 29);
    // Side by side up to the end of a chunk, or of the array.
    QCOMPARE(array.contiguousFrom(5), 3);
    QCOMPARE(array.contiguousFrom(24), 6);

    // Taking elements off across a chunk's edge and adding them again.
    while (array.size() > 15)
        array.removeLast();
    QCOMPARE(array.last(), 14 * 14);
    array.append(-1);
    array.append(-2);
    QCOMPARE(array[15], -1);
    QCOMPARE(array[16], -2);
    QCOMPARE(array.first(), 0);

    array.clear();
    QVERIFY(array.isEmpty());
    QCOMPARE(array.begin(), array.end());
}

void TstSampleSeries::extentOfEveryStretch()
{
    const int n = 5 * SampleSeries::BlockSize + 17;
    QVector<double> values;
    const SampleSeries series = wavySeries(n, &values);
    QCOMPARE(series.size(), n);

    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    QCOMPARE(series.extent().lo, *lowest);
    QCOMPARE(series.extent().hi, *highest);

    // Stretches that start and end inside blocks, on their edges, span one or many.
    for (int begin = 0; begin < n; begin += 7) {
        for (int end = begin + 1; end <= n; end += 11) {
            const auto expected = std::minmax_element(values.begin() + begin, values.begin() + end);
            const AxisRange extent = series.extent(begin, end);
            QCOMPARE(extent.lo, *expected.first);
            QCOMPARE(extent.hi, *expected.second);
        }
    }
}

void TstSampleSeries::extremesAreTheFirstOfEqualOnes()
{
    // Equal extremes in two blocks and inside one: the earliest counts.
    SampleSeries series;
    for (int i = 0; i < 300 + SampleSeries::BlockSize; ++i)
        series.append(i == 10 || i == 70 || i == 200 ? -5.0 : i == 11 || i == 150 ? 9.0 : 1.0);
    const SampleSeries::Extremes all = series.extremes(0, series.size());
    QCOMPARE(all.lowest, 10);
    QCOMPARE(all.highest, 11);
    const SampleSeries::Extremes later = series.extremes(12, series.size());
    QCOMPARE(later.lowest, 70);
    QCOMPARE(later.highest, 150);
    const SampleSeries::Extremes flat = series.extremes(71, 149);
    QCOMPARE(flat.lowest, 71);
    QCOMPARE(flat.highest, 71);
}

void TstSampleSeries::emptyStretches()
{
    const SampleSeries empty;
    QCOMPARE(empty.extent().lo, 0.0);
    QCOMPARE(empty.extent().hi, 0.0);

    SampleSeries series;
    for (double value : { 5.0, -1.0, 7.0, 3.0, 2.0, 9.0, 4.0 })
        series.append(value);
    QCOMPARE(series.extent(2, 5).lo, 2.0);
    QCOMPARE(series.extent(2, 5).hi, 7.0);
    QCOMPARE(series.extent(7, 7).lo, 0.0);
    QCOMPARE(series.extent(7, 7).hi, 0.0);
}

void TstSampleSeries::revisedNewestSample()
{
    // The newest sample was the largest and is revised down, then up again,
    // first alone in its block, then at the end of a full one.
    for (const int n : { SampleSeries::BlockSize + 1, 2 * SampleSeries::BlockSize }) {
        SampleSeries series;
        for (int i = 0; i < n - 1; ++i)
            series.append(i % 7);
        series.append(100);
        QCOMPARE(series.extent().hi, 100.0);
        series.setLast(3);
        QCOMPARE(series.last(), 3.0);
        QCOMPARE(series.extent().hi, 6.0);
        // The newest block's own extremes, without the revised value.
        double newestBlockHighest = 3;
        for (int i = (n - 1) / SampleSeries::BlockSize * SampleSeries::BlockSize; i < n - 1; ++i)
            newestBlockHighest = std::max(newestBlockHighest, double(i % 7));
        QCOMPARE(series.extent((n - 1) / SampleSeries::BlockSize * SampleSeries::BlockSize, n).hi,
                 newestBlockHighest);
        series.setLast(-2);
        QCOMPARE(series.extent().lo, -2.0);
        QCOMPARE(series.extremes(0, n).lowest, n - 1);
    }
}

void TstSampleSeries::generationsAndVersions()
{
    SampleSeries series;
    const SampleSeries other;
    QVERIFY(series.generation() != other.generation());

    const quint64 generation = series.generation();
    const quint64 version = series.version();
    series.append(1);
    QVERIFY(series.version() != version);
    const quint64 appended = series.version();
    series.setLast(2);
    QVERIFY(series.version() != appended);
    QCOMPARE(series.generation(), generation);

    series.clear();
    QVERIFY(series.isEmpty());
    QVERIFY(series.generation() != generation);
    QVERIFY(series.generation() != other.generation());
}

void TstSampleSeries::nonDecreasing()
{
    SampleSeries series;
    for (double t : { 0.0, 5.0, 5.0, 10.0 })
        series.append(t);
    QVERIFY(series.isNonDecreasing());
    series.append(9);
    QVERIFY(!series.isNonDecreasing());

    SampleSeries revised;
    revised.append(4);
    revised.append(6);
    revised.setLast(3);
    QVERIFY(!revised.isNonDecreasing());
}

QTEST_GUILESS_MAIN(TstSampleSeries)
#include "tst_sampleseries.moc"
