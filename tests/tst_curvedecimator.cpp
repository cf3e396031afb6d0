// Long curves drawn through a few samples per pixel column: the drawing against
// the one through every sample, the samples kept from one paint to the next,
// and pages without whole pixels, which get every sample.
#include "curvedecimator.h"
#include "sampleseries.h"
#include "seriessamples.h"
#include "zelnorplotcurve.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QSvgGenerator>
#include <QtTest>

#include <qwt_painter.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_map.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The upper plot area of a graph window of 550 x 350 pixels.
const QRect plotArea(QPoint(40, 22), QPoint(450, 164));

// A run of samples 5 s apart and the part of it a view shows.
struct Run
{
    QVector<double> values;
    int from = 0;                        // the first sample drawn
    double firstTime = 0;                // the time interval shown; the whole run when
    double lastTime = -1;                // lastTime < firstTime
    std::function<double(int)> timeOf = [](int i) { return 5.0 * i; };
};

Run runOf(int count, const std::function<double(int)> &value)
{
    Run run;
    for (int i = 0; i < count; ++i)
        run.values << value(i);
    return run;
}

struct Series
{
    SampleSeries time;
    SampleSeries values;
};

std::unique_ptr<Series> seriesOf(const Run &run)
{
    auto series = std::make_unique<Series>();
    for (int i = 0; i < run.values.size(); ++i) {
        series->time.append(run.timeOf(i));
        series->values.append(run.values[i]);
    }
    return series;
}

// How a graph window draws its curves: the current through a Qwt curve that
// clips its polygon, every other series through one that the painter clips.
enum class CurveKind { Current, Other };

struct Drawing
{
    CurveKind kind;
    bool blackBackground;
    int penWidth;
};

// The maps of a view of the run: its time interval onto the plot's width,
// its values with a little room above and below onto the plot's height.
struct Maps
{
    QwtScaleMap time;
    QwtScaleMap values;
};

Maps mapsOf(const Run &run, const Series &series)
{
    Maps maps;
    const int n = run.values.size();
    if (run.lastTime >= run.firstTime)
        maps.time.setScaleInterval(run.firstTime, run.lastTime);
    else
        maps.time.setScaleInterval(series.time[0], series.time[n - 1]);
    maps.time.setPaintInterval(plotArea.left(), plotArea.right());
    const ValueRange extent = series.values.extent(run.from, n);
    const double margin = std::max(0.05, (extent.hi - extent.lo) / 20);
    maps.values.setScaleInterval(extent.hi + margin, extent.lo - margin);
    maps.values.setPaintInterval(plotArea.top(), plotArea.bottom());
    return maps;
}

// Samples from .. of the series drawn with the pen of the drawing into the
// plot area, through the decimator or, without one, through every sample as
// Qwt draws them.
void paintCurve(QPainter &painter, const Series &series, int from, const Maps &maps,
                const Drawing &drawing, CurveDecimator *decimator)
{
    std::unique_ptr<QwtPlotCurve> curve = drawing.kind == CurveKind::Current
            ? std::make_unique<QwtPlotCurve>()
            : std::make_unique<ZelnorPlotCurve>();
    curve->setPen(QPen(QColor(0, 255, 0), drawing.penWidth));
    painter.setClipRect(plotArea, Qt::IntersectClip);
    const int n = series.values.size();
    auto *samples = new SeriesSamples(series.time, series.values, n);
    curve->setData(samples);
    if (decimator)
        decimator->draw(&painter, *curve, *samples, from, maps.time, maps.values, plotArea);
    else
        curve->drawSeries(&painter, maps.time, maps.values, plotArea, from, n - 1);
}

// The same into an image of a graph window's size.
QImage draw(const Series &series, int from, const Maps &maps, const Drawing &drawing,
            CurveDecimator *decimator)
{
    QImage image(550, 350, QImage::Format_RGB32);
    image.fill(drawing.blackBackground ? Qt::black : Qt::white);
    QPainter painter(&image);
    paintCurve(painter, series, from, maps, drawing, decimator);
    return image;
}

struct Difference
{
    int lit = 0;       // pixels the drawing through every sample lights
    int differing = 0; // pixels the two drawings disagree on
    int far = 0;       // of those, lit by the reduced drawing more than a pixel away from the other
};

Difference compare(const QImage &full, const QImage &reduced)
{
    const QRgb background = full.pixel(0, 0);
    const auto lit = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < full.width() && y < full.height() && full.pixel(x, y) != background;
    };
    Difference difference;
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            difference.lit += lit(x, y) ? 1 : 0;
            if (full.pixel(x, y) == reduced.pixel(x, y))
                continue;
            ++difference.differing;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = lit(x + dx, y + dy);
            difference.far += near ? 0 : 1;
        }
    }
    return difference;
}

double noise(QRandomGenerator &random, double range)
{
    return random.bounded(2 * range) - range;
}

// Pages that are not made of whole pixels: an SVG drawing, a PDF page as a
// printer gets it, and an image painted at twice the scale.
enum class Page { Svg, Pdf, ScaledImage };

// What paint leaves on a page of a graph window's size; of a PDF page all but
// the time it was made.
QByteArray drawnOn(Page page, const std::function<void(QPainter &)> &paint)
{
    if (page == Page::ScaledImage) {
        QImage image(2 * 550, 2 * 350, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(2, 2);
        paint(painter);
        return QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    std::unique_ptr<QPaintDevice> device;
    if (page == Page::Svg) {
        auto svg = std::make_unique<QSvgGenerator>();
        svg->setOutputDevice(&buffer);
        svg->setSize(QSize(550, 350));
        device = std::move(svg);
    } else {
        device = std::make_unique<QPdfWriter>(&buffer);
    }
    QPainter painter(device.get());
    paint(painter);
    painter.end();
    QByteArray document = buffer.data();
    const int created = document.indexOf("/CreationDate (");
    if (created >= 0)
        document.remove(created, document.indexOf(')', created) + 1 - created);
    return document;
}

} // namespace

Q_DECLARE_METATYPE(Run)
Q_DECLARE_METATYPE(Drawing)
Q_DECLARE_METATYPE(Page)

class TstCurveDecimator : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsEverySample_data();
    void drawsAsEverySample();
    void wideColumnsSpanTheirSamples_data();
    void wideColumnsSpanTheirSamples();
    void keptColumnsChooseAsAFreshReduction_data();
    void keptColumnsChooseAsAFreshReduction();
    void revisedNewestSampleIsDrawnAsRevised_data();
    void revisedNewestSampleIsDrawnAsRevised();
    void keepsWhatTheViewNeeds();
    void pagesWithoutPixelsGetEverySample_data();
    void pagesWithoutPixelsGetEverySample();
};

void TstCurveDecimator::drawsAsEverySample_data()
{
    QTest::addColumn<Run>("run");
    QTest::addColumn<Drawing>("drawing");

    const int columns = plotArea.width();
    QRandomGenerator random(7);
    QVector<QPair<QString, Run>> runs;
    runs << qMakePair(QStringLiteral("flat"), runOf(40000, [](int) { return 16.8; }));
    runs << qMakePair(QStringLiteral("sawtooth"), runOf(8000, [](int i) { return 4.0 + 0.1 * (i % 7); }));
    runs << qMakePair(QStringLiteral("slow sawtooth"), runOf(40000, [](int i) { return 4.0 + 0.001 * (i % 1500); }));
    runs << qMakePair(QStringLiteral("steps"), runOf(40000, [](int i) { return 3.0 + 0.25 * ((i / 3000) % 5); }));
    runs << qMakePair(QStringLiteral("one-sample spikes"),
                      runOf(40000, [](int i) { return i % 997 == 500 ? 4.3 : i % 1301 == 7 ? 3.1 : 3.7; }));
    runs << qMakePair(QStringLiteral("extremes every other sample"),
                      runOf(4000, [](int i) { return i % 2 ? 0.0 : 25.0; }));
    Run noisy = runOf(40000, [&random](int i) { return 3.7 + 0.2 * std::sin(i / 4000.0) + noise(random, 0.01); });
    runs << qMakePair(QStringLiteral("noise on a slow wave"), noisy);
    runs << qMakePair(QStringLiteral("just enough samples per column"),
                      runOf(4 * columns, [&random](int) { return 3.5 + noise(random, 0.5); }));
    runs << qMakePair(QStringLiteral("fewer samples than columns"),
                      runOf(columns / 2, [&random](int) { return 3.5 + noise(random, 0.5); }));
    runs << qMakePair(QStringLiteral("about one sample per column"),
                      runOf(columns + 3, [&random](int) { return 3.5 + noise(random, 0.5); }));
    Run zoomed = runOf(40000, [&random](int i) { return 4.0 + 0.05 * std::sin(i / 50.0) + noise(random, 0.02); });
    // The view's ends fall between two samples.
    zoomed.firstTime = 5 * 10000 + 2.5;
    zoomed.lastTime = 5 * 30000 - 1.5;
    runs << qMakePair(QStringLiteral("zoomed, ends between samples"), zoomed);
    Run deepZoom = zoomed;
    deepZoom.firstTime = 5 * 20000 + 1.0;
    deepZoom.lastTime = 5 * 20600 + 3.0;
    runs << qMakePair(QStringLiteral("zoomed to a few samples per column"), deepZoom);
    Run warmUp = noisy;
    warmUp.from = 17;
    runs << qMakePair(QStringLiteral("from the end of the warm-up"), warmUp);
    Run clockBack = runOf(12000, [&random](int i) { return 3.7 + noise(random, 0.3) + (i > 9000 ? 0.2 : 0); });
    clockBack.timeOf = [](int i) { return i < 9000 ? 5.0 * i : 5.0 * (i - 3000); };
    runs << qMakePair(QStringLiteral("clock going back"), clockBack);

    const QPair<QString, Drawing> drawings[] = {
        { QStringLiteral("current on black"), { CurveKind::Current, true, 1 } },
        { QStringLiteral("current on white"), { CurveKind::Current, false, 2 } },
        { QStringLiteral("voltage on black"), { CurveKind::Other, true, 1 } },
        { QStringLiteral("voltage on white"), { CurveKind::Other, false, 2 } },
        { QStringLiteral("selected cell on white"), { CurveKind::Other, false, 3 } },
    };
    for (const auto &run : qAsConst(runs)) {
        for (const auto &drawing : drawings)
            QTest::newRow(qPrintable(run.first + QStringLiteral(", ") + drawing.first)) << run.second << drawing.second;
    }
}

// A short series is drawn exactly as before. A long one is drawn as one
// polyline through every sample would be, but for at most 0.1 % of its pixels
// where Qt lights a line's end pixel by the line's direction. Qwt draws the
// curve in pieces of seven points instead, each with the pen's caps, so the
// reduced curve differs from that in more end pixels, but never by a pixel
// that is not next to one Qwt's drawing lights.
void TstCurveDecimator::drawsAsEverySample()
{
    QFETCH(Run, run);
    QFETCH(Drawing, drawing);
    const std::unique_ptr<Series> series = seriesOf(run);
    const Maps maps = mapsOf(run, *series);
    const QImage full = draw(*series, run.from, maps, drawing, nullptr);
    CurveDecimator decimator;
    const QImage reduced = draw(*series, run.from, maps, drawing, &decimator);
    QwtPainter::setPolylineSplitting(false);
    const QImage onePolyline = draw(*series, run.from, maps, drawing, nullptr);
    QwtPainter::setPolylineSplitting(true);

    const Difference fromQwt = compare(full, reduced);
    const Difference fromOnePolyline = compare(onePolyline, reduced);
    QVERIFY(fromQwt.lit > plotArea.width() / 2);
    const QString figures = QStringLiteral("%1 of %2 lit pixels differ from one polyline, %3 from "
                                           "Qwt's drawing, %4 of them far")
                                    .arg(fromOnePolyline.differing)
                                    .arg(fromOnePolyline.lit)
                                    .arg(fromQwt.differing)
                                    .arg(fromQwt.far);
    QVERIFY2(fromQwt.far == 0, qPrintable(figures));
    if (CurveDecimator::reduces(run.values.size() - run.from, plotArea.width()))
        QVERIFY2(fromOnePolyline.differing * 1000 <= fromOnePolyline.lit, qPrintable(figures));
    else
        QVERIFY2(reduced == full, qPrintable(figures));
}

void TstCurveDecimator::wideColumnsSpanTheirSamples_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::newRow("current on black") << Drawing{ CurveKind::Current, true, 1 };
    QTest::newRow("voltage on black") << Drawing{ CurveKind::Other, true, 1 };
    QTest::newRow("current on white") << Drawing{ CurveKind::Current, false, 2 };
    QTest::newRow("voltage on white") << Drawing{ CurveKind::Other, false, 2 };
    QTest::newRow("selected cell on white") << Drawing{ CurveKind::Other, false, 3 };
}

// A long charge with the jitter of a real charger (tens of mV on a pack of
// about 16 V) drawn with a thin or a wide pen: each pixel column lights, across the pen,
// every row from its highest sample's down to its lowest sample's, and the
// curve differs from one polyline through every sample in at most 0.1 % of
// its pixels.
void TstCurveDecimator::wideColumnsSpanTheirSamples()
{
    QFETCH(Drawing, drawing);
    QRandomGenerator random(13);
    const Run run = runOf(60000, [&random](int i) {
        return 15.2 + 1.4 * i / 60000.0 + noise(random, 0.06) + (random.bounded(50) == 0 ? 0.1 : 0);
    });
    const std::unique_ptr<Series> series = seriesOf(run);
    const Maps maps = mapsOf(run, *series);
    CurveDecimator decimator;
    const QImage reduced = draw(*series, 0, maps, drawing, &decimator);

    QMap<int, QPair<int, int>> rowsOfColumn; // top and bottom row of each column
    QMap<int, int> samplesOfColumn;
    for (int i = 0; i < run.values.size(); ++i) {
        const int column = qRound(maps.time.transform(series->time[i]));
        const int row = qRound(maps.values.transform(series->values[i]));
        auto rows = rowsOfColumn.find(column);
        if (rows == rowsOfColumn.end())
            rows = rowsOfColumn.insert(column, qMakePair(row, row));
        rows->first = std::min(rows->first, row);
        rows->second = std::max(rows->second, row);
        ++samplesOfColumn[column];
    }
    const QRgb background = reduced.pixel(0, 0);
    int spanned = 0;
    for (auto rows = rowsOfColumn.cbegin(); rows != rowsOfColumn.cend(); ++rows) {
        const int column = rows.key();
        if (column <= plotArea.left() || samplesOfColumn[column] <= CurveDecimator::MinSamplesPerColumn)
            continue;
        QVERIFY(rows->second - rows->first > 5);
        for (int y = rows->first; y < rows->second; ++y) {
            for (int x = column - drawing.penWidth / 2; x <= column; ++x) {
                QVERIFY2(reduced.pixel(x, y) != background,
                         qPrintable(QStringLiteral("column %1, rows %2 to %3: (%4, %5) is dark")
                                            .arg(column).arg(rows->first).arg(rows->second).arg(x).arg(y)));
            }
        }
        ++spanned;
    }
    QVERIFY(spanned > plotArea.width() - 5);

    QwtPainter::setPolylineSplitting(false);
    const QImage onePolyline = draw(*series, 0, maps, drawing, nullptr);
    QwtPainter::setPolylineSplitting(true);
    const Difference difference = compare(onePolyline, reduced);
    QVERIFY2(difference.differing * 1000 <= difference.lit,
             qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(difference.differing).arg(difference.lit)));
}

void TstCurveDecimator::keptColumnsChooseAsAFreshReduction_data()
{
    // The time axis ends at the newest sample (+1), beyond the newest sample
    // (0), or ever closer to the run's start (-1).
    QTest::addColumn<int>("axis");
    QTest::addColumn<bool>("revised");
    QTest::addColumn<int>("levels"); // 0: values of every kind, else that many values
    QTest::newRow("time axis grows") << 1 << false << 0;
    QTest::newRow("time axis grows, equal values") << 1 << false << 3;
    QTest::newRow("time axis kept") << 0 << false << 0;
    QTest::newRow("time axis kept, newest sample revised") << 0 << true << 0;
    QTest::newRow("time axis grows, newest sample revised") << 1 << true << 2;
    QTest::newRow("time axis narrows, equal values") << -1 << false << 2;
}

// Samples that arrive between two paints (a live run), under a time axis that
// stays, grows or narrows, give the samples a fresh reduction would choose:
// the columns kept from before and those whose edges moved alike.
void TstCurveDecimator::keptColumnsChooseAsAFreshReduction()
{
    QFETCH(int, axis);
    QFETCH(bool, revised);
    QFETCH(int, levels);
    QRandomGenerator random(3);
    const auto value = [&] { return levels ? double(random.bounded(levels)) : random.bounded(100.0); };
    SampleSeries time;
    SampleSeries values;
    QwtScaleMap timeMap;
    timeMap.setPaintInterval(40, 450);
    QwtScaleMap valueMap;
    valueMap.setScaleInterval(100, 0);
    valueMap.setPaintInterval(22, 164);
    CurveDecimator live;
    for (int i = 0; i < 30000; ++i) {
        time.append(5.0 * i);
        values.append(value());
        if (revised && i > 0)
            values.setLast(value());
        if (i % 97 != 0 || i < 5000)
            continue;
        // A view kept while the run grows ends beyond the newest sample.
        const double end = axis > 0 ? time[i] : axis == 0 ? 5.0 * 30000 : 5.0 * (40000 - i);
        timeMap.setScaleInterval(0, end);
        const QVector<int> kept = live.reduce(time, values, 17, i, timeMap, valueMap, 40, 450);
        CurveDecimator fresh;
        QCOMPARE(kept, fresh.reduce(time, values, 17, i, timeMap, valueMap, 40, 450));
    }
}

void TstCurveDecimator::revisedNewestSampleIsDrawnAsRevised_data()
{
    QTest::addColumn<double>("drawn");    // the newest sample when first drawn
    QTest::addColumn<double>("revised");  // the same sample once revised
    QTest::addColumn<bool>("nextColumn"); // the sample after it starts a pixel column

    QTest::newRow("dip raised, then a sample in the next column") << 2.0 << 3.5 << true;
    QTest::newRow("peak lowered, then a sample in the next column") << 5.0 << 3.5 << true;
    QTest::newRow("dip raised, then a sample in the same column") << 2.0 << 3.5 << false;
}

// A live run revises its newest sample once the next one has come. Drawn
// between the two, then again under the same view, the curve shows the
// revised value as a curve drawn from scratch does.
void TstCurveDecimator::revisedNewestSampleIsDrawnAsRevised()
{
    QFETCH(double, drawn);
    QFETCH(double, revised);
    QFETCH(bool, nextColumn);
    Maps maps;
    maps.time.setScaleInterval(0, 5.0 * 8000);
    maps.time.setPaintInterval(plotArea.left(), plotArea.right());
    maps.values.setScaleInterval(5.5, 1.5);
    maps.values.setPaintInterval(plotArea.top(), plotArea.bottom());
    const auto columnOf = [&](int i) { return qRound(maps.time.transform(5.0 * i)); };
    const auto endsColumn = [&](int i) { return columnOf(i + 1) != columnOf(i); };
    int newest = 6000;
    while (endsColumn(newest) != nextColumn)
        ++newest;

    QRandomGenerator random(5);
    Series series;
    for (int i = 0; i < newest; ++i) {
        series.time.append(5.0 * i);
        series.values.append(3.5 + noise(random, 0.3));
    }
    series.time.append(5.0 * newest);
    series.values.append(drawn);
    const Drawing drawing{ CurveKind::Other, true, 1 };
    CurveDecimator live;
    const QImage before = draw(series, 0, maps, drawing, &live);
    series.values.setLast(revised);
    series.time.append(5.0 * (newest + 1));
    series.values.append(3.5);

    const QImage after = draw(series, 0, maps, drawing, &live);
    CurveDecimator fresh;
    QVERIFY(after != before);
    QVERIFY(after == draw(series, 0, maps, drawing, &fresh));
}

// Of a column its first and last sample and the extremes between them, the
// top first where the samples leave the first one upwards, and the top again
// where they reach the last one from above; left and right of the view only
// the samples next to it.
void TstCurveDecimator::keepsWhatTheViewNeeds()
{
    SampleSeries time;
    SampleSeries values;
    // Six samples a column, leaving the first upwards or downwards, reaching
    // the last from below or from above.
    const double shapes[4][6] = { { 5, 7, 2, 9, 3, 4 }, { 5, 7, 2, 9, 6, 4 },
                                  { 5, 3, 1, 9, 7, 6 }, { 5, 3, 1, 9, 4, 6 } };
    for (int column = 0; column < 100; ++column) {
        for (int k = 0; k < 6; ++k) {
            time.append(column + k / 6.0 - 0.4);
            values.append(shapes[column % 4][k] + column);
        }
    }
    // One pixel a second, columns 0 .. 99 at times 0 .. 99; a pixel row a
    // value, the highest on top.
    QwtScaleMap timeMap;
    timeMap.setScaleInterval(0, 99);
    timeMap.setPaintInterval(0, 99);
    QwtScaleMap valueMap;
    valueMap.setScaleInterval(200, 0);
    valueMap.setPaintInterval(0, 200);
    CurveDecimator decimator;
    const int last = time.size() - 1;
    const QVector<int> all = decimator.reduce(time, values, 0, last, timeMap, valueMap, 0, 99);
    QCOMPARE(all.size(), 25 * (4 + 5 + 4 + 5));
    QCOMPARE(all.mid(0, 18), QVector<int>({ 0, 3, 2, 5, 6, 9, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 20, 23 }));

    // The view from column 50 to 59: four columns more on either side for a
    // wide pen, and the sample next to those.
    timeMap.setPaintInterval(-500, -401);
    const QVector<int> part =
            decimator.reduce(time, values, 0, last, timeMap, valueMap, 50 - 500, 59 - 500);
    QCOMPARE(part.first(), 46 * 6 - 1);
    QCOMPARE(part.mid(1, 4), QVector<int>({ 46 * 6, 46 * 6 + 2, 46 * 6 + 3, 46 * 6 + 5 }));
    QCOMPARE(part.size(), 1 + 9 * 4 + 9 * 5 + 1);
    QCOMPARE(part.last(), 64 * 6);
}

void TstCurveDecimator::pagesWithoutPixelsGetEverySample_data()
{
    QTest::addColumn<Page>("page");
    QTest::newRow("SVG drawing") << Page::Svg;
    QTest::newRow("PDF page") << Page::Pdf;
    QTest::newRow("image at twice the scale") << Page::ScaledImage;
}

// Only on whole pixels does the reduced polyline light what the one through
// every sample lights: elsewhere a long curve is drawn through every sample,
// as Qwt draws it.
void TstCurveDecimator::pagesWithoutPixelsGetEverySample()
{
    QFETCH(Page, page);
    QRandomGenerator random(11);
    const Run run = runOf(40000, [&random](int i) {
        return 3.7 + 0.2 * std::sin(i / 4000.0) + noise(random, 0.01);
    });
    QVERIFY(CurveDecimator::reduces(run.values.size(), plotArea.width()));
    const std::unique_ptr<Series> series = seriesOf(run);
    const Maps maps = mapsOf(run, *series);
    const Drawing drawing{ CurveKind::Other, false, 1 };

    CurveDecimator decimator;
    const QByteArray drawn = drawnOn(page, [&](QPainter &painter) {
        paintCurve(painter, *series, 0, maps, drawing, &decimator);
    });
    const QByteArray everySample = drawnOn(page, [&](QPainter &painter) {
        paintCurve(painter, *series, 0, maps, drawing, nullptr);
    });
    QVERIFY(everySample != drawnOn(page, [](QPainter &) {}));
    QVERIFY(drawn == everySample);
}

QTEST_MAIN(TstCurveDecimator)
#include "tst_curvedecimator.moc"
