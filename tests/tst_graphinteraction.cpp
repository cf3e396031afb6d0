// The graph window under the mouse and the keyboard, inside the main window's
// MDI area: the readout of the sample under the mouse, cell selection in the
// legend, zooming by drag, middle click and wheel, panning, and the ways back
// to the whole run.
#include "graphpalette.h"
#include "graphstyle.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "powerdisplay.h"
#include "renderprobe.h"
#include "testcolours.h"
#include "run.h"
#include "samplerecords.h"
#include "testsupport.h"
#include "timeaxis.h"
#include "viewstate.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QScreen>
#include <QStatusBar>

// Mouse events go through the window system's path, with its button state,
// grabs, double clicks and enter and leave events.
#define QTEST_QPA_MOUSE_HANDLING
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

const QColor selectionFill(63, 63, 63);

// Window number and time that no graph window reports: the readout before the mouse.
const int NotReported = 99;
const int NotReportedTime = 4321;

// Points of a 550 x 350 window: the plots span x 40 ... 450, the upper one
// y 22 ... 164 and the lower one y 179 ... 321.
const QPoint inUpperPlot(200, 100);
const QPoint inLowerPlot(200, 250);
const QPoint betweenPlots(200, 171);

void drag(QWidget *widget, Qt::MouseButton button, const QPoint &from, const QPoint &to)
{
    QTest::mousePress(widget, button, Qt::NoModifier, from);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, button, Qt::NoModifier, to);
}

// The interval a map shows, from its bottom value up.
QwtInterval shown(const QwtScaleMap &map)
{
    return QwtInterval(std::min(map.s1(), map.s2()), std::max(map.s1(), map.s2()));
}

bool sameInterval(const QwtInterval &a, const QwtInterval &b)
{
    const double tolerance = 1e-9 * std::max(1.0, b.width());
    return std::abs(a.minValue() - b.minValue()) < tolerance
           && std::abs(a.maxValue() - b.maxValue()) < tolerance;
}

QString describe(const QwtInterval &interval)
{
    return QStringLiteral("%1 .. %2")
            .arg(interval.minValue(), 0, 'g', 12)
            .arg(interval.maxValue(), 0, 'g', 12);
}

#define COMPARE_INTERVAL(actual, expected)                                                        \
    QVERIFY2(sameInterval(actual, expected),                                                      \
             qPrintable(describe(actual) + QStringLiteral(" instead of ") + describe(expected)))

QwtInterval around(double centre, double width)
{
    return QwtInterval(centre - width / 2, centre + width / 2);
}

// True when a rounded interval holds the exact one and is not much wider.
bool roundedFrom(const QwtInterval &rounded, const QwtInterval &exact, double widest)
{
    return rounded.minValue() <= exact.minValue() + 1e-9
           && rounded.maxValue() >= exact.maxValue() - 1e-9
           && rounded.width() <= widest * exact.width();
}

double majorStep(const QwtScaleDiv &div)
{
    const QList<double> ticks = div.ticks(QwtScaleDiv::MajorTick);
    return ticks.size() > 1 ? ticks[1] - ticks[0] : 0.0;
}

bool onGrid(double value, double step)
{
    return step > 0 && std::abs(value / step - std::round(value / step)) < 1e-9;
}

// Pixels of the colour along a row or a column.
int countInRow(const QImage &image, int y, int x0, int x1, const QColor &color)
{
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        n += image.pixelColor(x, y) == color;
    return n;
}

int countInColumn(const QImage &image, int x, int y0, int y1, const QColor &color)
{
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        n += image.pixelColor(x, y) == color;
    return n;
}

QRect spanning(const QPoint &a, const QPoint &b)
{
    return QRect(a, b).normalized();
}

bool hasSetCursor(const QWidget *widget)
{
    return widget->testAttribute(Qt::WA_SetCursor);
}

} // namespace

class TstGraphInteraction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hoverReportsSample_data();
    void hoverReportsSample();
    void reportedRecordCarriesBalanceCharge();
    void inactiveChildReportsNothing();
    void leavingReportsNewestRecord();

    void dragBoxSize_data();
    void dragBoxSize();
    void dragStaysInItsPlot_data();
    void dragStaysInItsPlot();
    void shortStretchSpansThirtySeconds_data();
    void shortStretchSpansThirtySeconds();
    void clickShowsCrossHair();
    void legendSelectsCells();

    void middleClickZoomsPlotUnderMouse_data();
    void middleClickZoomsPlotUnderMouse();
    void middleClickInZoomedView_data();
    void middleClickInZoomedView();
    void wheel_data();
    void wheel();
    void rightDragPansByWholeSeconds();
    void resizeKeepsZoomedTimeAxisRound_data();
    void resizeKeepsZoomedTimeAxisRound();

    void backToNormalView_data();
    void backToNormalView();
    void newDataEndsZoomDragAndPan_data();
    void newDataEndsZoomDragAndPan();
    void zoomSurvivesLiveRecords_data();
    void zoomSurvivesLiveRecords();
    void followViewEndsAtNewestRecord_data();
    void followViewEndsAtNewestRecord();
    void zoomBackStepsThroughTheZooms_data();
    void zoomBackStepsThroughTheZooms();
    void rightClickShowsViewMenu();
    void shiftClicksMeasure_data();
    void shiftClicksMeasure();

private:
    const PlotArea &upperPlot() const { return window->plotArea(MdiGraphChild::Plot::Upper); }
    const PlotArea &lowerPlot() const { return window->plotArea(MdiGraphChild::Plot::Lower); }
    const PlotArea &zoomedPlot() const { return window->plotArea(MdiGraphChild::Plot::Zoomed); }
    void resizeWindow(MdiGraphChild *child, const QSize &size);
    void load(const QVector<Zelnor3Data> &records);
    QImage paint();
    QImage onScreen();
    void zoomLowerPlot(const QwtInterval &time);
    void markReadout();

    std::unique_ptr<MainWindow> mainWindow;
    MdiGraphChild *window = nullptr;
};

void TstGraphInteraction::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstGraphInteraction::init()
{
    TestSupport::clearSettings();
    mainWindow.reset(new MainWindow);
    mainWindow->viewState()->setBlackBackground(true);
    mainWindow->viewState()->setDeltaMode(1);
    mainWindow->viewState()->setCellValueView(0);
    TestSupport::action(*mainWindow, "tempAct")->setChecked(true);
    TestSupport::action(*mainWindow, "rwAct")->setChecked(true);
    TestSupport::action(*mainWindow, "balancerAct")->setChecked(false);
    TestSupport::action(*mainWindow, "avgAct")->setChecked(false);
    mainWindow->resize(1200, 900);
    mainWindow->show();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow.get()));
    window = mainWindow->createGraphWindow();
    resizeWindow(window, QSize(550, 350));
}

void TstGraphInteraction::cleanup()
{
    window = nullptr;
    mainWindow.reset();
}

void TstGraphInteraction::resizeWindow(MdiGraphChild *child, const QSize &size)
{
    QWidget *frame = child->parentWidget();
    frame->resize(frame->size() + size - child->size());
    QTRY_COMPARE(child->size(), size);
}

void TstGraphInteraction::load(const QVector<Zelnor3Data> &records)
{
    SampleRecords::feed(*window->run(), records);
    paint();
}

QImage TstGraphInteraction::paint()
{
    // In the screen's format, to compare with what it shows.
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage TstGraphInteraction::onScreen()
{
    // What the window shows once the pending repaints are done, not a paint of its own.
    QCoreApplication::processEvents();
    const QPoint origin = window->mapTo(mainWindow.get(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
            ->grabWindow(mainWindow->winId(), origin.x(), origin.y(), window->width(),
                         window->height())
            .toImage();
}

void TstGraphInteraction::zoomLowerPlot(const QwtInterval &time)
{
    window->setZoom(1, time, QwtInterval(0.5, 1.5), QwtInterval(25, 30), QwtInterval(20, 30));
    paint();
}

// Puts a record into the readouts that no graph window holds.
void TstGraphInteraction::markReadout()
{
    Zelnor3Data marker;
    marker.setTime(NotReportedTime);
    mainWindow->updateData(marker, NotReported, false);
}

void TstGraphInteraction::hoverReportsSample_data()
{
    QTest::addColumn<bool>("zoomedView");
    QTest::addColumn<int>("pixel"); // x of the mouse, or -1 to take it from time
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("sample"); // -1 for nothing reported
    // Samples every 5 s from 0 to 200 s; the zoomed view shows 150 ... 250 s.
    QTest::newRow("left end of the plot") << false << 40 << 0.0 << 0;
    QTest::newRow("right end of the plot") << false << 450 << 0.0 << 40;
    QTest::newRow("between two samples") << false << -1 << 102.0 << 21;
    QTest::newRow("on a sample: the next one") << false << -1 << 100.0 << 21;
    QTest::newRow("left of the plot") << false << 39 << 0.0 << -1;
    QTest::newRow("right of the plot") << false << 451 << 0.0 << -1;
    QTest::newRow("zoomed, between two samples") << true << -1 << 172.0 << 35;
    QTest::newRow("zoomed, the last sample's time") << true << -1 << 200.0 << -1;
    QTest::newRow("zoomed, after the run") << true << -1 << 230.0 << -1;
    QTest::newRow("zoomed, left of the plot") << true << 45 << 0.0 << -1;
}

void TstGraphInteraction::hoverReportsSample()
{
    QFETCH(bool, zoomedView);
    QFETCH(int, pixel);
    QFETCH(double, time);
    QFETCH(int, sample);
    load(SampleRecords::charge(41));
    if (zoomedView)
        zoomLowerPlot(QwtInterval(150, 250));
    const QwtScaleMap &map = zoomedView ? zoomedPlot().timeMap() : upperPlot().timeMap();
    const int x = pixel >= 0 ? pixel : qRound(map.transform(time));
    markReadout();

    QTest::mouseMove(window, QPoint(x, 150));

    const bool reported = sample >= 0;
    QCOMPARE(mainWindow->shownWindowNumber(), reported ? window->run()->number() : NotReported);
    QCOMPARE(mainWindow->shownData().time, reported ? 5 * sample : NotReportedTime);
    if (reported) {
        // The tool bar and the displays show the sample.
        QCOMPARE(TestSupport::readout(*mainWindow, "timeReadout")->text(),
                 timeToString(5 * sample));
        QCOMPARE(mainWindow->powerDisplay()->windowNumber, window->run()->number());
    }
}

void TstGraphInteraction::reportedRecordCarriesBalanceCharge()
{
    TestSupport::action(*mainWindow, "balancerAct")->setChecked(true);
    mainWindow->viewState()->setCellValueView(1);
    QVERIFY(window->run()->loadFromFile(QStringLiteral(ZELNOR_TEST_DATA "/balvex_balance.zbv")));
    paint();
    const RecordList &records = window->run()->store().records();
    const int i = records.size() / 2;
    const int expected = records[i].maxBalanceCharge();
    // A loaded file holds the cells' charge; only its last record has the total yet.
    QVERIFY(expected > 0);
    QCOMPARE(records[i].balanceCharge, 0);

    // Just before the sample's time: the sample after the mouse is shown.
    QTest::mouseMove(window, QPoint(qRound(upperPlot().timeMap().transform(records[i].time - 2)), 100));

    QCOMPARE(mainWindow->shownData().time, records[i].time);
    QCOMPARE(mainWindow->shownData().balanceCharge, expected);
    // The bar display scales the cells' charge to it.
    QCOMPARE(mainWindow->powerDisplay()->scaleMax, expected);
    QCOMPARE(mainWindow->powerDisplay()->levels[0], records[i].cells[0].balanceLevel);
}

void TstGraphInteraction::inactiveChildReportsNothing()
{
    load(SampleRecords::charge(41));
    MdiGraphChild *active = mainWindow->createGraphWindow();
    SampleRecords::feed(*active->run(), SampleRecords::charge(41));
    TestSupport::mdiArea(*mainWindow)->tileSubWindows();
    QCOMPARE(mainWindow->activeMdiChild(), active);
    window->grab();
    active->grab();
    markReadout();

    const GraphLayout &inactiveLayout = window->layout();
    QTest::mouseMove(window, inactiveLayout.lowerArea.center());
    QCOMPARE(mainWindow->shownWindowNumber(), NotReported);

    const GraphLayout &activeLayout = active->layout();
    QTest::mouseMove(active, activeLayout.lowerArea.center());
    QCOMPARE(mainWindow->shownWindowNumber(), active->run()->number());
}

void TstGraphInteraction::leavingReportsNewestRecord()
{
    load(SampleRecords::charge(41));
    QTest::mouseMove(window, QPoint(100, 250));
    QVERIFY(mainWindow->shownData().time < 100);

    QWidget *area = TestSupport::mdiArea(*mainWindow)->viewport();
    QTest::mouseMove(area, QPoint(area->width() - 20, area->height() - 20));

    QCOMPARE(mainWindow->shownWindowNumber(), window->run()->number());
    QCOMPARE(mainWindow->shownData().time, 200);
    QCOMPARE(TestSupport::readout(*mainWindow, "timeReadout")->text(), QStringLiteral("00:03:20"));
}

void TstGraphInteraction::dragBoxSize_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("balancerView");
    QTest::addColumn<bool>("zooms");
    QTest::newRow("4 x 100 pixels") << QPoint(200, 190) << QSize(4, 100) << false << false;
    QTest::newRow("100 x 4 pixels") << QPoint(200, 190) << QSize(100, 4) << false << false;
    QTest::newRow("5 x 5 pixels") << QPoint(200, 190) << QSize(5, 5) << false << true;
    // The cell view of a charger run has nothing to zoom.
    QTest::newRow("in the balancer view of a charger run")
            << QPoint(200, 50) << QSize(50, 50) << true << false;
}

void TstGraphInteraction::dragBoxSize()
{
    QFETCH(QPoint, from);
    QFETCH(QSize, box);
    QFETCH(bool, balancerView);
    QFETCH(bool, zooms);
    TestSupport::action(*mainWindow, "balancerAct")->setChecked(balancerView);
    load(SampleRecords::charge(720));
    const QPoint to = from + QPoint(box.width() - 1, box.height() - 1);

    const QRect boxPixels(from, box);

    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(window, to);
    QVERIFY(window->isDragging());
    QCOMPARE(window->cursor().shape(), Qt::CrossCursor);
    const PlotArea &dragged = window->layout().lowerArea.contains(from) ? lowerPlot() : upperPlot();
    QCOMPARE(dragged.dragBox(), boxPixels);
    // The box's inside, under the curves and texts that cross it.
    const int inside = (box.width() - 2) * (box.height() - 2);
    QVERIFY(RenderProbe::count(onScreen(), boxPixels, selectionFill) > inside / 2);

    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);

    QVERIFY(!window->isDragging());
    QVERIFY(!hasSetCursor(window));
    QCOMPARE(window->isZoomed(), zooms);
    if (zooms)
        QCOMPARE(window->zoomTarget(), 1);
    // The drag box is gone from the screen.
    QCOMPARE(onScreen().copy(boxPixels), paint().copy(boxPixels));
}

void TstGraphInteraction::dragStaysInItsPlot_data()
{
    QTest::addColumn<bool>("zoomedView");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("valueMap");
    QTest::newRow("lower into upper plot")
            << false << QPoint(200, 250) << QPoint(300, 60)
            << QRect(QPoint(200, 179), QPoint(300, 250)) << 1 << "current";
    QTest::newRow("upper into lower plot")
            << false << QPoint(300, 100) << QPoint(200, 300)
            << QRect(QPoint(200, 100), QPoint(300, 164)) << 2 << "voltage";
    // The zoomed plot spans x 50 ... 500 and y 12 ... 318.
    QTest::newRow("out of the zoomed plot")
            << true << QPoint(400, 250) << QPoint(540, 345)
            << QRect(QPoint(400, 250), QPoint(500, 318)) << 1 << "current";
}

void TstGraphInteraction::dragStaysInItsPlot()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, box);
    QFETCH(int, target);
    QFETCH(QString, valueMap);
    QFETCH(bool, zoomedView);
    load(SampleRecords::charge(720));
    if (zoomedView)
        zoomLowerPlot(QwtInterval(1000, 2000));
    const QwtScaleMap values = zoomedView                             ? zoomedPlot().valueMap(PlotArea::Primary)
                               : valueMap == QLatin1String("current") ? lowerPlot().valueMap(PlotArea::Primary)
                                                                      : upperPlot().valueMap(PlotArea::Primary);
    const QwtScaleMap time = zoomedView ? zoomedPlot().timeMap() : upperPlot().timeMap();

    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(window, to);
    const PlotArea &dragged = zoomedView ? zoomedPlot() : target == 1 ? lowerPlot() : upperPlot();
    QCOMPARE(dragged.dragBox(), box);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);

    QVERIFY(window->isZoomed());
    QCOMPARE(window->zoomTarget(), target);
    // The values of the box's own rows, rounded out by at most one step.
    const QwtInterval primary = shown(zoomedPlot().valueMap(PlotArea::Primary));
    const double step = majorStep(zoomedPlot().valueDivision(PlotArea::Primary));
    QVERIFY(step > 0);
    const double top = values.invTransform(box.top());
    const double bottom = values.invTransform(box.bottom());
    QVERIFY(primary.maxValue() >= top - 1e-9 && primary.maxValue() < top + step);
    QVERIFY(primary.minValue() <= bottom + 1e-9 && primary.minValue() > bottom - step);
    const QwtInterval zoomedTime = shown(zoomedPlot().timeMap());
    QVERIFY(zoomedTime.minValue() <= qRound(time.invTransform(box.left())));
    QVERIFY(zoomedTime.maxValue() >= qRound(time.invTransform(box.right())));
}

void TstGraphInteraction::shortStretchSpansThirtySeconds_data()
{
    QTest::addColumn<bool>("zoomedView");
    QTest::newRow("from the normal view") << false;
    QTest::newRow("in the zoomed view") << true;
}

void TstGraphInteraction::shortStretchSpansThirtySeconds()
{
    QFETCH(bool, zoomedView);
    load(SampleRecords::charge(41));
    if (zoomedView)
        zoomLowerPlot(QwtInterval(0, 200));
    const QwtScaleMap time = zoomedView ? zoomedPlot().timeMap() : upperPlot().timeMap();
    const QwtScaleMap current = zoomedPlot().valueMap(PlotArea::Primary);
    const QwtScaleMap resistance = zoomedPlot().valueMap(PlotArea::Band);
    const int left = 200;
    const int right = qRound(time.transform(time.invTransform(left) + 10));
    const double t1 = qRound(time.invTransform(left));
    const double t2 = qRound(time.invTransform(right));
    QVERIFY(t2 - t1 >= 9 && t2 - t1 <= 11);

    drag(window, Qt::LeftButton, QPoint(left, 200), QPoint(right, 260));

    QVERIFY(window->isZoomed());
    const QwtInterval span = shown(zoomedPlot().timeMap());
    const double step = majorStep(zoomedPlot().timeDivision());
    QVERIFY2(span.width() >= 30 && span.width() <= 30 + 2 * step, qPrintable(describe(span)));
    // Rounded by the scale engine: both ends on its ticks, the dragged times inside.
    QVERIFY(onGrid(span.minValue(), step));
    QVERIFY(onGrid(span.maxValue(), step));
    QVERIFY(span.minValue() <= t1 && span.maxValue() >= t2);
    if (zoomedView) {
        // A zoom within the zoomed view takes the box's values as they are.
        COMPARE_INTERVAL(shown(zoomedPlot().valueMap(PlotArea::Primary)),
                         QwtInterval(current.invTransform(260), current.invTransform(200)));
        COMPARE_INTERVAL(shown(zoomedPlot().valueMap(PlotArea::Band)),
                         QwtInterval(resistance.invTransform(260), resistance.invTransform(200)));
    }
}

void TstGraphInteraction::clickShowsCrossHair()
{
    load(SampleRecords::charge(720));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inUpperPlot);

    QVERIFY(!window->isZoomed());
    QCOMPARE(window->crossHair(), inUpperPlot);
    const QImage image = paint();
    // One line across the plot width and one from the top of the upper plot
    // to the bottom of the lower one; the dotted grid alone covers a few pixels.
    QVERIFY(countInRow(image, inUpperPlot.y(), 41, 449, TestColours::crossHairOnBlack) > 380);
    QVERIFY(countInColumn(image, inUpperPlot.x(), 23, 320, TestColours::crossHairOnBlack) > 270);
}

void TstGraphInteraction::legendSelectsCells()
{
    TestSupport::action(*mainWindow, "balancerAct")->setChecked(true);
    load(SampleRecords::balancing(200, 6));
    // The legend of six cells starts at 94; each row's line lies in its middle.
    const auto row = [](int cell) { return QPoint(510, 94 + 18 * cell); };
    const auto selection = [&] {
        QVector<bool> cells;
        for (int c = 0; c < 6; ++c)
            cells << window->isCellSelected(c);
        return cells;
    };
    for (int cell = 1; cell <= 6; ++cell)
        QCOMPARE(window->legendCellAt(row(cell).y()), cell - 1);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, row(1));
    QCOMPARE(selection(), (QVector<bool>{ true, false, false, false, false, false }));

    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, row(3));
    QCOMPARE(selection(), (QVector<bool>{ false, false, true, false, false, false }));
    QVERIFY(!window->isDragging());
    // The legend line of cell 3 turns thick.
    const int lineY = 94 + 18 * 2 + 18;
    QCOMPARE(RenderProbe::count(paint(), QRect(500, lineY - 3, 1, 7), GraphStyle::cellColors[2]), 3);

    QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, row(5));
    QCOMPARE(selection(), (QVector<bool>{ false, false, true, false, true, false }));

    QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, row(3));
    QCOMPARE(selection(), (QVector<bool>{ false, false, false, false, true, false }));

    // In the legend column below the last row.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(510, 94 + 9 + 18 * 6 + 4));
    QCOMPARE(selection(), QVector<bool>(6, false));
}

void TstGraphInteraction::middleClickZoomsPlotUnderMouse_data()
{
    QTest::addColumn<bool>("balancerRun");
    QTest::addColumn<bool>("balancerView");
    QTest::addColumn<bool>("statistics");
    QTest::addColumn<int>("deltaMode");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("target"); // 0: nothing happens
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("secondary");

    QTest::newRow("lower plot")
            << false << false << false << 1 << inLowerPlot << false << 1 << "current"
            << "temperature";
    QTest::newRow("upper plot with the slope")
            << false << false << false << 1 << inUpperPlot << false << 2 << "voltage" << "deltaV";
    QTest::newRow("upper plot with the energy")
            << false << false << false << 2 << inUpperPlot << false << 2 << "voltage" << "energy";
    QTest::newRow("cell curves")
            << true << true << false << 1 << inUpperPlot << false << 3 << "cell" << "spread";
    QTest::newRow("cell statistics")
            << true << true << true << 0 << inUpperPlot << false << 4 << "cell" << "spread";
    QTest::newRow("balancer view of a charger run")
            << false << true << false << 1 << inUpperPlot << false << 0 << "" << "";
    QTest::newRow("between the plots")
            << false << false << false << 1 << betweenPlots << false << 0 << "" << "";
    QTest::newRow("Ctrl in the normal view")
            << false << false << false << 1 << inLowerPlot << true << 0 << "" << "";
}

void TstGraphInteraction::middleClickZoomsPlotUnderMouse()
{
    QFETCH(bool, balancerRun);
    QFETCH(bool, balancerView);
    QFETCH(bool, statistics);
    QFETCH(int, deltaMode);
    QFETCH(QPoint, point);
    QFETCH(bool, ctrl);
    QFETCH(int, target);
    QFETCH(QString, primary);
    QFETCH(QString, secondary);
    TestSupport::action(*mainWindow, "balancerAct")->setChecked(balancerView);
    TestSupport::action(*mainWindow, "avgAct")->setChecked(statistics);
    mainWindow->viewState()->setDeltaMode(deltaMode);
    load(balancerRun ? SampleRecords::balancing(200, 4) : SampleRecords::charge(720));

    const QHash<QString, QwtScaleMap> normalMaps = {
        { "current", lowerPlot().valueMap(PlotArea::Primary) }, { "temperature", lowerPlot().valueMap(PlotArea::Secondary) },
        { "voltage", upperPlot().valueMap(PlotArea::Primary) }, { "deltaV", upperPlot().valueMap(PlotArea::Secondary) },
        { "energy", upperPlot().valueMap(PlotArea::Secondary) },   { "cell", upperPlot().valueMap(PlotArea::Primary) },
        { "spread", upperPlot().valueMap(PlotArea::Secondary) },
    };
    const QwtScaleMap time = upperPlot().timeMap();
    const QwtScaleMap resistance = lowerPlot().valueMap(PlotArea::Band);

    QTest::mouseClick(window, Qt::MiddleButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, point);

    QCOMPARE(window->isZoomed(), target != 0);
    if (target == 0)
        return;
    QCOMPARE(window->zoomTarget(), target);
    // Half the value span around the clicked value, 30 % of the run around
    // the clicked time, rounded out by the scale engine.
    const auto halfAround = [&](const QwtScaleMap &map) {
        return around(map.invTransform(point.y()), shown(map).width() / 2);
    };
    const QwtInterval primaryExpected = halfAround(normalMaps[primary]);
    QVERIFY2(roundedFrom(shown(zoomedPlot().valueMap(PlotArea::Primary)), primaryExpected, 1.6),
             qPrintable(describe(shown(zoomedPlot().valueMap(PlotArea::Primary)))));
    const QwtInterval secondaryExpected = halfAround(normalMaps[secondary]);
    if (secondary == QLatin1String("spread"))
        COMPARE_INTERVAL(shown(zoomedPlot().valueMap(PlotArea::Secondary)), secondaryExpected);
    else
        QVERIFY2(roundedFrom(shown(zoomedPlot().valueMap(PlotArea::Secondary)), secondaryExpected, 1.6),
                 qPrintable(describe(shown(zoomedPlot().valueMap(PlotArea::Secondary)))));
    if (target == 1)
        COMPARE_INTERVAL(shown(zoomedPlot().valueMap(PlotArea::Band)), halfAround(resistance));
    const QwtInterval timeExpected =
            around(qRound(time.invTransform(point.x())), 0.3 * shown(time).width());
    QVERIFY2(roundedFrom(shown(zoomedPlot().timeMap()), timeExpected, 2.0),
             qPrintable(describe(shown(zoomedPlot().timeMap()))));
}

void TstGraphInteraction::middleClickInZoomedView_data()
{
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<double>("timeScale");
    QTest::addColumn<double>("valueScale");
    QTest::newRow("in") << false << 0.3 << 0.5;
    QTest::newRow("out with Ctrl") << true << 1.7 << 1.5;
}

void TstGraphInteraction::middleClickInZoomedView()
{
    QFETCH(bool, ctrl);
    QFETCH(double, timeScale);
    QFETCH(double, valueScale);
    load(SampleRecords::charge(720));
    zoomLowerPlot(QwtInterval(1000, 2000));
    const QwtScaleMap time = zoomedPlot().timeMap();
    const QwtScaleMap primary = zoomedPlot().valueMap(PlotArea::Primary);
    const QwtScaleMap secondary = zoomedPlot().valueMap(PlotArea::Secondary);
    const QwtScaleMap resistance = zoomedPlot().valueMap(PlotArea::Band);
    const QPoint point(300, 150);

    QTest::mouseClick(window, Qt::MiddleButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, point);

    QVERIFY(window->isZoomed());
    QCOMPARE(window->zoomTarget(), 1);
    COMPARE_INTERVAL(shown(zoomedPlot().timeMap()),
                     around(qRound(time.invTransform(point.x())), 1000 * timeScale));
    COMPARE_INTERVAL(shown(zoomedPlot().valueMap(PlotArea::Primary)),
                     around(primary.invTransform(point.y()), valueScale));
    COMPARE_INTERVAL(shown(zoomedPlot().valueMap(PlotArea::Secondary)),
                     around(secondary.invTransform(point.y()), 5 * valueScale));
    COMPARE_INTERVAL(shown(zoomedPlot().valueMap(PlotArea::Band)),
                     around(resistance.invTransform(point.y()), 10 * valueScale));
}

void TstGraphInteraction::wheel_data()
{
    QTest::addColumn<bool>("zoomedView");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<double>("scale");
    QTest::newRow("three notches towards the user") << true << QList<int>{ -360 } << 0.729;
    QTest::newRow("three notches one by one") << true << QList<int>{ -120, -120, -120 } << 0.729;
    QTest::newRow("one notch away from the user") << true << QList<int>{ 120 } << 1 / 0.9;
    QTest::newRow("part of a notch") << true << QList<int>{ -60 } << 1.0;
    QTest::newRow("normal view") << false << QList<int>{ -360 } << 1.0;
}

void TstGraphInteraction::wheel()
{
    QFETCH(bool, zoomedView);
    QFETCH(QList<int>, deltas);
    QFETCH(double, scale);
    load(SampleRecords::charge(720));
    if (zoomedView)
        zoomLowerPlot(QwtInterval(1000, 2000));
    const QwtInterval time = shown(zoomedPlot().timeMap());
    const QwtInterval primary = shown(zoomedPlot().valueMap(PlotArea::Primary));
    const QwtInterval secondary = shown(zoomedPlot().valueMap(PlotArea::Secondary));
    const QwtInterval resistance = shown(zoomedPlot().valueMap(PlotArea::Band));

    for (int delta : qAsConst(deltas))
        TestSupport::turnWheel(window, QPoint(120, 60), delta);

    QCOMPARE(window->isZoomed(), zoomedView);
    // About the middle of each span, wherever the mouse is.
    const auto scaled = [scale](const QwtInterval &span) {
        return around((span.minValue() + span.maxValue()) / 2, span.width() * scale);
    };
    COMPARE_INTERVAL(shown(zoomedPlot().timeMap()), scaled(time));
    COMPARE_INTERVAL(shown(zoomedPlot().valueMap(PlotArea::Primary)), scaled(primary));
    COMPARE_INTERVAL(shown(zoomedPlot().valueMap(PlotArea::Secondary)), scaled(secondary));
    COMPARE_INTERVAL(shown(zoomedPlot().valueMap(PlotArea::Band)), scaled(resistance));
}

void TstGraphInteraction::rightDragPansByWholeSeconds()
{
    load(SampleRecords::charge(720));
    zoomLowerPlot(QwtInterval(1000.4, 2000.4));
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, QPoint(300, 150));
    QVERIFY(window->isPanning());
    QCOMPARE(window->cursor().shape(), Qt::ClosedHandCursor);

    // Each move shifts the view from where the last one left it.
    QPoint last(300, 150);
    for (const QPoint to : { QPoint(290, 130), QPoint(251, 110) }) {
        const QwtScaleMap time = zoomedPlot().timeMap();
        const QwtScaleMap primary = zoomedPlot().valueMap(PlotArea::Primary);
        const double dt = qRound(time.invTransform(to.x())) - qRound(time.invTransform(last.x()));
        const double dv = primary.invTransform(to.y()) - primary.invTransform(last.y());
        // Dragging to the left shows later times, dragging up lower values.
        QVERIFY(dt < 0 && dv > 0);
        QTest::mouseMove(window, to);
        // Whole seconds: the fraction of the zoomed start stays.
        COMPARE_INTERVAL(shown(zoomedPlot().timeMap()), QwtInterval(time.s1() - dt, time.s2() - dt));
        COMPARE_INTERVAL(shown(zoomedPlot().valueMap(PlotArea::Primary)),
                         QwtInterval(primary.s2() - dv, primary.s1() - dv));
        last = to;
    }
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, last);
    QVERIFY(!window->isPanning());
    QVERIFY(!hasSetCursor(window));
}

void TstGraphInteraction::resizeKeepsZoomedTimeAxisRound_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("timeTicks");
    QTest::newRow("460 wide") << 460 << 8;
    QTest::newRow("440 wide") << 440 << 4;
}

void TstGraphInteraction::resizeKeepsZoomedTimeAxisRound()
{
    QFETCH(int, width);
    QFETCH(int, timeTicks);
    load(SampleRecords::charge(720));
    zoomLowerPlot(QwtInterval(1003, 1997));

    resizeWindow(window, QSize(width, 350));

    QCOMPARE(zoomedPlot().timeTicks(), timeTicks);
    const QwtInterval span = shown(zoomedPlot().timeMap());
    const double step = majorStep(zoomedPlot().timeDivision());
    QVERIFY(onGrid(span.minValue(), step));
    QVERIFY(onGrid(span.maxValue(), step));
    QVERIFY(span.minValue() <= 1003 && span.maxValue() >= 1997);
    QVERIFY(span.width() < 994 + 2 * step);
    QCOMPARE(zoomedPlot().timeDivision().lowerBound(), span.minValue());
    QCOMPARE(zoomedPlot().timeDivision().upperBound(), span.maxValue());
    QVERIFY(zoomedPlot().timeDivision().ticks(QwtScaleDiv::MajorTick).size() <= timeTicks + 1);
    QCOMPARE(zoomedPlot().timeScaleDraw().scaleDiv(), zoomedPlot().timeDivision());
}

void TstGraphInteraction::backToNormalView_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("double click") << "double click";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Escape during a drag") << "Escape during a drag";
}

void TstGraphInteraction::backToNormalView()
{
    QFETCH(QString, action);
    load(SampleRecords::charge(720));
    zoomLowerPlot(QwtInterval(1000, 2000));
    const QPoint point(300, 150);
    // The normal view's left axis line; the zoomed view has its axis further in.
    const QPoint leftAxis(38, 100);
    QVERIFY(paint().pixelColor(leftAxis) != GraphPalette::onBlack.axis);

    if (action == QLatin1String("double click")) {
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, point);
    } else {
        // The key reaches the window as the keyboard's focus.
        QCOMPARE(QApplication::focusWidget(), window);
        const bool midDrag = action == QLatin1String("Escape during a drag");
        if (midDrag) {
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, point);
            QTest::mouseMove(window, point + QPoint(60, 60));
        }
        QTest::keyClick(mainWindow->windowHandle(), Qt::Key_Escape);
        if (midDrag) {
            QVERIFY(!window->isDragging());
            QVERIFY(!hasSetCursor(window));
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, point + QPoint(60, 60));
        }
    }

    QVERIFY(!window->isZoomed());
    QVERIFY(!window->isDragging());
    QCOMPARE(window->crossHair(), QPoint());
    QCOMPARE(paint().pixelColor(leftAxis), GraphPalette::onBlack.axis);
}

void TstGraphInteraction::newDataEndsZoomDragAndPan_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QString>("gesture");
    for (const bool fromFile : { false, true }) {
        const char *source = fromFile ? "file load" : "live record";
        // A live record leaves a zoomed view, and a pan in it, alone.
        const QStringList gestures = fromFile ? QStringList{ "zoom", "drag", "pan" }
                                              : QStringList{ "drag" };
        for (const QString &gesture : gestures)
            QTest::addRow("%s during a %s", source, qPrintable(gesture)) << fromFile << gesture;
    }
}

void TstGraphInteraction::newDataEndsZoomDragAndPan()
{
    QFETCH(bool, fromFile);
    QFETCH(QString, gesture);
    const QVector<Zelnor3Data> run = SampleRecords::charge(721);
    load(run.mid(0, 720));
    const QPoint from(300, 250);
    const QPoint to(250, 300);
    Qt::MouseButton held = Qt::NoButton;
    if (gesture == QLatin1String("drag")) {
        held = Qt::LeftButton;
    } else {
        zoomLowerPlot(QwtInterval(1000, 2000));
        if (gesture == QLatin1String("pan"))
            held = Qt::RightButton;
    }
    if (held != Qt::NoButton) {
        QTest::mousePress(window, held, Qt::NoModifier, from);
        QTest::mouseMove(window, from + QPoint(-10, 10));
        QVERIFY(window->isDragging() || window->isPanning());
    }

    if (fromFile) {
        QVERIFY(
            window->run()->loadFromFile(QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_charge.zcv")));
    } else {
        Zelnor3Data record = run.last();
        window->run()->addData(record);
    }

    QVERIFY(!window->isZoomed());
    QVERIFY(!window->isDragging());
    QVERIFY(!window->isPanning());
    QVERIFY(!hasSetCursor(window));
    paint();
    // The rest of the gesture changes nothing.
    if (held != Qt::NoButton) {
        QTest::mouseMove(window, to);
        QTest::mouseRelease(window, held, Qt::NoModifier, to);
    }
    QVERIFY(!window->isZoomed());
    // Nor is a drag box left on the screen.
    const QRect gestureArea = spanning(from, to);
    QCOMPARE(onScreen().copy(gestureArea), paint().copy(gestureArea));
}

void TstGraphInteraction::zoomSurvivesLiveRecords_data()
{
    QTest::addColumn<bool>("panning");
    QTest::newRow("zoomed") << false;
    QTest::newRow("panning") << true;
}

void TstGraphInteraction::zoomSurvivesLiveRecords()
{
    QFETCH(bool, panning);
    const QVector<Zelnor3Data> run = SampleRecords::charge(740);
    load(run.mid(0, 720));
    zoomLowerPlot(QwtInterval(1000, 2000));
    const PlotArea &zoomedPlot = window->plotArea(MdiGraphChild::Plot::Zoomed);
    const QwtInterval current = shown(zoomedPlot.valueMap(PlotArea::Primary));
    const QPoint from(300, 250);
    if (panning) {
        QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, from);
        QTest::mouseMove(window, from + QPoint(-10, 0));
    }
    const QwtInterval time = zoomedPlot.timeSpan();
    const QImage before = paint();

    for (Zelnor3Data record : run.mid(720))
        window->run()->addData(record);
    QCOMPARE(window->run()->store().sampleCount(), 740);

    QVERIFY(window->isZoomed());
    QCOMPARE(window->zoomTarget(), 1);
    COMPARE_INTERVAL(zoomedPlot.timeSpan(), time);
    COMPARE_INTERVAL(shown(zoomedPlot.valueMap(PlotArea::Primary)), current);
    // The span ends long before the new records: the picture stays as it was.
    QCOMPARE(paint(), before);
    if (panning) {
        QVERIFY(window->isPanning());
        QTest::mouseMove(window, from + QPoint(-60, 0));
        QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, from + QPoint(-60, 0));
        QVERIFY(zoomedPlot.timeSpan().minValue() > time.minValue());
        QVERIFY(window->isZoomed());
    }
    // The way back to the whole run is as before.
    QTest::keyClick(mainWindow->windowHandle(), Qt::Key_Escape);
    QVERIFY(!window->isZoomed());
}

void TstGraphInteraction::followViewEndsAtNewestRecord_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("key F") << true;
    QTest::newRow("menu entry") << false;
}

void TstGraphInteraction::followViewEndsAtNewestRecord()
{
    QFETCH(bool, byKey);
    const QVector<Zelnor3Data> run = SampleRecords::charge(740);
    load(run.mid(0, 720));
    const auto follow = [&] {
        if (byKey)
            QTest::keyClick(window, Qt::Key_F);
        else
            window->findChild<QAction *>(QStringLiteral("followAction"))->trigger();
    };
    // The normal view shows the whole run anyway: nothing to follow.
    follow();
    QVERIFY(!window->isFollowing());

    zoomLowerPlot(QwtInterval(1000, 2000));
    const QwtInterval current = shown(zoomedPlot().valueMap(PlotArea::Primary));
    follow();
    QVERIFY(window->isFollowing());
    QVERIFY(window->findChild<QAction *>(QStringLiteral("followAction"))->isChecked());
    // At once on the newest record.
    COMPARE_INTERVAL(zoomedPlot().timeSpan(), QwtInterval(3595 - 1000, 3595));

    for (Zelnor3Data record : run.mid(720)) {
        window->run()->addData(record);
        COMPARE_INTERVAL(zoomedPlot().timeSpan(), QwtInterval(record.time - 1000, record.time));
    }
    QCOMPARE(zoomedPlot().timeSpan().maxValue(), window->run()->store().timeSeries()[739]);
    QVERIFY(window->isZoomed());
    COMPARE_INTERVAL(shown(zoomedPlot().valueMap(PlotArea::Primary)), current);

    // The same choice again stops following.
    follow();
    QVERIFY(!window->isFollowing());
    Zelnor3Data later = SampleRecords::charge(741).last();
    window->run()->addData(later);
    QCOMPARE(zoomedPlot().timeSpan().maxValue(), 3695.0);
}

void TstGraphInteraction::zoomBackStepsThroughTheZooms_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Backspace") << true;
    QTest::newRow("menu entry") << false;
}

void TstGraphInteraction::zoomBackStepsThroughTheZooms()
{
    QFETCH(bool, byKey);
    load(SampleRecords::charge(720));
    const auto stepBack = [&] {
        if (byKey)
            QTest::keyClick(window, Qt::Key_Backspace);
        else
            window->findChild<QAction *>(QStringLiteral("zoomBackAction"))->trigger();
    };
    struct Shown
    {
        int target;
        QwtInterval time;
        QwtInterval primary;
    };
    const auto shownNow = [this] {
        return Shown{ window->zoomTarget(), zoomedPlot().timeSpan(),
                      shown(zoomedPlot().valueMap(PlotArea::Primary)) };
    };
    QVector<Shown> views;
    // A drag box into the upper plot, a middle click, a turn of the wheel and a pan.
    drag(window, Qt::LeftButton, QPoint(100, 40), QPoint(300, 140));
    QVERIFY(window->isZoomed());
    views << shownNow();
    QTest::mouseClick(window, Qt::MiddleButton, Qt::NoModifier, QPoint(300, 150));
    views << shownNow();
    TestSupport::turnWheel(window, QPoint(120, 60), -120);
    views << shownNow();
    drag(window, Qt::RightButton, QPoint(300, 150), QPoint(250, 120));
    const Shown panned = shownNow();
    QVERIFY(panned.time.minValue() != views.last().time.minValue());

    for (int i = views.size() - 1; i >= 0; --i) {
        stepBack();
        QVERIFY(window->isZoomed());
        QCOMPARE(window->zoomTarget(), 2);
        COMPARE_INTERVAL(zoomedPlot().timeSpan(), views[i].time);
        COMPARE_INTERVAL(shown(zoomedPlot().valueMap(PlotArea::Primary)), views[i].primary);
    }
    stepBack();
    QVERIFY(!window->isZoomed());
    // Nothing further back than the whole run.
    stepBack();
    QVERIFY(!window->isZoomed());
}

void TstGraphInteraction::rightClickShowsViewMenu()
{
    load(SampleRecords::charge(720));
    const auto openMenu = [this]() -> QMenu * {
        for (QMenu *menu : window->findChildren<QMenu *>()) {
            if (menu->isVisible())
                return menu;
        }
        return nullptr;
    };
    zoomLowerPlot(QwtInterval(1000, 2000));
    // A pan shows no menu.
    drag(window, Qt::RightButton, QPoint(300, 250), QPoint(250, 250));
    QVERIFY(!openMenu());
    const QwtInterval panned = zoomedPlot().timeSpan();

    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, QPoint(300, 250));
    QMenu *menu = openMenu();
    QVERIFY(menu);
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << action->text() + QLatin1Char('|') + action->shortcut().toString();
    QCOMPARE(entries, (QStringList{ "Zoom back|Backspace", "Follow the newest records|F",
                                    "Whole run|" }));
    // The click itself moved nothing and is no step to go back to.
    COMPARE_INTERVAL(zoomedPlot().timeSpan(), panned);
    menu->actions()[0]->trigger();
    COMPARE_INTERVAL(zoomedPlot().timeSpan(), QwtInterval(1000, 2000));
    menu->close();
}

void TstGraphInteraction::shiftClicksMeasure_data()
{
    QTest::addColumn<bool>("zoomedView");
    QTest::newRow("normal view") << false;
    QTest::newRow("zoomed view") << true;
}

void TstGraphInteraction::shiftClicksMeasure()
{
    QFETCH(bool, zoomedView);
    // Time (s), voltage (mV), current (mA): 45 As in the first 30 s.
    load({ SampleRecords::record(Zelnor3Data::Charge, 0, 16000, 1000, 250),
           SampleRecords::record(Zelnor3Data::Charge, 10, 16200, 2000, 250),
           SampleRecords::record(Zelnor3Data::Charge, 20, 16400, 2000, 250),
           SampleRecords::record(Zelnor3Data::Charge, 30, 16500, 0, 250),
           SampleRecords::record(Zelnor3Data::Charge, 60, 16100, -1000, 250) });
    if (zoomedView)
        zoomLowerPlot(QwtInterval(0, 60));
    const PlotArea &plot =
        window->plotArea(zoomedView ? MdiGraphChild::Plot::Zoomed : MdiGraphChild::Plot::Upper);
    const int y = zoomedView ? 150 : inUpperPlot.y();
    const auto columnOf = [&plot](double t) { return qRound(plot.timeMap().transform(t)); };
    const auto statusText = [this] { return mainWindow->statusBar()->currentMessage(); };
    const QColor text = GraphPalette::onBlack.text;
    const QRect span = zoomedView ? plot.rect() : QRect(QPoint(40, 30), QPoint(450, 300));
    const int dashed = span.height() / 4;

    QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, QPoint(columnOf(30), y));
    QCOMPARE(window->markerTimes(), QVector<double>{ 30 });
    QCOMPARE(statusText(), QStringLiteral("Marker A at 00:00:30; Shift+click sets marker B"));
    // No zoom and no drag box come of it.
    QVERIFY(!window->isDragging());
    QCOMPARE(window->isZoomed(), zoomedView);

    QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, QPoint(columnOf(0), y));
    QCOMPARE(window->markerTimes(), (QVector<double>{ 30, 0 }));
    QCOMPARE(statusText(),
             QStringLiteral("A-B: Δt 00:00:30, ΔV %L1 V, charge %L2 mAh, mean current %L3 A")
                     .arg(0.5, 0, 'f', 3)
                     .arg(12.5, 0, 'f', 1)
                     .arg(1.5, 0, 'f', 2));
    // Both markers are drawn as dashed lines down the plots.
    QImage image = paint();
    for (const double t : { 0.0, 30.0 }) {
        const int x = int(plot.timeMap().transform(t));
        QVERIFY2(countInColumn(image, x, span.top(), span.bottom(), text) > dashed,
                 qPrintable(QString::number(t)));
    }
    const int between = int(plot.timeMap().transform(15));
    QVERIFY(countInColumn(image, between, span.top() + 12, span.bottom(), text) < dashed);

    // A third Shift+click starts again from marker A.
    QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, QPoint(columnOf(20), y));
    QCOMPARE(window->markerTimes(), QVector<double>{ 20 });
    const int third = int(plot.timeMap().transform(20));
    QVERIFY(countInColumn(paint(), third, span.top(), span.bottom(), text) > dashed);

    // Escape clears the markers first, and only then leaves a zoom.
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(window->markerTimes().isEmpty());
    QCOMPARE(statusText(), QString());
    QCOMPARE(window->isZoomed(), zoomedView);
    image = paint();
    QVERIFY(countInColumn(image, third, span.top(), span.bottom(), text) < dashed);
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isZoomed());
}

QTEST_MAIN(TstGraphInteraction)
#include "tst_graphinteraction.moc"
