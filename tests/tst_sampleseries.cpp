// The growing series of a run: values kept across chunks, and the
// extremes of the whole series and of any stretch from its block summary.
#include "chunkedarray.h"
#include "sampleseries.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <numeric>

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

// The index of the first smallest and of the first largest of values begin .. end - 1.
SampleSeries::Extremes scannedExtremes(const QVector<double> &values, int begin, int end)
{
    const auto lowest = std::min_element(values.begin() + begin, values.begin() + end);
    const auto highest = std::max_element(values.begin() + begin, values.begin() + end);
    return { int(lowest - values.begin()), int(highest - values.begin()) };
}

} // namespace

class TstSampleSeries : public QObject
{
    Q_OBJECT

private slots:
    void chunkedArrayKeepsItsElements();
    void chunkedArrayAppendsRuns();
    void chunkedArrayCopiesGrowApart_data();
    void chunkedArrayCopiesGrowApart();
    void runsAppendAsSingleSamples_data();
    void runsAppendAsSingleSamples();
    void extentOfEveryStretch();
    void extremesAreTheFirstOfEqualOnes();
    void extremesOfLongStretchesAsScanned_data();
    void extremesOfLongStretchesAsScanned();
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

void TstSampleSeries::chunkedArrayAppendsRuns()
{
    ChunkedArray<int, 3> array; // chunks of 8
    QVector<int> expected;
    int next = 0;
    // Runs that fill the growing first chunk, end on a chunk's edge, span chunks.
    for (const int length : { 3, 0, 5, 20, 1, 11 }) {
        QVector<int> run;
        for (int i = 0; i < length; ++i)
            run << next++;
        array.append(run.constData(), run.size());
        expected << run;
        QCOMPARE(array.size(), expected.size());
    }
    QCOMPARE(QVector<int>(array.begin(), array.end()), expected);
    QCOMPARE(array.contiguousFrom(8), 8);
    QCOMPARE(array.contiguousFrom(37), 3);
    array.append(-1);
    QCOMPARE(array.last(), -1);
    QCOMPARE(array.size(), 41);
}

void TstSampleSeries::chunkedArrayCopiesGrowApart_data()
{
    QTest::addColumn<int>("size");
    // Within the growing first chunk, on a chunk's edge, inside a later chunk.
    QTest::newRow("first chunk") << 5;
    QTest::newRow("chunk edge") << 16;
    QTest::newRow("later chunk") << 21;
}

void TstSampleSeries::chunkedArrayCopiesGrowApart()
{
    QFETCH(int, size);
    ChunkedArray<int, 3> original; // chunks of 8
    for (int i = 0; i < size; ++i)
        original.append(i);
    // An element of the array itself, appended as the array makes room.
    original.append(original.first());

    ChunkedArray<int, 3> copy(original);
    ChunkedArray<int, 3> assigned;
    assigned = original;
    original.append(-1);
    copy.append(-2);
    assigned.append(-3);
    ChunkedArray<int, 3> moved(std::move(copy));
    moved.append(-4);
    copy.append(-5); // emptied by the move, and usable again

    QVector<int> expected(size);
    std::iota(expected.begin(), expected.end(), 0);
    expected << 0;
    QCOMPARE(QVector<int>(original.begin(), original.end()), expected + QVector<int>{ -1 });
    QCOMPARE(QVector<int>(assigned.begin(), assigned.end()), expected + QVector<int>{ -3 });
    QCOMPARE(QVector<int>(moved.begin(), moved.end()), expected + QVector<int>({ -2, -4 }));
    QCOMPARE(QVector<int>(copy.begin(), copy.end()), QVector<int>{ -5 });
}

void TstSampleSeries::runsAppendAsSingleSamples_data()
{
    QTest::addColumn<QVector<int>>("runs"); // lengths of the runs appended in turn
    QTest::addColumn<bool>("rising");
    const int block = SampleSeries::BlockSize;
    QTest::newRow("whole blocks") << QVector<int>{ block, 2 * block, block } << false;
    QTest::newRow("across block edges") << QVector<int>{ 5, block - 1, block + 1, 7, 100 } << false;
    QTest::newRow("single samples between runs")
            << QVector<int>{ 1, 1, block - 2, 1, 3 * block + 5 } << false;
    QTest::newRow("across chunks of samples") << QVector<int>{ 4000, 300, 5000 } << false;
    QTest::newRow("rising") << QVector<int>{ 3, 61, 200 } << true;
}

// A run of samples leaves the series, its block summary and its state exactly
// as appending them one by one does.
void TstSampleSeries::runsAppendAsSingleSamples()
{
    QFETCH(QVector<int>, runs);
    QFETCH(bool, rising);
    const int n = std::accumulate(runs.begin(), runs.end(), 0);
    QVector<double> values;
    if (rising) {
        for (int i = 0; i < n; ++i)
            values << i / 7;
    } else {
        wavySeries(n, &values);
    }
    SampleSeries expected;
    for (const double value : values)
        expected.append(value);

    SampleSeries series;
    int from = 0;
    for (const int length : runs) {
        series.append(values.constData() + from, length);
        from += length;
    }
    QCOMPARE(series.size(), n);
    QCOMPARE(QVector<double>(series.begin(), series.end()), values);
    QCOMPARE(series.last(), values.last());
    QCOMPARE(series.isNonDecreasing(), rising);
    QCOMPARE(series.version(), expected.version());
    QCOMPARE(series.extent().lo, expected.extent().lo);
    QCOMPARE(series.extent().hi, expected.extent().hi);
    // Stretches of three blocks from every block on read the summary of each.
    const int block = SampleSeries::BlockSize;
    for (int begin = 0; begin < n; begin += block) {
        const int end = std::min(n, begin + 3 * block);
        const SampleSeries::Extremes found = series.extremes(begin, end);
        const SampleSeries::Extremes wanted = expected.extremes(begin, end);
        QCOMPARE(found.lowest, wanted.lowest);
        QCOMPARE(found.highest, wanted.highest);
    }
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
            const ValueRange extent = series.extent(begin, end);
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

void TstSampleSeries::extremesOfLongStretchesAsScanned_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("revised"); // the newest sample revised after each append
    const int block = SampleSeries::BlockSize;
    QTest::newRow("noise") << "noise" << 97 * block + 13 << false;
    QTest::newRow("noise, revised") << "noise" << 97 * block + 13 << true;
    QTest::newRow("steps of equal values") << "steps" << 64 * block << false;
    QTest::newRow("steps, revised") << "steps" << 64 * block + 1 << true;
    QTest::newRow("flat") << "flat" << 40 * block - 1 << false;
}

// Stretches of many blocks, grown sample by sample, give the extremes a plain
// scan finds: the first of equal ones, the newest sample as revised.
void TstSampleSeries::extremesOfLongStretchesAsScanned()
{
    QFETCH(QString, shape);
    QFETCH(int, count);
    QFETCH(bool, revised);
    QRandomGenerator random(11);
    const auto valueAt = [&](int i) {
        if (shape == QLatin1String("noise"))
            return 12.0 + random.bounded(60) / 1000.0;
        if (shape == QLatin1String("steps"))
            return double(i / 150 % 5);
        return 4.0;
    };
    SampleSeries series;
    QVector<double> values;
    const int block = SampleSeries::BlockSize;
    for (int i = 0; i < count; ++i) {
        values << valueAt(i);
        series.append(values.last());
        if (revised) {
            values.last() = valueAt(i) + (i % 3 == 0 ? 1.0 : -1.0);
            series.setLast(values.last());
        }
        // Now and then every stretch of a few blocks' steps, up to the newest sample.
        if (i % (13 * block) != 0 && i != count - 1)
            continue;
        const int n = i + 1;
        for (int begin = 0; begin < n; begin += 3 * block + 5) {
            for (int end = begin + 1; end <= n; end += 5 * block - 3) {
                const SampleSeries::Extremes found = series.extremes(begin, end);
                const SampleSeries::Extremes wanted = scannedExtremes(values, begin, end);
                QCOMPARE(found.lowest, wanted.lowest);
                QCOMPARE(found.highest, wanted.highest);
            }
            const SampleSeries::Extremes toNewest = series.extremes(begin, n);
            QCOMPARE(toNewest.lowest, scannedExtremes(values, begin, n).lowest);
            QCOMPARE(toNewest.highest, scannedExtremes(values, begin, n).highest);
        }
    }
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
