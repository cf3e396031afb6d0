#include "graphlayout.h"
#include "graphpalette.h"
#include "graphstyle.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "renderprobe.h"
#include "run.h"
#include "samplerecords.h"
#include "testcolours.h"
#include "testsupport.h"
#include "viewstate.h"

#include <QAction>
#include <QtTest>

#include <memory>
#include <numeric>

namespace {

using namespace TestColours;

const QColor voltageGreen(0x00, 0xFF, 0x00);

// Balancer records whose cells hold the given voltages (mV), so that every
// cell curve is a horizontal line of its own.
QVector<Zelnor3Data> steadyCells(const QVector<int> &voltages, int sampleCount = 30)
{
    QVector<Zelnor3Data> records;
    Zelnor3Data data = SampleRecords::balancerRecord(voltages);
    data.device = Zelnor3Data::Balvex;
    data.cellType = Zelnor3Data::LiPo;
    data.voltage = std::accumulate(voltages.begin(), voltages.end(), 0);
    for (int i = 0; i < sampleCount; ++i)
        records << data;
    return records;
}

// Four cells 100 mV apart.
const QVector<int> fourCells = { 3600, 3700, 3800, 3900 };

} // namespace

class TstBalancerView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cellLegendTop_data();
    void cellLegendTop();
    void statisticsLegendTop_data();
    void statisticsLegendTop();

    void cellLegend();
    void selectedCellHasThickLegendLine();
    void statisticsLegend();
    void legendsAtTheSwitchHeight_data();
    void legendsAtTheSwitchHeight();
    void noDataForChargerWindow();
    void selectionModes_data();
    void selectionModes();
    void cellCurveWidths_data();
    void cellCurveWidths();
    void cellAxisSpansChemistry();
    void spreadAxis_data();
    void spreadAxis();
    void statisticsCurves();

    void zoomedBalancerTargetFollowsAvg_data();
    void zoomedBalancerTargetFollowsAvg();
    void zoomedBalancerWithoutBalancerData();

private:
    // Clicks the cell's line in the cell legend of the last paint.
    void selectCell(int cell);
    const PlotArea &upperPlot() const { return window->plotArea(MdiGraphChild::Plot::Upper); }

    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<MdiGraphChild> window;
};

void TstBalancerView::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstBalancerView::init()
{
    TestSupport::clearSettings();
    mainWindow.reset(new MainWindow);
    mainWindow->viewState()->setBlackBackground(true);
    mainWindow->viewState()->setDeltaMode(1);
    mainWindow->viewState()->setSelectCellsMode(0);
    TestSupport::action(*mainWindow, "balancerAct")->setChecked(true);
    TestSupport::action(*mainWindow, "avgAct")->setChecked(false);
    window.reset(TestSupport::newGraphWindow(mainWindow->viewState()));
}

void TstBalancerView::cleanup()
{
    window.reset();
    mainWindow.reset();
}

void TstBalancerView::selectCell(int cell)
{
    const int top = GraphLayout::cellLegendTop(window->height() - 1,
                                               window->run()->store().cellSeriesCount());
    const QPoint line(GraphLayout::legendLineLeft(window->width() - 1), top + 18 * (cell + 1));
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, line);
    QVERIFY(window->isCellSelected(cell));
}

void TstBalancerView::cellLegendTop_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("top");
    QTest::newRow("4 cells, 350 high") << 349 << 4 << 112;
    QTest::newRow("6 cells, 350 high") << 349 << 6 << 94;
    QTest::newRow("16 cells, 350 high") << 349 << 16 << 4;
    QTest::newRow("16 cells, no room") << 299 << 16 << 16;
}

void TstBalancerView::cellLegendTop()
{
    QFETCH(int, height);
    QFETCH(int, cells);
    QFETCH(int, top);
    QCOMPARE(GraphLayout::cellLegendTop(height, cells), top);
}

void TstBalancerView::statisticsLegendTop_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("top");
    QTest::newRow("350 high") << 349 << 139;
    QTest::newRow("no room") << 71 << 16;
    QTest::newRow("just room") << 73 << 1;
}

void TstBalancerView::statisticsLegendTop()
{
    QFETCH(int, height);
    QFETCH(int, top);
    QCOMPARE(GraphLayout::statisticsLegendTop(height), top);
}

void TstBalancerView::cellLegend()
{
    SampleRecords::feed(*window->run(), steadyCells(fourCells));
    const QImage image = RenderProbe::paint(*window);
    const int y0 = 112;
    // The rows that take clicks lie between their borders.
    QCOMPARE(window->legendCellAt(y0 + 9), -1);
    QCOMPARE(window->legendCellAt(y0 + 10), 0);
    for (int c = 0; c < 4; ++c) {
        const int y = y0 + 18 * c;
        QCOMPARE(window->legendCellAt(y + 26), c);
        QCOMPARE(window->legendCellAt(y + 27), -1);
        QCOMPARE(window->legendCellAt(y + 28), c < 3 ? c + 1 : -1);
        // A line from W - 54 to W - 41 in the cell's colour, and its number.
        QCOMPARE(image.pixelColor(495, y + 18), GraphStyle::cellColors[c]);
        QCOMPARE(image.pixelColor(508, y + 18), GraphStyle::cellColors[c]);
        QVERIFY(image.pixelColor(494, y + 18) != GraphStyle::cellColors[c]);
        QCOMPARE(image.pixelColor(500, y + 17), black);
        QVERIFY(RenderProbe::containsShade(image, QRect(511, y + 12, 20, 12), white, black));
    }
    // "Voltage:" and the spread line below the cells.
    QCOMPARE(image.pixelColor(500, y0 + 72 + 45), cyan);
    QVERIFY(RenderProbe::containsShade(image, QRect(495, y0 + 72 + 18, 50, 12), white, black));
}

void TstBalancerView::selectedCellHasThickLegendLine()
{
    SampleRecords::feed(*window->run(), steadyCells(fourCells));
    RenderProbe::paint(*window);
    selectCell(2);
    const QImage image = RenderProbe::paint(*window);
    const int third = 112 + 36 + 18;
    QCOMPARE(RenderProbe::count(image, QRect(500, third - 3, 1, 7), GraphStyle::cellColors[2]), 3);
    const int second = 112 + 18 + 18;
    QCOMPARE(RenderProbe::count(image, QRect(500, second - 3, 1, 7), GraphStyle::cellColors[1]), 1);
}

void TstBalancerView::statisticsLegend()
{
    SampleRecords::feed(*window->run(), steadyCells(fourCells));
    // The cell legend first, whose rows take clicks.
    RenderProbe::paint(*window);
    QCOMPARE(window->legendCellAt(112 + 18), 0);
    TestSupport::action(*mainWindow, "avgAct")->setChecked(true);
    const QImage image = RenderProbe::paint(*window);
    // No clickable rows.
    for (int y = 0; y < 350; ++y)
        QCOMPARE(window->legendCellAt(y), -1);
    const int y0 = 139;
    const QColor rows[] = { GraphStyle::cellMax, GraphStyle::cellAvg, GraphStyle::cellMin, GraphStyle::cellSpread };
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(image.pixelColor(495, y0 + 18 * (r + 1)), rows[r]);
        QCOMPARE(image.pixelColor(508, y0 + 18 * (r + 1)), rows[r]);
    }
    QVERIFY(RenderProbe::containsShade(image, QRect(495, y0 - 10, 50, 12), white, black));
}

void TstBalancerView::legendsAtTheSwitchHeight_data()
{
    QTest::addColumn<int>("height"); // of the view: the window is one pixel higher
    QTest::addColumn<int>("top");

    // Sixteen cells make a block of 9 x 16 + 27 = 171 pixels; the legend is
    // centred from twice that height on.
    QTest::newRow("one pixel short") << 341 << 16;
    QTest::newRow("exactly twice the block") << 342 << 0;
    QTest::newRow("one pixel more") << 343 << 1;
}

// Where the cell legend's rule switches from its fixed top to a centred block,
// the painted legend and its click rows follow the rule to the pixel.
void TstBalancerView::legendsAtTheSwitchHeight()
{
    QFETCH(int, height);
    QFETCH(int, top);

    QVector<int> cells;
    for (int c = 0; c < 16; ++c)
        cells << 3600 + 20 * c;
    SampleRecords::feed(*window->run(), steadyCells(cells));
    const QImage image = RenderProbe::paint(*window, QSize(550, height + 1));
    QCOMPARE(window->legendCellAt(top + 9), -1);
    QCOMPARE(window->legendCellAt(top + 10), 0);
    QCOMPARE(window->legendCellAt(top + 18 * 15 + 26), 15);
    QCOMPARE(window->legendCellAt(top + 18 * 15 + 27), -1);
    QCOMPARE(image.pixelColor(500, top + 18), GraphStyle::cellColors[0]);
    QVERIFY(image.pixelColor(500, top + 17) != GraphStyle::cellColors[0]);
    QCOMPARE(image.pixelColor(500, top + 18 * 15 + 18), GraphStyle::cellColors[15]);
}

void TstBalancerView::noDataForChargerWindow()
{
    SampleRecords::feed(*window->run(), SampleRecords::charge(100));
    const QImage image = RenderProbe::paint(*window);
    for (int y = 0; y < 350; ++y)
        QCOMPARE(window->legendCellAt(y), -1);
    QVERIFY(RenderProbe::contains(image, window->layout().upperArea, noDataGrey));
    QVERIFY(!RenderProbe::contains(image, window->layout().lowerArea, noDataGrey));
    QVERIFY(!RenderProbe::contains(image, window->layout().upperArea, voltageGreen));
    // The lower area is drawn as usual.
    QVERIFY(RenderProbe::contains(image, window->layout().lowerArea, GraphPalette::onBlack.current));
}

void TstBalancerView::selectionModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVector<bool>>("drawn");
    // Cell 2 is selected.
    QTest::newRow("all cells") << 0 << QVector<bool>{ true, true, true, true };
    QTest::newRow("selected only") << 1 << QVector<bool>{ false, true, false, false };
    QTest::newRow("unselected only") << 2 << QVector<bool>{ true, false, true, true };
}

void TstBalancerView::selectionModes()
{
    QFETCH(int, mode);
    QFETCH(QVector<bool>, drawn);
    mainWindow->viewState()->setSelectCellsMode(mode);
    SampleRecords::feed(*window->run(), SampleRecords::balancing(200, 4));
    RenderProbe::paint(*window);
    selectCell(1);
    const QImage image = RenderProbe::paint(*window);
    for (int c = 0; c < 4; ++c)
        QCOMPARE(RenderProbe::contains(image, window->layout().upperArea, GraphStyle::cellColors[c]), drawn[c]);
}

void TstBalancerView::cellCurveWidths_data()
{
    QTest::addColumn<bool>("blackBackground");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("selectedWidth");
    QTest::addColumn<int>("otherWidth");
    QTest::newRow("black, all cells") << true << 0 << 2 << 1;
    QTest::newRow("white, all cells") << false << 0 << 3 << 2;
    QTest::newRow("black, selected only") << true << 1 << 1 << 0;
    QTest::newRow("white, unselected only") << false << 2 << 0 << 2;
}

void TstBalancerView::cellCurveWidths()
{
    QFETCH(bool, blackBackground);
    QFETCH(int, mode);
    QFETCH(int, selectedWidth);
    QFETCH(int, otherWidth);
    mainWindow->viewState()->setBlackBackground(blackBackground);
    mainWindow->viewState()->setSelectCellsMode(mode);
    mainWindow->viewState()->setDeltaMode(0);
    SampleRecords::feed(*window->run(), steadyCells(fourCells));
    RenderProbe::paint(*window);
    selectCell(3);
    const QImage image = RenderProbe::paint(*window);
    const QRect column(200, 22, 1, 143);
    QCOMPARE(RenderProbe::count(image, column, GraphStyle::cellColors[3]), selectedWidth);
    QCOMPARE(RenderProbe::count(image, column, GraphStyle::cellColors[1]), otherWidth);
}

void TstBalancerView::cellAxisSpansChemistry()
{
    SampleRecords::feed(*window->run(), steadyCells(fourCells));
    RenderProbe::paint(*window);
    // LiPo cells run from 3.3 V to 4.35 V.
    QCOMPARE(upperPlot().valueMap(PlotArea::Primary).s1(), 4.35);
    QCOMPARE(upperPlot().valueMap(PlotArea::Primary).s2(), 3.3);
    QCOMPARE(upperPlot().valueMap(PlotArea::Primary).p1(), 22.0);
    QCOMPARE(upperPlot().valueMap(PlotArea::Primary).p2(), 164.0);
}

void TstBalancerView::spreadAxis_data()
{
    QTest::addColumn<int>("deltaMode");
    QTest::addColumn<QVector<int>>("cells");
    QTest::addColumn<double>("top");
    QTest::newRow("0.05 V") << 1 << QVector<int>{ 3700, 3750 } << 0.26;
    QTest::newRow("0.2 V") << 2 << QVector<int>{ 3600, 3800 } << 0.7;
}

void TstBalancerView::spreadAxis()
{
    QFETCH(int, deltaMode);
    QFETCH(QVector<int>, cells);
    QFETCH(double, top);
    mainWindow->viewState()->setDeltaMode(deltaMode);
    SampleRecords::feed(*window->run(), steadyCells(cells));
    const QImage image = RenderProbe::paint(*window);
    QCOMPARE(upperPlot().valueMap(PlotArea::Secondary).s1(), top);
    QCOMPARE(upperPlot().valueMap(PlotArea::Secondary).s2(), 0.0);
    QVERIFY(RenderProbe::contains(image, window->layout().upperArea, cyan));
    // Its labels stand left of the upper area.
    QVERIFY(RenderProbe::containsShade(image, QRect(0, 10, 36, 160), cyan, black));
}

void TstBalancerView::statisticsCurves()
{
    TestSupport::action(*mainWindow, "avgAct")->setChecked(true);
    mainWindow->viewState()->setDeltaMode(0);
    SampleRecords::feed(*window->run(), steadyCells(fourCells));
    const QImage image = RenderProbe::paint(*window);
    QVERIFY(RenderProbe::contains(image, window->layout().upperArea, GraphStyle::cellMax));
    QVERIFY(RenderProbe::contains(image, window->layout().upperArea, GraphStyle::cellMin));
    QVERIFY(RenderProbe::contains(image, window->layout().upperArea, GraphStyle::cellAvg));
    QVERIFY(!RenderProbe::contains(image, window->layout().upperArea, GraphStyle::cellColors[3]));
    QVERIFY(!RenderProbe::contains(image, window->layout().upperArea, cyan));
}

void TstBalancerView::zoomedBalancerTargetFollowsAvg_data()
{
    QTest::addColumn<bool>("avg");
    QTest::addColumn<int>("target");
    QTest::newRow("cells") << false << 3;
    QTest::newRow("statistics") << true << 4;
}

void TstBalancerView::zoomedBalancerTargetFollowsAvg()
{
    QFETCH(bool, avg);
    QFETCH(int, target);
    SampleRecords::feed(*window->run(), SampleRecords::balancing(200, 4));
    RenderProbe::paint(*window);
    // Zoomed before the switch changed.
    window->setZoom(avg ? 3 : 4, QwtInterval(100, 600), QwtInterval(3.8, 4.0), QwtInterval(0, 0.1));
    TestSupport::action(*mainWindow, "avgAct")->setChecked(avg);
    const QImage image = RenderProbe::paint(*window);
    const QRect zoomRect = window->plotArea(MdiGraphChild::Plot::Zoomed).rect();
    QCOMPARE(window->zoomTarget(), target);
    QCOMPARE(zoomRect, QRect(QPoint(50, 12), QPoint(440, 318)));
    // The first cell's row, which the normal view's legend had too.
    QCOMPARE(window->legendCellAt(112 + 18), avg ? -1 : 0);
    const QRect outside(QPoint(441, 0), QPoint(549, 349));
    const QRect plotWidth(QPoint(50, 0), QPoint(440, 349));
    const QColor curves[] = { avg ? GraphStyle::cellMax : GraphStyle::cellColors[3], cyan };
    for (const QColor &curve : curves) {
        const int inside = RenderProbe::count(image, zoomRect, curve);
        QVERIFY(inside > 0);
        QCOMPARE(RenderProbe::count(image, plotWidth, curve), inside);
    }
    // The legend at the right edge, clear of the cell axis.
    QVERIFY(RenderProbe::contains(image, outside, avg ? GraphStyle::cellAvg : GraphStyle::cellColors[0]));
    QVERIFY(RenderProbe::containsShade(image, QRect(445, 0, 45, 330), voltageGreen, black));
}

void TstBalancerView::zoomedBalancerWithoutBalancerData()
{
    SampleRecords::feed(*window->run(), SampleRecords::charge(100));
    RenderProbe::paint(*window);
    window->setZoom(3, QwtInterval(0, 500), QwtInterval(3.0, 4.0), QwtInterval(0, 0));
    const QImage image = RenderProbe::paint(*window);
    QVERIFY(RenderProbe::contains(image, window->plotArea(MdiGraphChild::Plot::Zoomed).rect(),
                                  noDataGrey));
    for (int y = 0; y < 350; ++y)
        QCOMPARE(window->legendCellAt(y), -1);
}

QTEST_MAIN(TstBalancerView)
#include "tst_balancerview.moc"
