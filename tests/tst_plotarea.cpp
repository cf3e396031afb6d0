// One plot of a window: its maps over its rectangle, the arithmetic of its
// zooms and pans, the mouse's drag box, and what it draws.
#include "plotarea.h"
#include "renderprobe.h"
#include "sampleseries.h"
#include "seriessamples.h"
#include "testcolours.h"
#include "zelnorplotcurve.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

using namespace TestColours;
using Axes = PlotArea::Axes;

// 101 columns and 101 rows; with the spans below a pixel is 10 s and 0.1 V.
const QRect plotRect(QPoint(50, 20), QPoint(150, 120));
const QRect bandRect(QPoint(50, 60), QPoint(149, 80));

bool near(double actual, double expected)
{
    return std::abs(actual - expected) < 1e-9;
}

#define COMPARE_SPAN(actual, low, high)                                                           \
    QVERIFY2(near((actual).minValue(), low) && near((actual).maxValue(), high),                   \
             qPrintable(QStringLiteral("%1 .. %2 instead of %3 .. %4")                            \
                                .arg((actual).minValue(), 0, 'g', 12)                             \
                                .arg((actual).maxValue(), 0, 'g', 12)                             \
                                .arg(low)                                                         \
                                .arg(high)))

// The values a map shows, from the bottom value up.
QwtInterval shown(const QwtScaleMap &map)
{
    return QwtInterval(map.s2(), map.s1());
}

// Times 0 .. 1000 s (10 s a column), the primary axis 10 .. 20 V (0.1 V a
// row), the secondary one 0 .. 90 (0.9 a row) and the band 0 .. 1.
void showKnownSpans(PlotArea &area, double timeShift = 0)
{
    area.setRect(plotRect, bandRect);
    area.setTicks(8, 9);
    area.zoomTo(QwtInterval(timeShift, 1000 + timeShift), QwtInterval(10, 20), QwtInterval(0, 90),
                QwtInterval(0, 1));
}

QVector<double> majorTicks(const QwtScaleDiv &division)
{
    return division.ticks(QwtScaleDiv::MajorTick).toVector();
}

} // namespace

Q_DECLARE_METATYPE(PlotArea::Axes)

class TstPlotArea : public QObject
{
    Q_OBJECT

private slots:
    void mapsSpanTheRectangle();
    void scaleDrawsStandAroundThePlot_data();
    void scaleDrawsStandAroundThePlot();
    void zoomToKeepsAxesOfInvalidSpans();
    void divisionsFollowSpansAndTicks();

    void zoomIntoPixels_data();
    void zoomIntoPixels();
    void zoomIntoAnotherPlot();
    void zoomAboutPoint_data();
    void zoomAboutPoint();
    void scaleAboutMiddles();
    void panFollowsTheMouse_data();
    void panFollowsTheMouse();
    void wheelFactor_data();
    void wheelFactor();

    void dragBoxStaysInThePlot_data();
    void dragBoxStaysInThePlot();
    void panGestureMovesFromItsLastPoint();
    void endGesturesDropsDragAndPan();

    void curvesAreClippedToTheirAxis();
    void crossHairAndDragBox();
};

void TstPlotArea::mapsSpanTheRectangle()
{
    PlotArea area(PlotArea::Side::Right, 5);
    area.setRect(plotRect, bandRect);
    area.setTimeSpan(QwtInterval(100, 200));
    area.setValueSpan(PlotArea::Primary, QwtInterval(1, 2));
    area.setValueSpan(PlotArea::Band, QwtInterval(5, 6));

    QCOMPARE(area.rect(), plotRect);
    QCOMPARE(area.timeMap().p1(), 50.0);
    QCOMPARE(area.timeMap().p2(), 150.0);
    QCOMPARE(area.timeSpan().minValue(), 100.0);
    QCOMPARE(area.timeSpan().maxValue(), 200.0);
    // Value maps hold the top value first, over the plot's rows or the band's.
    QCOMPARE(area.valueMap(PlotArea::Primary).s1(), 2.0);
    QCOMPARE(area.valueMap(PlotArea::Primary).s2(), 1.0);
    QCOMPARE(area.valueMap(PlotArea::Primary).p1(), 20.0);
    QCOMPARE(area.valueMap(PlotArea::Primary).p2(), 120.0);
    QCOMPARE(area.valueMap(PlotArea::Secondary).p2(), 120.0);
    QCOMPARE(area.valueMap(PlotArea::Band).p1(), 60.0);
    QCOMPARE(area.valueMap(PlotArea::Band).p2(), 80.0);
    QCOMPARE(area.axisRect(PlotArea::Band), bandRect);
    QCOMPARE(area.axisRect(PlotArea::Secondary), plotRect);

    // Without a band of its own, the band axis spans the plot.
    area.setRect(plotRect);
    QCOMPARE(area.axisRect(PlotArea::Band), plotRect);
    QCOMPARE(area.valueMap(PlotArea::Band).p2(), 120.0);
}

void TstPlotArea::scaleDrawsStandAroundThePlot_data()
{
    QTest::addColumn<bool>("primaryLeft");
    QTest::newRow("primary axis on the left") << true;
    QTest::newRow("primary axis on the right") << false;
}

void TstPlotArea::scaleDrawsStandAroundThePlot()
{
    QFETCH(bool, primaryLeft);
    PlotArea area(primaryLeft ? PlotArea::Side::Left : PlotArea::Side::Right, 4);
    area.setRect(plotRect);

    QCOMPARE(area.timeScaleDraw().alignment(), QwtScaleDraw::BottomScale);
    QCOMPARE(area.timeScaleDraw().pos(), QPointF(50, 123));
    QCOMPARE(area.timeScaleDraw().length(), 101.0);
    const QwtScaleDraw &left = area.valueScaleDraw(primaryLeft ? PlotArea::Primary : PlotArea::Secondary);
    const QwtScaleDraw &right = area.valueScaleDraw(primaryLeft ? PlotArea::Secondary : PlotArea::Primary);
    QCOMPARE(left.alignment(), QwtScaleDraw::LeftScale);
    QCOMPARE(left.pos(), QPointF(46, 19));
    QCOMPARE(right.alignment(), QwtScaleDraw::RightScale);
    QCOMPARE(right.pos(), QPointF(154, 19));
    QCOMPARE(right.length(), 101.0);
    QCOMPARE(area.minorSteps(), 4);
}

void TstPlotArea::zoomToKeepsAxesOfInvalidSpans()
{
    PlotArea area(PlotArea::Side::Right, 5);
    showKnownSpans(area);
    area.zoomTo(QwtInterval(100, 200), QwtInterval(12, 14));

    COMPARE_SPAN(area.timeSpan(), 100, 200);
    COMPARE_SPAN(shown(area.valueMap(PlotArea::Primary)), 12, 14);
    COMPARE_SPAN(shown(area.valueMap(PlotArea::Secondary)), 0, 90);
    COMPARE_SPAN(shown(area.valueMap(PlotArea::Band)), 0, 1);
}

void TstPlotArea::divisionsFollowSpansAndTicks()
{
    PlotArea area(PlotArea::Side::Right, 5);
    QCOMPARE(area.timeDivision().lowerBound(), 0.0);
    QCOMPARE(area.timeDivision().upperBound(), 0.0);
    showKnownSpans(area);

    QCOMPARE(majorTicks(area.timeDivision()),
             (QVector<double>{ 0, 200, 400, 600, 800, 1000 }));
    QCOMPARE(majorTicks(area.valueDivision(PlotArea::Primary)),
             (QVector<double>{ 10, 12, 14, 16, 18, 20 }));
    QCOMPARE(majorTicks(area.valueDivision(PlotArea::Secondary)),
             (QVector<double>{ 0, 10, 20, 30, 40, 50, 60, 70, 80, 90 }));
    QCOMPARE(area.timeScaleDraw().scaleDiv(), area.timeDivision());
    QCOMPARE(area.valueScaleDraw(PlotArea::Primary).scaleDiv(),
             area.valueDivision(PlotArea::Primary));

    // Fewer ticks, and the divisions follow at once; a major step of 500 s
    // has five minor steps of 100 s.
    area.setTicks(2, 9);
    QCOMPARE(majorTicks(area.timeDivision()), (QVector<double>{ 0, 500, 1000 }));
    QCOMPARE(area.timeScaleDraw().scaleDiv(), area.timeDivision());
    QList<double> between = area.timeDivision().ticks(QwtScaleDiv::MinorTick)
                            + area.timeDivision().ticks(QwtScaleDiv::MediumTick);
    std::sort(between.begin(), between.end());
    QCOMPARE(between, (QList<double>{ 100, 200, 300, 400, 600, 700, 800, 900 }));
}

void TstPlotArea::zoomIntoPixels_data()
{
    QTest::addColumn<double>("timeShift");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<Axes>("following");
    QTest::addColumn<Axes>("rounded");
    QTest::addColumn<QwtInterval>("time");
    QTest::addColumn<QwtInterval>("primary");
    QTest::addColumn<QwtInterval>("secondary");

    const Axes values = PlotArea::PrimaryAxis | PlotArea::SecondaryAxis;
    const QRect box(QPoint(60, 30), QPoint(70, 40));
    // Columns 60 and 70 are 100 and 200 s, rows 30 and 40 are 19 and 18 V.
    QTest::newRow("as they are") << 0.0 << box << values << Axes() << QwtInterval(100, 200)
                                 << QwtInterval(18, 19) << QwtInterval(72, 81);
    QTest::newRow("drawn from the bottom right")
        << 0.0 << QRect(box.bottomRight(), box.topLeft()) << values << Axes()
        << QwtInterval(100, 200) << QwtInterval(18, 19) << QwtInterval(72, 81);
    QTest::newRow("ends in whole seconds") << 0.4 << box << Axes() << Axes()
                                           << QwtInterval(100, 200) << QwtInterval(10, 20)
                                           << QwtInterval(0, 90);
    // Two columns are 10 s: widened to 30 s about their middle.
    QTest::newRow("at least 30 seconds")
        << 0.0 << QRect(QPoint(60, 30), QPoint(61, 40)) << Axes() << Axes()
        << QwtInterval(90, 120) << QwtInterval(10, 20) << QwtInterval(0, 90);
    QTest::newRow("at least 30 seconds, not before 0")
        << 0.0 << QRect(QPoint(50, 30), QPoint(51, 40)) << Axes() << Axes()
        << QwtInterval(0, 30) << QwtInterval(10, 20) << QwtInterval(0, 90);
    QTest::newRow("primary only") << 0.0 << box << Axes(PlotArea::PrimaryAxis) << Axes()
                                  << QwtInterval(100, 200) << QwtInterval(18, 19)
                                  << QwtInterval(0, 90);
    // 130 .. 270 s rounded to 8 ticks: steps of 20 s; 72.9 .. 80.1 to 9 ticks:
    // steps of 1. The primary axis is not rounded.
    QTest::newRow("rounded to the ticks")
        << 0.0 << QRect(QPoint(63, 31), QPoint(77, 39)) << values
        << Axes(PlotArea::TimeAxis | PlotArea::SecondaryAxis) << QwtInterval(120, 280)
        << QwtInterval(18.1, 18.9) << QwtInterval(72, 81);
}

void TstPlotArea::zoomIntoPixels()
{
    QFETCH(double, timeShift);
    QFETCH(QRect, pixels);
    QFETCH(Axes, following);
    QFETCH(Axes, rounded);
    QFETCH(QwtInterval, time);
    QFETCH(QwtInterval, primary);
    QFETCH(QwtInterval, secondary);
    PlotArea area(PlotArea::Side::Right, 5);
    showKnownSpans(area, timeShift);

    area.zoomInto(area, pixels, following, rounded);

    COMPARE_SPAN(area.timeSpan(), time.minValue(), time.maxValue());
    COMPARE_SPAN(shown(area.valueMap(PlotArea::Primary)), primary.minValue(), primary.maxValue());
    COMPARE_SPAN(shown(area.valueMap(PlotArea::Secondary)), secondary.minValue(),
                 secondary.maxValue());
    QCOMPARE(area.timeDivision().lowerBound(), area.timeSpan().minValue());
    QCOMPARE(area.timeDivision().upperBound(), area.timeSpan().maxValue());
}

void TstPlotArea::zoomIntoAnotherPlot()
{
    PlotArea source(PlotArea::Side::Right, 5);
    showKnownSpans(source);
    PlotArea zoomed(PlotArea::Side::Right, 5);
    zoomed.setRect(QRect(QPoint(0, 0), QPoint(400, 300)));
    zoomed.setTicks(4, 9);
    zoomed.zoomTo(QwtInterval(0, 1), QwtInterval(0, 1), QwtInterval(0, 1), QwtInterval(3, 4));

    // The band keeps its span; the secondary axis is rounded out, the primary
    // not, and the time to the zoomed plot's own 4 ticks.
    zoomed.zoomInto(source, QRect(QPoint(63, 31), QPoint(77, 39)),
                    PlotArea::PrimaryAxis | PlotArea::SecondaryAxis,
                    PlotArea::TimeAxis | PlotArea::SecondaryAxis);

    COMPARE_SPAN(zoomed.timeSpan(), 100, 300);
    COMPARE_SPAN(shown(zoomed.valueMap(PlotArea::Primary)), 18.1, 18.9);
    COMPARE_SPAN(shown(zoomed.valueMap(PlotArea::Secondary)), 72, 81);
    COMPARE_SPAN(shown(zoomed.valueMap(PlotArea::Band)), 3, 4);
    // The zoomed plot's own pixels.
    QCOMPARE(zoomed.timeMap().p2(), 400.0);
    COMPARE_SPAN(source.timeSpan(), 0, 1000);
}

void TstPlotArea::zoomAboutPoint_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<double>("timeFactor");
    QTest::addColumn<double>("valueFactor");
    QTest::addColumn<Axes>("rounded");
    QTest::addColumn<QwtInterval>("time");
    QTest::addColumn<QwtInterval>("primary");

    // Column 65 is 150 s, row 45 is 17.5 V.
    QTest::newRow("narrower") << QPoint(65, 45) << 0.3 << 0.5 << Axes() << QwtInterval(0, 300)
                              << QwtInterval(15, 20);
    QTest::newRow("wider") << QPoint(65, 45) << 1.7 << 1.5 << Axes() << QwtInterval(-700, 1000)
                           << QwtInterval(10, 25);
    // 150.4 s lies under the point; the span centres on 150 s.
    QTest::newRow("about a whole second")
        << QPoint(65, 45) << 0.02 << 0.5 << Axes() << QwtInterval(140, 160) << QwtInterval(15, 20);
    // 160 s, 300 s wide: 10 .. 310 s rounded to 8 ticks of 50 s; 17.5 V, 3.3 V
    // wide: 15.85 .. 19.15 V rounded to 9 ticks of 0.5 V.
    QTest::newRow("rounded out")
        << QPoint(66, 45) << 0.3 << 0.33 << Axes(PlotArea::TimeAxis | PlotArea::PrimaryAxis)
        << QwtInterval(0, 350) << QwtInterval(15.5, 19.5);
}

void TstPlotArea::zoomAboutPoint()
{
    QFETCH(QPoint, point);
    QFETCH(double, timeFactor);
    QFETCH(double, valueFactor);
    QFETCH(Axes, rounded);
    QFETCH(QwtInterval, time);
    QFETCH(QwtInterval, primary);
    PlotArea area(PlotArea::Side::Right, 5);
    // 150.4 s under the point of the whole-second row.
    showKnownSpans(area, QTest::currentDataTag() == QLatin1String("about a whole second") ? 0.4 : 0);

    area.zoomAbout(area, point, timeFactor, valueFactor, PlotArea::PrimaryAxis, rounded);

    COMPARE_SPAN(area.timeSpan(), time.minValue(), time.maxValue());
    COMPARE_SPAN(shown(area.valueMap(PlotArea::Primary)), primary.minValue(), primary.maxValue());
    COMPARE_SPAN(shown(area.valueMap(PlotArea::Secondary)), 0, 90);
}

void TstPlotArea::scaleAboutMiddles()
{
    PlotArea area(PlotArea::Side::Right, 5);
    showKnownSpans(area);

    area.scaleBy(0.5, PlotArea::PrimaryAxis | PlotArea::BandAxis);

    COMPARE_SPAN(area.timeSpan(), 250, 750);
    COMPARE_SPAN(shown(area.valueMap(PlotArea::Primary)), 12.5, 17.5);
    COMPARE_SPAN(shown(area.valueMap(PlotArea::Band)), 0.25, 0.75);
    COMPARE_SPAN(shown(area.valueMap(PlotArea::Secondary)), 0, 90);
    QVERIFY(near(area.timeDivision().upperBound(), 750));
    QVERIFY(near(area.valueDivision(PlotArea::Primary).upperBound(), 17.5));
}

void TstPlotArea::panFollowsTheMouse_data()
{
    QTest::addColumn<Axes>("rounded");
    QTest::addColumn<QwtInterval>("time");

    // 10.5 s a column: 3 columns to the right are 31.5 s earlier, or 32 s
    // from 210 s to 241.5 s in whole seconds.
    QTest::newRow("exact") << Axes() << QwtInterval(-31.5, 1018.5);
    QTest::newRow("whole seconds") << Axes(PlotArea::TimeAxis) << QwtInterval(-32, 1018);
}

void TstPlotArea::panFollowsTheMouse()
{
    QFETCH(Axes, rounded);
    QFETCH(QwtInterval, time);
    PlotArea area(PlotArea::Side::Right, 5);
    showKnownSpans(area);
    area.zoomTo(QwtInterval(0, 1050), QwtInterval(10, 20));

    // And 2 rows down, 0.2 V higher: the content follows the mouse.
    area.panBy(QPoint(70, 50), QPoint(73, 52), PlotArea::PrimaryAxis, rounded);

    COMPARE_SPAN(area.timeSpan(), time.minValue(), time.maxValue());
    COMPARE_SPAN(shown(area.valueMap(PlotArea::Primary)), 10.2, 20.2);
    COMPARE_SPAN(shown(area.valueMap(PlotArea::Secondary)), 0, 90);
    QVERIFY(near(area.timeDivision().lowerBound(), time.minValue()));
}

void TstPlotArea::wheelFactor_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("factor");
    QTest::newRow("one notch towards the user") << -120 << 0.9;
    QTest::newRow("three notches towards the user") << -360 << 0.729;
    QTest::newRow("one notch away from the user") << 120 << 1 / 0.9;
    QTest::newRow("two notches away from the user") << 240 << 1 / 0.81;
    QTest::newRow("part of a notch") << -60 << 1.0;
}

void TstPlotArea::wheelFactor()
{
    QFETCH(int, delta);
    QFETCH(double, factor);
    QVERIFY(near(PlotArea::wheelFactor(delta), factor));
}

void TstPlotArea::dragBoxStaysInThePlot_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("box");
    QTest::newRow("inside") << QPoint(90, 70) << QRect(QPoint(80, 50), QPoint(90, 70));
    QTest::newRow("up and left") << QPoint(70, 40) << QRect(QPoint(70, 40), QPoint(80, 50));
    QTest::newRow("one pixel left") << QPoint(79, 60) << QRect(QPoint(79, 50), QPoint(80, 60));
    QTest::newRow("out at the bottom right")
        << QPoint(300, 300) << QRect(QPoint(80, 50), QPoint(150, 120));
    QTest::newRow("out at the top left") << QPoint(0, 0) << QRect(QPoint(50, 20), QPoint(80, 50));
}

void TstPlotArea::dragBoxStaysInThePlot()
{
    QFETCH(QPoint, to);
    QFETCH(QRect, box);
    PlotArea area(PlotArea::Side::Right, 5);
    area.setRect(plotRect);
    QVERIFY(!area.isDragging());

    area.startDrag(QPoint(80, 50));
    QVERIFY(area.isDragging());
    QCOMPARE(area.dragBox(), QRect(80, 50, 1, 1));
    area.dragTo(to);
    QCOMPARE(area.dragBox(), box);

    QCOMPARE(area.endDrag(), box);
    QVERIFY(!area.isDragging());
}

void TstPlotArea::panGestureMovesFromItsLastPoint()
{
    PlotArea area(PlotArea::Side::Right, 5);
    showKnownSpans(area);
    area.startPan(QPoint(100, 70));
    QVERIFY(area.isPanning());

    area.panTo(QPoint(90, 70), Axes(), Axes());
    COMPARE_SPAN(area.timeSpan(), 100, 1100);
    area.panTo(QPoint(85, 70), Axes(), Axes());
    COMPARE_SPAN(area.timeSpan(), 150, 1150);

    area.endPan();
    QVERIFY(!area.isPanning());
}

void TstPlotArea::endGesturesDropsDragAndPan()
{
    PlotArea area(PlotArea::Side::Right, 5);
    area.setRect(plotRect);
    area.startDrag(QPoint(80, 50));
    area.startPan(QPoint(80, 50));
    area.endGestures();
    QVERIFY(!area.isDragging());
    QVERIFY(!area.isPanning());
}

void TstPlotArea::curvesAreClippedToTheirAxis()
{
    // A long series that swings from inside the band far above it.
    SampleSeries time;
    SampleSeries values;
    for (int i = 0; i <= 1000; ++i) {
        time.append(i);
        values.append(i % 2 ? 0.5 : 3.0);
    }
    PlotArea area(PlotArea::Side::Right, 5);
    showKnownSpans(area);
    const auto drawn = [&](QwtPlotCurve &curve, PlotArea::Axis axis, QImage *image) {
        image->fill(Qt::black);
        QPainter painter(image);
        auto *samples = new SeriesSamples(time, values, values.size());
        curve.setData(samples);
        curve.setPen(QPen(Qt::white, 1));
        area.drawCurve(&painter, curve, *samples, axis);
        return painter.hasClipping();
    };
    QImage image(200, 150, QImage::Format_RGB32);

    ZelnorPlotCurve inBand;
    QVERIFY(!drawn(inBand, PlotArea::Band, &image));
    QVERIFY(RenderProbe::count(image, bandRect, white) > bandRect.width());
    QCOMPARE(RenderProbe::count(image, image.rect(), white), RenderProbe::count(image, bandRect, white));
    // On the primary axis the values lie below the plot.
    ZelnorPlotCurve onPrimary;
    QVERIFY(!drawn(onPrimary, PlotArea::Primary, &image));
    QVERIFY(!RenderProbe::contains(image, image.rect(), white));
}

void TstPlotArea::crossHairAndDragBox()
{
    PlotArea area(PlotArea::Side::Right, 5);
    area.setRect(plotRect);
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        area.drawDragBox(&painter); // no drag: nothing
        area.drawCrossHair(&painter, QPoint(10, 10), red); // outside: nothing
        QVERIFY(!RenderProbe::contains(image, image.rect(), red));
        area.startDrag(QPoint(60, 30));
        area.dragTo(QPoint(79, 49));
        area.drawDragBox(&painter);
        area.drawCrossHair(&painter, QPoint(100, 100), red);
    }
    // The box's outline on its own edge pixels around its fill.
    QCOMPARE(RenderProbe::count(image, QRect(60, 30, 20, 20), QColor(127, 127, 127)), 4 * 19);
    QCOMPARE(RenderProbe::count(image, QRect(61, 31, 18, 18), QColor(63, 63, 63)), 18 * 18);
    QCOMPARE(RenderProbe::count(image, image.rect(), QColor(63, 63, 63)), 18 * 18);
    // The cross-hair spans the plot each way.
    QCOMPARE(RenderProbe::count(image, QRect(0, 100, 200, 1), red), 101);
    QCOMPARE(RenderProbe::count(image, QRect(100, 0, 1, 150), red), 101);
}

QTEST_MAIN(TstPlotArea)
#include "tst_plotarea.moc"
