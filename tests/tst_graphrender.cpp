#include "graphaxes.h"
#include "graphlayout.h"
#include "graphpalette.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "renderprobe.h"
#include "run.h"
#include "runregistry.h"
#include "samplerecords.h"
#include "testcolours.h"
#include "testsupport.h"
#include "viewstate.h"

#include <QAction>
#include <QLocale>
#include <QPainter>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using namespace TestColours;

const QColor temperatureRed(255, 0, 0);
const QColor resistanceMagenta(0xC7, 0x15, 0x85);
const QColor voltageGreen(0x00, 0xFF, 0x00);
const QColor slopeOnBlack(0xFF, 0xFF, 0x00);

// Records of a flat charge: constant current and temperature.
QVector<Zelnor3Data> flatCharge(int sampleCount, int current, int temperature)
{
    QVector<Zelnor3Data> records;
    for (int i = 0; i < sampleCount; ++i)
        records << SampleRecords::record(Zelnor3Data::Charge, 5 * i, 15000, current, temperature);
    return records;
}

// The gap between the two plot areas of a 550 x 350 window, inside the plot width.
const QRect gap(QPoint(40, 166), QPoint(450, 177));
const QRect gapRow(40, 171, 411, 1);

} // namespace


class TstGraphRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void resistanceBand();
    void zoomRect_data();
    void zoomRect();

    void currentRange_data();
    void currentRange();
    void temperatureRange_data();
    void temperatureRange();
    void resistanceRange();
    void voltageRange_data();
    void voltageRange();
    void slopeRange_data();
    void slopeRange();
    void energyRange_data();
    void energyRange();
    void spreadRange_data();
    void spreadRange();

    void emptyWindowShowsNoData();
    void windowNumberBox_data();
    void windowNumberBox();
    void paintedLayout();
    void timeIntervals_data();
    void timeIntervals();
    void oneSampleHasOneTickAndOneGridLine();
    void header_data();
    void header();
    void emptyHeader_data();
    void emptyHeader();
    void paintedAxes_data();
    void paintedAxes();
    void warmUpCurves_data();
    void warmUpCurves();
    void temperatureCurve_data();
    void temperatureCurve();
    void endMarker_data();
    void endMarker();
    void endMarkerFarOutsideTheRun_data();
    void endMarkerFarOutsideTheRun();
    void curvesStayInTheirAreas();
    void background_data();
    void background();
    void crossHair_data();
    void crossHair();
    void valueLabels_data();
    void valueLabels();
    void axisUnits_data();
    void axisUnits();
    void curveLegend_data();
    void curveLegend();
    void paleColoursDarkenOnWhite();

    void zoomedCurvesStayInZoomRect();
    void zoomedLeftAxisNeedsTemperature_data();
    void zoomedLeftAxisNeedsTemperature();
    void zoomedEndMarker();
    void zoomedUpperPlot_data();
    void zoomedUpperPlot();
    void setZoomDerivesDivisions_data();
    void setZoomDerivesDivisions();

    void keptCurvesFollowTheirChanges_data();
    void keptCurvesFollowTheirChanges();

private:
    // The window drawn as a page or a picture draws it, with its curves drawn
    // straight on.
    QImage pageOf(QSize size);

    const PlotArea &upperPlot() const { return window->plotArea(MdiGraphChild::Plot::Upper); }
    const PlotArea &lowerPlot() const { return window->plotArea(MdiGraphChild::Plot::Lower); }
    const PlotArea &zoomedPlot() const { return window->plotArea(MdiGraphChild::Plot::Zoomed); }

    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<MdiGraphChild> window;
};

void TstGraphRender::initTestCase()
{
    TestSupport::prepareApplication();
    QLocale::setDefault(QLocale::c());
}

void TstGraphRender::init()
{
    TestSupport::clearSettings();
    mainWindow.reset(new MainWindow);
    mainWindow->viewState()->setBlackBackground(true);
    mainWindow->viewState()->setDeltaMode(1);
    TestSupport::action(*mainWindow, "tempAct")->setChecked(true);
    TestSupport::action(*mainWindow, "rwAct")->setChecked(true);
    TestSupport::action(*mainWindow, "balancerAct")->setChecked(false);
    TestSupport::action(*mainWindow, "avgAct")->setChecked(false);
    window.reset(TestSupport::newGraphWindow(mainWindow->viewState()));
}

void TstGraphRender::cleanup()
{
    window.reset();
    mainWindow.reset();
}

void TstGraphRender::layout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("plotRight");
    QTest::addColumn<int>("timeAxisY");
    QTest::addColumn<int>("upperBottom");
    QTest::addColumn<int>("lowerTop");
    QTest::addColumn<int>("lowerBottom");
    QTest::addColumn<int>("timeTicks");
    QTest::addColumn<int>("valueTicks");

    // A window of 550 x 350 pixels measures 549 x 349.
    QTest::newRow("550 x 350") << 549 << 349 << 100 << 450 << 325 << 164 << 179 << 321 << 8 << 4;
    QTest::newRow("450 wide") << 449 << 349 << 100 << 350 << 325 << 164 << 179 << 321 << 4 << 4;
    QTest::newRow("500 wide") << 500 << 349 << 100 << 401 << 325 << 164 << 179 << 321 << 8 << 4;
    QTest::newRow("smallest") << 399 << 299 << 100 << 300 << 275 << 139 << 154 << 271 << 4 << 3;
    QTest::newRow("9 samples") << 549 << 349 << 9 << 450 << 325 << 164 << 179 << 321 << 8 << 4;
    QTest::newRow("8 samples") << 549 << 349 << 8 << 450 << 325 << 164 << 179 << 321 << 7 << 4;
    QTest::newRow("5 samples, narrow") << 449 << 349 << 5 << 350 << 325 << 164 << 179 << 321 << 4 << 4;
    QTest::newRow("one sample") << 549 << 349 << 1 << 450 << 325 << 164 << 179 << 321 << 0 << 4;
}

void TstGraphRender::layout()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, samples);
    QFETCH(int, plotRight);
    QFETCH(int, timeAxisY);
    QFETCH(int, upperBottom);
    QFETCH(int, lowerTop);
    QFETCH(int, lowerBottom);
    QFETCH(int, timeTicks);
    QFETCH(int, valueTicks);

    const GraphLayout layout = GraphLayout::normalView(width, height, samples);
    QCOMPARE(layout.plotLeft, 40);
    QCOMPARE(layout.plotRight, plotRight);
    QCOMPARE(layout.timeAxisY, timeAxisY);
    QCOMPARE(layout.upperTop, 22);
    QCOMPARE(layout.upperBottom, upperBottom);
    QCOMPARE(layout.lowerTop, lowerTop);
    QCOMPARE(layout.lowerBottom, lowerBottom);
    QCOMPARE(layout.upperArea, QRect(QPoint(40, 22), QPoint(plotRight, upperBottom)));
    QCOMPARE(layout.lowerArea, QRect(QPoint(40, lowerTop), QPoint(plotRight, lowerBottom)));
    QCOMPARE(layout.timeTicks, timeTicks);
    QCOMPARE(layout.valueTicks, valueTicks);
}

void TstGraphRender::resistanceBand()
{
    // h = 142, s = 23, m = 59
    QCOMPARE(GraphLayout::resistanceBandTop(179, 321), 238);
    QCOMPARE(GraphLayout::resistanceBandBottom(179, 321), 260);
}

void TstGraphRender::zoomRect_data()
{
    QTest::addColumn<bool>("balancer");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("plot") << false << QRect(QPoint(50, 12), QPoint(500, 318));
    QTest::newRow("balancer") << true << QRect(QPoint(50, 12), QPoint(440, 318));
}

void TstGraphRender::zoomRect()
{
    QFETCH(bool, balancer);
    QFETCH(QRect, expected);
    QCOMPARE(GraphLayout::zoomRect(549, 349, balancer), expected);
}

void TstGraphRender::currentRange_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::newRow("constant 0 A") << 0.0 << 0.0 << 0.0 << 0.125;
    QTest::newRow("constant 2 A") << 2.0 << 2.0 << 0.0 << 2.2;
    QTest::newRow("constant 0.1 A") << 0.1 << 0.1 << 0.0 << 0.225;
    QTest::newRow("wide span keeps min") << 0.5 << 2.0 << 0.5 << 2.2;
    QTest::newRow("narrow span") << 1.0 << 1.1 << 0.875 << 1.225;
    QTest::newRow("narrow span near 0") << 0.05 << 0.1 << 0.0 << 0.225;
}

void TstGraphRender::currentRange()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, lo);
    QFETCH(double, hi);
    const AxisRange range = AxisRange::current({ min, max });
    QCOMPARE(range.lo, lo);
    QCOMPARE(range.hi, hi);
}

void TstGraphRender::temperatureRange_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::newRow("steady 25.0") << 25.0 << 25.0 << 22.0 << 28.0;
    QTest::newRow("span below 3.5") << 24.9 << 26.1 << 22.0 << 29.0;
    QTest::newRow("wide span") << 20.0 << 30.0 << 19.0 << 32.0;
    QTest::newRow("below zero") << -5.5 << -1.0 << -7.0 << 1.0;
}

void TstGraphRender::temperatureRange()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, lo);
    QFETCH(double, hi);
    const AxisRange range = AxisRange::temperature({ min, max });
    QCOMPARE(range.lo, lo);
    QCOMPARE(range.hi, hi);
}

void TstGraphRender::resistanceRange()
{
    const AxisRange flat = AxisRange::resistance({ 24, 24 });
    QCOMPARE(flat.lo, -76.0);
    QCOMPARE(flat.hi, 124.0);
    const AxisRange varying = AxisRange::resistance({ 20, 30 });
    QCOMPARE(varying.lo, 20.0);
    QCOMPARE(varying.hi, 30.0);
}

void TstGraphRender::voltageRange_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("cellType");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::newRow("4 LiPo inside the range") << 14.8 << 16.8 << 4 << int(Zelnor3Data::LiPo) << 13.2 << 17.4;
    QTest::newRow("4 LiPo beyond the range") << 12.0 << 18.0 << 4 << int(Zelnor3Data::LiPo) << 12.0 << 18.0;
    QTest::newRow("6 NiMh") << 7.0 << 9.0 << 6 << int(Zelnor3Data::NiMh) << 6.0 << 11.1;
    QTest::newRow("unknown chemistry") << 3.0 << 4.0 << 1 << int(Zelnor3Data::NoCellType) << 0.0 << 4.0;
}

void TstGraphRender::voltageRange()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, cells);
    QFETCH(int, cellType);
    QFETCH(double, lo);
    QFETCH(double, hi);
    const AxisRange range = AxisRange::packVoltage({ min, max }, cells, cellType);
    QCOMPARE(range.lo, lo);
    QCOMPARE(range.hi, hi);
}

void TstGraphRender::slopeRange_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::newRow("small slope") << 0.0 << 49.0 << int(Zelnor3Data::Charge) << -100.0 << 100.0;
    QTest::newRow("charge") << 0.0 << 100.0 << int(Zelnor3Data::Charge) << -100.0 << 170.0;
    QTest::newRow("discharge") << -100.0 << 0.0 << int(Zelnor3Data::Discharge) << -170.0 << 100.0;
    QTest::newRow("balancing") << 0.0 << 100.0 << int(Zelnor3Data::Balancing) << -70.0 << 170.0;
}

void TstGraphRender::slopeRange()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, mode);
    QFETCH(double, lo);
    QFETCH(double, hi);
    const AxisRange range = AxisRange::voltageSlope({ min, max }, mode);
    QCOMPARE(range.lo, lo);
    QCOMPARE(range.hi, hi);
}

void TstGraphRender::energyRange_data()
{
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("hi");
    QTest::newRow("1234") << 1234.0 << 1500.0;
    QTest::newRow("12345") << 12345.0 << 15000.0;
    QTest::newRow("999") << 999.0 << 1000.0;
    QTest::newRow("1000 still in steps of 50") << 1000.0 << 1050.0;
    QTest::newRow("10000 still in steps of 500") << 10000.0 << 10500.0;
    QTest::newRow("nothing charged") << 0.0 << 50.0;
}

void TstGraphRender::energyRange()
{
    QFETCH(double, max);
    QFETCH(double, hi);
    const AxisRange range = AxisRange::energy({ 7, max });
    QCOMPARE(range.lo, 7.0);
    QCOMPARE(range.hi, hi);
}

void TstGraphRender::spreadRange_data()
{
    QTest::addColumn<double>("largest");
    QTest::addColumn<double>("hi");
    QTest::newRow("0.05 V") << 0.05 << 0.26;
    QTest::newRow("0.13 V") << 0.13 << 0.26;
    QTest::newRow("0.2 V") << 0.2 << 0.7;
}

void TstGraphRender::spreadRange()
{
    QFETCH(double, largest);
    QFETCH(double, hi);
    const AxisRange range = AxisRange::cellSpread(largest);
    QCOMPARE(range.lo, 0.0);
    QCOMPARE(range.hi, hi);
}

void TstGraphRender::emptyWindowShowsNoData()
{
    const QImage image = RenderProbe::paint(*window);
    QVERIFY(RenderProbe::contains(image, QRect(150, 140, 250, 70), noDataGrey));
    QVERIFY(RenderProbe::contains(image, QRect(1, 328, 10, 21), yellow));
    // No axes.
    QCOMPARE(RenderProbe::runs(image, 325, 0, 549, GraphPalette::onBlack.axis), 0);
    QCOMPARE(image.pixelColor(38, 100), black);
    QCOMPARE(image.pixelColor(500, 50), black);
}

void TstGraphRender::windowNumberBox_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("right");
    QTest::newRow("one digit") << 3 << 10;
    QTest::newRow("two digits") << 12 << 14;
}

void TstGraphRender::windowNumberBox()
{
    QFETCH(int, number);
    QFETCH(int, right);
    // The number is the run's among the runs of the program.
    RunRegistry runs;
    for (int i = 1; i < number; ++i)
        runs.createRun();
    Run *run = runs.createRun();
    MdiGraphChild numbered(run, mainWindow->viewState());
    SampleRecords::feed(*run, SampleRecords::charge(50));
    const QImage image = RenderProbe::paint(numbered);
    const QRect box(QPoint(1, 328), QPoint(right, 348));
    QCOMPARE(image.pixelColor(box.topLeft()), yellow);
    QCOMPARE(image.pixelColor(box.bottomRight()), yellow);
    QCOMPARE(image.pixelColor(box.topRight()), yellow);
    QVERIFY(image.pixelColor(right + 1, 338) != yellow);
    QVERIFY(image.pixelColor(0, 338) != yellow);
    QVERIFY(image.pixelColor(5, 327) != yellow);
    QVERIFY(RenderProbe::containsShade(image, box, black, yellow)); // the number
}

void TstGraphRender::paintedLayout()
{
    SampleRecords::feed(*window->run(), SampleRecords::charge(200));
    const QImage image = RenderProbe::paint(*window);
    QCOMPARE(window->layout().upperArea, QRect(QPoint(40, 22), QPoint(450, 164)));
    QCOMPARE(window->layout().lowerArea, QRect(QPoint(40, 179), QPoint(450, 321)));
    QCOMPARE(window->layout().timeAxisY, 325);
    QCOMPARE(window->layout().valueTicks, 4);

    const QColor axis = GraphPalette::onBlack.axis;
    for (int x : { 40, 100, 245, 450 })
        QCOMPARE(image.pixelColor(x, 325), axis);
    QVERIFY(image.pixelColor(39, 325) != axis);
    QVERIFY(image.pixelColor(451, 325) != axis);
    // Value-axis frames on both sides of each area, not across the gap.
    for (int y : { 22, 100, 164, 179, 250, 321 }) {
        QCOMPARE(image.pixelColor(38, y), axis);
        QCOMPARE(image.pixelColor(452, y), axis);
    }
    QCOMPARE(image.pixelColor(38, 171), black);
    QCOMPARE(image.pixelColor(452, 171), black);
    // Ticks of the value axes: 5 per area (4 intervals), outside the frame.
    QCOMPARE(RenderProbe::count(image, QRect(35, 22, 3, 143), axis), 5 * 3);
    QCOMPARE(RenderProbe::count(image, QRect(453, 179, 3, 143), axis), 5 * 3);
    // The vertical grid crosses the gap between the areas.
    QVERIFY(RenderProbe::contains(image, gap, gridOnBlack));
}

void TstGraphRender::timeIntervals_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("intervals");
    QTest::newRow("550 wide") << 550 << 200 << 8;
    QTest::newRow("450 wide") << 450 << 200 << 4;
    QTest::newRow("6 samples") << 550 << 6 << 5;
}

void TstGraphRender::timeIntervals()
{
    QFETCH(int, width);
    QFETCH(int, samples);
    QFETCH(int, intervals);
    SampleRecords::feed(*window->run(), SampleRecords::charge(samples));
    const QImage image = RenderProbe::paint(*window, QSize(width, 350));
    const int plotRight = width - 1 - 99;
    // Row 327 holds only the ticks below the time axis.
    QCOMPARE(RenderProbe::runs(image, 327, 0, width - 1, GraphPalette::onBlack.axis), intervals + 1);
    QCOMPARE(image.pixelColor(40, 327), GraphPalette::onBlack.axis);
    QCOMPARE(image.pixelColor(plotRight, 327), GraphPalette::onBlack.axis);
    QCOMPARE(image.pixelColor(40, 329), black);
}

void TstGraphRender::oneSampleHasOneTickAndOneGridLine()
{
    SampleRecords::feed(*window->run(), SampleRecords::charge(1));
    const QImage image = RenderProbe::paint(*window);
    QCOMPARE(window->layout().timeTicks, 0);
    QCOMPARE(RenderProbe::runs(image, 327, 0, 549, GraphPalette::onBlack.axis), 1);
    QCOMPARE(image.pixelColor(40, 327), GraphPalette::onBlack.axis);
    // One vertical grid line at the tick crosses the gap between the areas.
    QVERIFY(RenderProbe::contains(image, QRect(40, 166, 1, 12), gridOnBlack));
    QVERIFY(!RenderProbe::contains(image, gap.adjusted(1, 0, 0, 0), gridOnBlack));
    // The first label stands under the tick.
    QVERIFY(RenderProbe::containsShade(image, QRect(20, 333, 45, 12), GraphPalette::onBlack.axis, black));
}

void TstGraphRender::header_data()
{
    QTest::addColumn<int>("energy");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<QString>("expected");
    const QString degree(QChar(0x00B0));
    QTest::newRow("charge") << 1234 << 235
                            << QStringLiteral("Charge  4xLiPo  16.80 V   2.00 A  23.5 %1C  1.234 Ah  01:02:05").arg(degree);
    QTest::newRow("large energy") << 123456 << 235
                                  << QStringLiteral("Charge  4xLiPo  16.80 V   2.00 A  23.5 %1C  123.46 Ah  01:02:05").arg(degree);
    QTest::newRow("no temperature")
            << 1234 << 0
            << QStringLiteral("Charge  4xLiPo  16.80 V   2.00 A  --%1- %2C  1.234 Ah  01:02:05")
                       .arg(QLocale::system().decimalPoint()).arg(degree);
}

void TstGraphRender::header()
{
    QFETCH(int, energy);
    QFETCH(int, temperature);
    QFETCH(QString, expected);
    // The header tells the newest record.
    Zelnor3Data first = SampleRecords::record(Zelnor3Data::Charge, 0, 15000, 1000, 200);
    window->run()->addData(first);
    Zelnor3Data last = SampleRecords::record(Zelnor3Data::Charge, 3725, 16800, 2000, temperature);
    last.energy = energy;
    window->run()->addData(last);
    QCOMPARE(window->buildHeader(), expected);
}

void TstGraphRender::emptyHeader_data()
{
    QTest::addColumn<int>("cellCount");
    QTest::addColumn<int>("mode");
    QTest::newRow("no cells") << 0 << int(Zelnor3Data::Charge);
    QTest::newRow("no mode") << 4 << int(Zelnor3Data::NoMode);
}

void TstGraphRender::emptyHeader()
{
    QFETCH(int, cellCount);
    QFETCH(int, mode);
    QVERIFY(window->buildHeader().isEmpty());
    Zelnor3Data first = SampleRecords::record(mode, 0, 15000, 1000, 200);
    first.cellCount = cellCount;
    window->run()->addData(first);
    // Only the first record decides; the newest would have a header.
    Zelnor3Data newest = SampleRecords::record(Zelnor3Data::Charge, 5, 15000, 1000, 200);
    window->run()->addData(newest);
    QVERIFY(window->buildHeader().isEmpty());
}

void TstGraphRender::paintedAxes_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<double>("currentTop");
    QTest::addColumn<double>("currentBottom");
    QTest::addColumn<double>("temperatureTop");
    QTest::addColumn<double>("temperatureBottom");
    // The free ranges widened onto four intervals of 1-2-5 steps: 0 ... 0.125 A
    // onto 0.05 A, 0 ... 2.2 A onto 1 A, 22 ... 28 degrees onto 2 degrees.
    QTest::newRow("0 A at 25.0 C") << 0 << 250 << 0.2 << 0.0 << 30.0 << 22.0;
    QTest::newRow("2 A at 25.0 C") << 2000 << 250 << 4.0 << 0.0 << 30.0 << 22.0;
}

void TstGraphRender::paintedAxes()
{
    QFETCH(int, current);
    QFETCH(int, temperature);
    QFETCH(double, currentTop);
    QFETCH(double, currentBottom);
    QFETCH(double, temperatureTop);
    QFETCH(double, temperatureBottom);
    SampleRecords::feed(*window->run(), flatCharge(30, current, temperature));
    RenderProbe::paint(*window);
    QCOMPARE(lowerPlot().valueMap(PlotArea::Primary).s1(), currentTop);
    QCOMPARE(lowerPlot().valueMap(PlotArea::Primary).s2(), currentBottom);
    QCOMPARE(lowerPlot().valueMap(PlotArea::Primary).p1(), 179.0);
    QCOMPARE(lowerPlot().valueMap(PlotArea::Primary).p2(), 321.0);
    QCOMPARE(lowerPlot().valueMap(PlotArea::Secondary).s1(), temperatureTop);
    QCOMPARE(lowerPlot().valueMap(PlotArea::Secondary).s2(), temperatureBottom);
}

void TstGraphRender::warmUpCurves_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("switchesOn");
    QTest::addColumn<bool>("slope");
    QTest::addColumn<bool>("resistance");
    QTest::newRow("17 samples") << 17 << int(Zelnor3Data::Charge) << true << false << false;
    QTest::newRow("40 samples") << 40 << int(Zelnor3Data::Charge) << true << true << true;
    QTest::newRow("switches off") << 40 << int(Zelnor3Data::Charge) << false << false << false;
    QTest::newRow("discharge has no band") << 40 << int(Zelnor3Data::Discharge) << true << true << false;
}

void TstGraphRender::warmUpCurves()
{
    QFETCH(int, samples);
    QFETCH(int, mode);
    QFETCH(bool, switchesOn);
    QFETCH(bool, slope);
    QFETCH(bool, resistance);
    mainWindow->viewState()->setDeltaMode(switchesOn ? 1 : 0);
    TestSupport::action(*mainWindow, "rwAct")->setChecked(switchesOn);
    SampleRecords::feed(*window->run(),
                        mode == Zelnor3Data::Charge ? SampleRecords::charge(samples)
                                                    : SampleRecords::discharge(samples));
    const QImage image = RenderProbe::paint(*window);
    // The curves, below the legend rows that name them.
    constexpr int legendRow = 14;
    const QRect upperCurves = window->layout().upperArea.adjusted(0, legendRow, 0, 0);
    const QRect lowerCurves = window->layout().lowerArea.adjusted(0, legendRow, 0, 0);
    QCOMPARE(RenderProbe::contains(image, upperCurves, slopeOnBlack), slope);
    QCOMPARE(RenderProbe::contains(image, lowerCurves, resistanceMagenta), resistance);
    // The band keeps to the middle sixth of the lower area.
    QVERIFY(!RenderProbe::contains(image, QRect(QPoint(40, 179 + legendRow), QPoint(450, 237)),
                                   resistanceMagenta));
    QVERIFY(!RenderProbe::contains(image, QRect(QPoint(40, 261), QPoint(450, 321)), resistanceMagenta));
}

void TstGraphRender::temperatureCurve_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<int>("firstTemperature");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("on") << true << 250 << true;
    QTest::newRow("switched off") << false << 250 << false;
    QTest::newRow("no sensor") << true << 0 << false;
}

void TstGraphRender::temperatureCurve()
{
    QFETCH(bool, switchOn);
    QFETCH(int, firstTemperature);
    QFETCH(bool, drawn);
    TestSupport::action(*mainWindow, "tempAct")->setChecked(switchOn);
    QVector<Zelnor3Data> records = flatCharge(30, 1000, 250);
    records[0].temperature = firstTemperature;
    SampleRecords::feed(*window->run(), records);
    const QImage image = RenderProbe::paint(*window);
    QCOMPARE(RenderProbe::contains(image, window->layout().lowerArea, temperatureRed), drawn);
    // Its labels stand left of the lower area.
    QCOMPARE(RenderProbe::containsShade(image, QRect(0, 170, 35, 155), temperatureRed, black), drawn);
}

void TstGraphRender::endMarker_data()
{
    QTest::addColumn<int>("flagged");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("none") << -1 << false;
    QTest::newRow("first record") << 0 << false;
    QTest::newRow("record 10") << 10 << true;
}

void TstGraphRender::endMarker()
{
    QFETCH(int, flagged);
    QFETCH(bool, drawn);
    QVector<Zelnor3Data> records = SampleRecords::charge(60);
    if (flagged >= 0) {
        records[flagged].flag4 = 'E';
        records[30].flag4 = 'E';
    }
    SampleRecords::feed(*window->run(), records);
    const QImage image = RenderProbe::paint(*window);
    QCOMPARE(RenderProbe::contains(image, gapRow, white), drawn);
    if (drawn) {
        const int x = int(upperPlot().timeMap().transform(records[flagged].time));
        QCOMPARE(image.pixelColor(x, 171), white);
        QCOMPARE(image.pixelColor(x, 22), white);
        QCOMPARE(image.pixelColor(x, 321), white);
        QVERIFY(image.pixelColor(x, 323) != white);
    }
}

void TstGraphRender::endMarkerFarOutsideTheRun_data()
{
    QTest::addColumn<int>("flaggedTime");
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<bool>("drawn");
    for (const bool zoomed : { false, true }) {
        const char *view = zoomed ? "zoomed" : "normal";
        QTest::addRow("%s view, at the run's end", view) << 1 << zoomed << true;
        QTest::addRow("%s view, far after the run", view) << 2000000000 << zoomed << false;
        QTest::addRow("%s view, far before the run", view) << -2000000000 << zoomed << false;
    }
}

void TstGraphRender::endMarkerFarOutsideTheRun()
{
    QFETCH(int, flaggedTime);
    QFETCH(bool, zoomed);
    QFETCH(bool, drawn);
    // The time axis runs from the first record to the last, 0 to 1 s; the
    // flagged record between them lies some 1e12 pixels off the plot.
    QVector<Zelnor3Data> records(6, SampleRecords::record(Zelnor3Data::Charge, 0, 16800, 2000, 250));
    records[1].setTime(flaggedTime);
    records[1].flag4 = 'E';
    records.last().setTime(1);
    SampleRecords::feed(*window->run(), records);
    RenderProbe::paint(*window);
    if (zoomed)
        window->setZoom(1, QwtInterval(0, 1), QwtInterval(0, 2.5), QwtInterval(0, 0));
    const QImage image = RenderProbe::paint(*window);
    const QRect plot = zoomed ? zoomedPlot().rect()
                              : window->layout().upperArea.united(window->layout().lowerArea);

    // Nothing else in the plot is white.
    QCOMPARE(RenderProbe::contains(image, plot.adjusted(-10, 0, 10, 0), white), drawn);
    // At the run's end it stands on the plot's last column; grid lines cross it.
    if (drawn)
        QVERIFY(RenderProbe::count(image, QRect(plot.right(), plot.top(), 1, plot.height()), white)
                > plot.height() / 2);
}

void TstGraphRender::curvesStayInTheirAreas()
{
    mainWindow->viewState()->setDeltaMode(2);
    SampleRecords::feed(*window->run(), SampleRecords::charge(300));
    const QImage image = RenderProbe::paint(*window);
    const QRect plotWidth(40, 0, 411, 350);
    const QColor current = GraphPalette::onBlack.current;
    QVERIFY(RenderProbe::contains(image, window->layout().lowerArea, current));
    QVERIFY(RenderProbe::contains(image, window->layout().upperArea, voltageGreen));
    const int currentInside = RenderProbe::count(image, window->layout().lowerArea, current);
    QCOMPARE(RenderProbe::count(image, plotWidth, current), currentInside);
    const int voltageInside = RenderProbe::count(image, window->layout().upperArea, voltageGreen);
    QCOMPARE(RenderProbe::count(image, plotWidth, voltageGreen), voltageInside);
}

void TstGraphRender::background_data()
{
    QTest::addColumn<bool>("blackBackground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("axis");
    QTest::addColumn<QColor>("current");
    QTest::addColumn<QColor>("grid");
    QTest::addColumn<int>("penWidth");
    QTest::newRow("black") << true << black << QColor(180, 180, 180) << QColor(0x00, 0x7A, 0xF5)
                           << gridOnBlack << 1;
    QTest::newRow("white") << false << white << QColor(127, 127, 127) << QColor(0, 0, 255)
                           << QColor(215, 215, 215) << 2;
}

void TstGraphRender::background()
{
    QFETCH(bool, blackBackground);
    QFETCH(QColor, background);
    QFETCH(QColor, axis);
    QFETCH(QColor, current);
    QFETCH(QColor, grid);
    QFETCH(int, penWidth);
    mainWindow->viewState()->setBlackBackground(blackBackground);
    SampleRecords::feed(*window->run(), flatCharge(30, 2000, 250));
    const QImage image = RenderProbe::paint(*window);
    QCOMPARE(image.pixelColor(545, 5), background);
    QCOMPARE(image.pixelColor(245, 325), axis);
    QVERIFY(RenderProbe::contains(image, gap, grid));
    // The flat current is a horizontal line as thick as the pen.
    QCOMPARE(RenderProbe::count(image, QRect(100, 179, 1, 143), current), penWidth);
    QCOMPARE(RenderProbe::count(image, QRect(100, 179, 1, 143), temperatureRed), penWidth);
}

void TstGraphRender::crossHair_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("upper area") << QPoint(250, 100) << true;
    QTest::newRow("lower area") << QPoint(250, 300) << true;
    QTest::newRow("between the areas") << QPoint(250, 171) << false;
    QTest::newRow("hidden") << QPoint(0, 0) << false;
}

void TstGraphRender::crossHair()
{
    QFETCH(QPoint, position);
    QFETCH(bool, drawn);
    SampleRecords::feed(*window->run(), flatCharge(30, 2000, 250));
    RenderProbe::paint(*window);
    // A null point stands for no click at all.
    if (!position.isNull())
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, position);
    QCOMPARE(window->crossHair(), position);
    const QImage image = RenderProbe::paint(*window);
    // The vertical line crosses the gap, the horizontal one the plot width.
    QCOMPARE(image.pixelColor(250, 171) == crossHairOnBlack, drawn);
    QCOMPARE(image.pixelColor(41, position.y()) == crossHairOnBlack, drawn);
    QCOMPARE(image.pixelColor(449, position.y()) == crossHairOnBlack, drawn);
}

void TstGraphRender::valueLabels_data()
{
    // A flat charge at 2 A and 25.0 degrees: current axis 0 ... 4 in the right
    // column, temperature axis 22 ... 30 in the left one, on 1-2-5 steps, labels
    // from the bottom of the lower area up at 35.5 pixel steps.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("baseline");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    const QColor current(0x00, 0x7A, 0xF5);
    QTest::newRow("current bottom") << 457 << 325 << " 0.00" << current;
    QTest::newRow("current second") << 457 << 290 << " 1.00" << current;
    QTest::newRow("current top") << 457 << 183 << " 4.00" << current;
    QTest::newRow("temperature bottom") << 10 << 325 << "22.0" << temperatureRed;
    QTest::newRow("temperature middle") << 10 << 254 << "26.0" << temperatureRed;
    QTest::newRow("temperature top") << 10 << 183 << "30.0" << temperatureRed;
}

void TstGraphRender::valueLabels()
{
    QFETCH(int, x);
    QFETCH(int, baseline);
    QFETCH(QString, text);
    QFETCH(QColor, color);
    SampleRecords::feed(*window->run(), flatCharge(20, 2000, 250));
    const QImage image = RenderProbe::paint(*window);

    // The same text drawn alone where the label belongs.
    QImage expected(image.size(), image.format());
    expected.fill(black);
    {
        QPainter painter(&expected);
        painter.setFont(QFont(QStringLiteral("Arial"), 8));
        painter.setPen(color);
        painter.drawText(x, baseline, text);
    }
    // The label's own strip of its column, clear of ticks and the number box.
    const QRect strip = x > 400 ? QRect(456, baseline - 11, 94, 14) : QRect(0, baseline - 11, 34, 14);
    QCOMPARE(image.copy(strip), expected.copy(strip));
}

void TstGraphRender::axisUnits_data()
{
    // A flat charge at 15 V, 2 A and 25.0 degrees, whose curves keep to the
    // middle of each plot, clear of the corners.
    QTest::addColumn<int>("zoomTarget"); // 0: the normal view
    QTest::addColumn<QRect>("plot");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QColor>("color");
    const QRect upper(QPoint(40, 22), QPoint(450, 164));
    const QRect lower(QPoint(40, 179), QPoint(450, 321));
    const QRect zoomed(QPoint(50, 12), QPoint(500, 318));
    const QColor current(0x00, 0x7A, 0xF5);
    QTest::newRow("voltage") << 0 << upper << false << "V" << voltageGreen;
    QTest::newRow("slope") << 0 << upper << true << "mV/min" << slopeOnBlack;
    QTest::newRow("current") << 0 << lower << false << "A" << current;
    QTest::newRow("temperature") << 0 << lower << true << QString::fromUtf8("°C") << temperatureRed;
    QTest::newRow("zoomed voltage") << 2 << zoomed << false << "V" << voltageGreen;
    QTest::newRow("zoomed slope") << 2 << zoomed << true << "mV/min" << slopeOnBlack;
    QTest::newRow("zoomed current") << 1 << zoomed << false << "A" << current;
    QTest::newRow("zoomed temperature") << 1 << zoomed << true << QString::fromUtf8("°C")
                                        << temperatureRed;
}

void TstGraphRender::axisUnits()
{
    QFETCH(int, zoomTarget);
    QFETCH(QRect, plot);
    QFETCH(bool, left);
    QFETCH(QString, unit);
    QFETCH(QColor, color);
    SampleRecords::feed(*window->run(), flatCharge(20, 2000, 250));
    RenderProbe::paint(*window);
    if (zoomTarget == 1)
        window->setZoom(1, QwtInterval(0, 95), QwtInterval(0, 4), QwtInterval(20, 30));
    else if (zoomTarget == 2)
        window->setZoom(2, QwtInterval(0, 95), QwtInterval(10, 20), QwtInterval(-100, 100));
    const QImage image = RenderProbe::paint(*window);

    // The unit drawn alone in the plot's top corner on its axis's side.
    QImage expected(image.size(), image.format());
    expected.fill(black);
    {
        QPainter painter(&expected);
        painter.setFont(QFont(QStringLiteral("Arial"), 8));
        painter.setPen(color);
        painter.drawText(plot.adjusted(3, 1, -3, 0),
                         (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop, unit);
    }
    // Where the text inks the corner, and only there, it has the axis's colour.
    const auto inked = [&color](const QColor &pixel) {
        return std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green())
                + std::abs(pixel.blue() - color.blue())
                < 0.4 * (color.red() + color.green() + color.blue());
    };
    const QRect corner = left ? QRect(plot.left() + 1, plot.top() + 1, 45, 12)
                              : QRect(plot.right() - 45, plot.top() + 1, 45, 12);
    int covered = 0;
    for (int y = corner.top(); y <= corner.bottom(); ++y) {
        for (int x = corner.left(); x <= corner.right(); ++x) {
            const bool drawn = inked(expected.pixelColor(x, y));
            covered += drawn;
            QCOMPARE(inked(image.pixelColor(x, y)), drawn);
        }
    }
    QVERIFY(covered > 3);
}

void TstGraphRender::curveLegend_data()
{
    // Which curves each plot's legend names, by their colours.
    QTest::addColumn<bool>("temperature");
    QTest::addColumn<bool>("resistance");
    QTest::addColumn<int>("deltaMode");
    QTest::addColumn<QVector<QColor>>("upperNamed");
    QTest::addColumn<QVector<QColor>>("upperNotNamed");
    QTest::addColumn<QVector<QColor>>("lowerNamed");
    QTest::addColumn<QVector<QColor>>("lowerNotNamed");
    const QColor current(0x00, 0x7A, 0xF5);
    const QColor energy(255, 127, 0);
    QTest::newRow("every curve")
            << true << true << 1 << QVector<QColor>{ voltageGreen, slopeOnBlack }
            << QVector<QColor>{ energy }
            << QVector<QColor>{ current, temperatureRed, resistanceMagenta } << QVector<QColor>{};
    QTest::newRow("no temperature")
            << false << true << 1 << QVector<QColor>{ voltageGreen, slopeOnBlack }
            << QVector<QColor>{} << QVector<QColor>{ current, resistanceMagenta }
            << QVector<QColor>{ temperatureRed };
    QTest::newRow("no resistance, energy")
            << true << false << 2 << QVector<QColor>{ voltageGreen, energy }
            << QVector<QColor>{ slopeOnBlack } << QVector<QColor>{ current, temperatureRed }
            << QVector<QColor>{ resistanceMagenta };
    QTest::newRow("voltage and current only")
            << false << false << 0 << QVector<QColor>{ voltageGreen }
            << QVector<QColor>{ slopeOnBlack, energy } << QVector<QColor>{ current }
            << QVector<QColor>{ temperatureRed, resistanceMagenta };
}

void TstGraphRender::curveLegend()
{
    QFETCH(bool, temperature);
    QFETCH(bool, resistance);
    QFETCH(int, deltaMode);
    QFETCH(QVector<QColor>, upperNamed);
    QFETCH(QVector<QColor>, upperNotNamed);
    QFETCH(QVector<QColor>, lowerNamed);
    QFETCH(QVector<QColor>, lowerNotNamed);
    TestSupport::action(*mainWindow, "tempAct")->setChecked(temperature);
    TestSupport::action(*mainWindow, "rwAct")->setChecked(resistance);
    mainWindow->viewState()->setDeltaMode(deltaMode);
    // Flat curves keep to the middle of the plots, clear of the legend rows.
    SampleRecords::feed(*window->run(), flatCharge(40, 2000, 250));
    const QImage image = RenderProbe::paint(*window);

    // The row at each plot's top between the units in its corners.
    const QRect upperRow(90, 23, 311, 12);
    const QRect lowerRow(90, 180, 311, 12);
    for (const QColor &color : upperNamed)
        QVERIFY(RenderProbe::containsShade(image, upperRow, color, black));
    for (const QColor &color : upperNotNamed)
        QVERIFY(!RenderProbe::containsShade(image, upperRow, color, black));
    for (const QColor &color : lowerNamed)
        QVERIFY(RenderProbe::containsShade(image, lowerRow, color, black));
    for (const QColor &color : lowerNotNamed)
        QVERIFY(!RenderProbe::containsShade(image, lowerRow, color, black));
}

void TstGraphRender::paleColoursDarkenOnWhite()
{
    mainWindow->viewState()->setBlackBackground(false);
    SampleRecords::feed(*window->run(), SampleRecords::charge(200));
    const QImage image = RenderProbe::paint(*window);
    // The voltage and its slope, curves and labels, in their darker shades.
    const QRect upperWithLabels(0, 22, 550, 143);
    for (const QColor &pale : { green, QColor(255, 215, 0) })
        QVERIFY(!RenderProbe::contains(image, upperWithLabels, pale));
    QVERIFY(RenderProbe::contains(image, window->layout().upperArea, greenOnWhite));
    QVERIFY(RenderProbe::contains(image, window->layout().upperArea, goldOnWhite));
    QVERIFY(RenderProbe::containsShade(image, QRect(0, 22, 38, 143), goldOnWhite, white));
    QVERIFY(RenderProbe::containsShade(image, QRect(456, 22, 40, 143), greenOnWhite, white));
}

void TstGraphRender::zoomedCurvesStayInZoomRect()
{
    SampleRecords::feed(*window->run(), SampleRecords::charge(720));
    RenderProbe::paint(*window);
    // The current runs above and below 0.5 ... 1.5 A.
    window->setZoom(1, QwtInterval(2000, 3000), QwtInterval(0.5, 1.5), QwtInterval(27, 29));
    const QImage image = RenderProbe::paint(*window);
    const QRect zoomRect(QPoint(50, 12), QPoint(500, 318));
    QCOMPARE(zoomedPlot().rect(), zoomRect);
    QCOMPARE(zoomedPlot().valueTicks(), 9);
    const QRect plotWidth(50, 0, 451, 350);
    const QColor current = GraphPalette::onBlack.current;
    for (const QColor &curve : { current, temperatureRed }) {
        const int inside = RenderProbe::count(image, zoomRect, curve);
        QVERIFY(inside > 0);
        QCOMPARE(RenderProbe::count(image, plotWidth, curve), inside);
    }
    // The right axis labels the current in its colour; the time axis is below.
    QVERIFY(RenderProbe::containsShade(image, QRect(505, 0, 45, 330), current, black));
    QVERIFY(RenderProbe::contains(image, QRect(50, 319, 451, 30), GraphPalette::onBlack.axis));
}

void TstGraphRender::zoomedLeftAxisNeedsTemperature_data()
{
    QTest::addColumn<bool>("temperature");
    QTest::newRow("temperature on") << true;
    QTest::newRow("temperature off") << false;
}

void TstGraphRender::zoomedLeftAxisNeedsTemperature()
{
    QFETCH(bool, temperature);
    TestSupport::action(*mainWindow, "tempAct")->setChecked(temperature);
    SampleRecords::feed(*window->run(), SampleRecords::charge(720));
    RenderProbe::paint(*window);
    window->setZoom(1, QwtInterval(1000, 3000), QwtInterval(0, 2.5), QwtInterval(22, 32));
    const QImage image = RenderProbe::paint(*window);
    const QRect leftOfPlot(0, 12, 50, 307);
    QCOMPARE(RenderProbe::contains(image, leftOfPlot, GraphPalette::onBlack.axis), temperature);
    QCOMPARE(RenderProbe::containsShade(image, leftOfPlot, temperatureRed, black), temperature);
}

void TstGraphRender::zoomedEndMarker()
{
    QVector<Zelnor3Data> records = SampleRecords::charge(720);
    records[410].flag4 = 'E'; // at 2050 s, between two grid lines
    SampleRecords::feed(*window->run(), records);
    RenderProbe::paint(*window);
    window->setZoom(1, QwtInterval(1500, 2500), QwtInterval(0, 2.5), QwtInterval(0, 0));
    const QImage image = RenderProbe::paint(*window);
    const int x = int(zoomedPlot().timeMap().transform(2050));
    // The grid lines cross it.
    const int markerPixels = RenderProbe::count(image, QRect(x, 12, 1, 307), white);
    QVERIFY(markerPixels > 250);
    QCOMPARE(RenderProbe::count(image, QRect(0, 12, 550, 307), white), markerPixels);

    // Scrolled just past it, the marker would stand in the left margin; it is
    // not drawn outside the zoomed plot.
    window->setZoom(1, QwtInterval(2110, 3110), QwtInterval(0, 2.5), QwtInterval(0, 0));
    const QImage later = RenderProbe::paint(*window);
    const int outside = int(zoomedPlot().timeMap().transform(2050));
    QVERIFY(outside > 0 && outside < zoomedPlot().rect().left());
    QVERIFY(!RenderProbe::contains(later, QRect(0, 12, 550, 307), white));
}

void TstGraphRender::zoomedUpperPlot_data()
{
    QTest::addColumn<int>("deltaMode");
    QTest::addColumn<QColor>("secondary");
    QTest::newRow("slope") << 1 << slopeOnBlack;
    QTest::newRow("energy") << 2 << QColor(255, 127, 0);
}

void TstGraphRender::zoomedUpperPlot()
{
    QFETCH(int, deltaMode);
    QFETCH(QColor, secondary);
    mainWindow->viewState()->setDeltaMode(deltaMode);
    SampleRecords::feed(*window->run(), SampleRecords::charge(720));
    RenderProbe::paint(*window);
    window->setZoom(2, QwtInterval(0, 3600), QwtInterval(14.5, 17.5),
                    deltaMode == 1 ? QwtInterval(-50, 150) : QwtInterval(0, 2000));
    const QImage image = RenderProbe::paint(*window);
    const QRect zoomRect(QPoint(50, 12), QPoint(500, 318));
    QVERIFY(RenderProbe::contains(image, zoomRect, voltageGreen));
    QVERIFY(RenderProbe::contains(image, zoomRect, secondary));
    // Each axis labels its curve: the voltage on the right, the other on the left.
    QVERIFY(RenderProbe::containsShade(image, QRect(505, 0, 45, 330), voltageGreen, black));
    QVERIFY(RenderProbe::containsShade(image, QRect(0, 0, 46, 320), secondary, black));
}

void TstGraphRender::setZoomDerivesDivisions_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<double>>("timeTicks");
    // The time divisions take the tick count of the normal view on screen: up
    // to 8 intervals on a wide window, 4 on a narrow one.
    QTest::newRow("550 wide") << 550 << QList<double>{ 0, 500, 1000, 1500, 2000, 2500, 3000, 3500 };
    QTest::newRow("450 wide") << 450 << QList<double>{ 0, 1000, 2000, 3000 };
}

void TstGraphRender::setZoomDerivesDivisions()
{
    QFETCH(int, width);
    QFETCH(QList<double>, timeTicks);
    const QSize size(width, 350);
    SampleRecords::feed(*window->run(), SampleRecords::charge(720));
    RenderProbe::paint(*window, size);
    window->setZoom(1, QwtInterval(0, 3600), QwtInterval(0, 2.5), QwtInterval(22, 32),
                    QwtInterval(20, 30));

    QVERIFY(window->isZoomed());
    QCOMPARE(window->zoomTarget(), 1);
    QCOMPARE(zoomedPlot().valueTicks(), 9);
    // The value maps hold the top value first.
    QCOMPARE(zoomedPlot().timeMap().s1(), 0.0);
    QCOMPARE(zoomedPlot().timeMap().s2(), 3600.0);
    QCOMPARE(zoomedPlot().valueMap(PlotArea::Primary).s1(), 2.5);
    QCOMPARE(zoomedPlot().valueMap(PlotArea::Primary).s2(), 0.0);
    QCOMPARE(zoomedPlot().valueMap(PlotArea::Secondary).s1(), 32.0);
    QCOMPARE(zoomedPlot().valueMap(PlotArea::Secondary).s2(), 22.0);
    QCOMPARE(zoomedPlot().valueMap(PlotArea::Band).s1(), 30.0);
    QCOMPARE(zoomedPlot().valueMap(PlotArea::Band).s2(), 20.0);
    QCOMPARE(zoomedPlot().timeDivision().ticks(QwtScaleDiv::MajorTick), timeTicks);
    QCOMPARE(zoomedPlot().valueDivision(PlotArea::Primary).ticks(QwtScaleDiv::MajorTick),
             (QList<double>{ 0, 0.5, 1, 1.5, 2, 2.5 }));
    QCOMPARE(zoomedPlot().valueDivision(PlotArea::Secondary).ticks(QwtScaleDiv::MajorTick),
             (QList<double>{ 22, 24, 26, 28, 30, 32 }));

    // The time axis shows the major ticks, the only marks that reach this row
    // under its line, each at its time (the scale draw spans one pixel more
    // than the plot).
    const QImage image = RenderProbe::paint(*window, size);
    const int row = zoomedPlot().rect().bottom() + 3 + 6;
    const QColor axis = GraphPalette::onBlack.axis;
    QCOMPARE(RenderProbe::runs(image, row, zoomedPlot().rect().left(), zoomedPlot().rect().right(), axis),
             timeTicks.size());
    for (double t : qAsConst(timeTicks)) {
        const int x = qRound(zoomedPlot().timeMap().transform(t));
        QVERIFY(image.pixelColor(x, row) == axis || image.pixelColor(x + 1, row) == axis);
    }

    // A zoom without a resistance interval, as of the upper plot, keeps the band's.
    window->setZoom(2, QwtInterval(0, 1800), QwtInterval(14, 17), QwtInterval(-50, 150));
    QCOMPARE(window->zoomTarget(), 2);
    QCOMPARE(zoomedPlot().valueMap(PlotArea::Band).s1(), 30.0);
    QCOMPARE(zoomedPlot().valueMap(PlotArea::Band).s2(), 20.0);
}

QTEST_MAIN(TstGraphRender)
#include "tst_graphrender.moc"

QImage TstGraphRender::pageOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));
    QPainter painter(&image);
    window->printer().renderAt(&painter, size, false);
    return image;
}

using WindowChange = std::function<void(MdiGraphChild &, MainWindow &)>;
Q_DECLARE_METATYPE(WindowChange)

void TstGraphRender::keptCurvesFollowTheirChanges_data()
{
    QTest::addColumn<bool>("balancer");
    QTest::addColumn<bool>("zoomedFirst");
    QTest::addColumn<WindowChange>("change");
    // The plot whose curves change.
    QTest::addColumn<int>("plot");
    const auto addRecord = [](MdiGraphChild &window, MainWindow &) {
        Zelnor3Data record =
                SampleRecords::realisticCharge(window.run()->store().sampleCount(), 4);
        window.run()->addData(record);
    };
    const auto background = [](MdiGraphChild &, MainWindow &mainWindow) {
        mainWindow.viewState()->setBlackBackground(false);
    };
    const auto temperature = [](MdiGraphChild &, MainWindow &mainWindow) {
        TestSupport::action(mainWindow, "tempAct")->setChecked(false);
    };
    const auto zoom = [](MdiGraphChild &window, MainWindow &) {
        window.setZoom(2, QwtInterval(4000, 9000), QwtInterval(15, 17), QwtInterval(-50, 150));
    };
    const auto pan = [](MdiGraphChild &window, MainWindow &) {
        window.setZoom(2, QwtInterval(4100, 9100), QwtInterval(15, 17), QwtInterval(-50, 150));
    };
    const auto resize = [](MdiGraphChild &window, MainWindow &) { window.resize(560, 350); };
    const auto statistics = [](MdiGraphChild &, MainWindow &mainWindow) {
        TestSupport::action(mainWindow, "avgAct")->setChecked(true);
    };
    QTest::newRow("a record arrives") << false << false << WindowChange(addRecord) << int(MdiGraphChild::Plot::Upper);
    QTest::newRow("a record arrives, balancer") << true << false << WindowChange(addRecord) << int(MdiGraphChild::Plot::Upper);
    QTest::newRow("a record arrives while zoomed") << false << true << WindowChange(addRecord) << int(MdiGraphChild::Plot::Zoomed);
    QTest::newRow("white background") << false << false << WindowChange(background) << int(MdiGraphChild::Plot::Lower);
    QTest::newRow("temperature hidden") << false << false << WindowChange(temperature) << int(MdiGraphChild::Plot::Lower);
    QTest::newRow("zoomed in") << false << false << WindowChange(zoom) << int(MdiGraphChild::Plot::Zoomed);
    QTest::newRow("zoomed view panned") << false << true << WindowChange(pan) << int(MdiGraphChild::Plot::Zoomed);
    QTest::newRow("wider window") << false << false << WindowChange(resize) << int(MdiGraphChild::Plot::Upper);
    QTest::newRow("cell statistics") << true << false << WindowChange(statistics) << int(MdiGraphChild::Plot::Upper);
}

// A window painted again and again keeps its curves as a picture, which
// gives the pixels of drawing them, and draws them anew once they change:
// every paint, kept or not, equals the window drawn as a page.
void TstGraphRender::keptCurvesFollowTheirChanges()
{
    QFETCH(bool, balancer);
    QFETCH(bool, zoomedFirst);
    QFETCH(WindowChange, change);
    QFETCH(int, plot);
    TestSupport::action(*mainWindow, "balancerAct")->setChecked(balancer);
    // A jittery charge of more samples than pixel columns, as a charger sends it.
    for (int i = 0; i < 3000; ++i) {
        Zelnor3Data record = SampleRecords::realisticCharge(i, 4);
        window->run()->addData(record);
    }
    if (zoomedFirst) {
        RenderProbe::paint(*window);
        window->setZoom(2, QwtInterval(4000, 9000), QwtInterval(15, 17), QwtInterval(-50, 150));
    }
    for (const bool changed : { false, true }) {
        if (changed)
            change(*window, *mainWindow);
        const QSize size = window->size();
        QVector<QImage> paints;
        for (int paint = 0; paint < 3; ++paint) {
            paints << RenderProbe::paint(*window, size);
            // Drawn twice the same, the curves are kept from then on.
            const MdiGraphChild::Plot watched = changed ? MdiGraphChild::Plot(plot)
                    : zoomedFirst                           ? MdiGraphChild::Plot::Zoomed
                                                            : MdiGraphChild::Plot::Upper;
            QCOMPARE(window->plotArea(watched).curveLayer().isKept(), paint > 0);
        }
        const QImage page = pageOf(size);
        for (int paint = 0; paint < paints.size(); ++paint) {
            QVERIFY2(paints[paint] == page,
                     qPrintable(QStringLiteral("paint %1 %2 the change")
                                        .arg(paint + 1)
                                        .arg(changed ? "after" : "before")));
        }
    }
}
