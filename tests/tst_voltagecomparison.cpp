// The voltage comparison at work: the curves it draws and how, its legend, the
// zoom, pan and readout of the mouse, and its printed page.
#include "comparisonlayout.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "modalanswerer.h"
#include "printedpages.h"
#include "renderprobe.h"
#include "run.h"
#include "runregistry.h"
#include "samplerecords.h"
#include "testcolours.h"
#include "testsupport.h"
#include "viewstate.h"
#include "voltagecomparison.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QPrintDialog>
#include <QPrinter>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

using namespace TestColours;

const QColor firstCurve(255, 0, 0);
const QColor secondCurve(0, 127, 0);

// At this size the plot spans x = 55..555 and y = 32..252, the legend column
// starts at x = 556 and two legend entries stand at y = 119 and 141.
const QSize viewSize(595, 282);
const QRect plotArea(QPoint(55, 32), QPoint(555, 252));

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &position, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

void click(QWidget *widget, const QPoint &position,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendMouse(widget, QEvent::MouseButtonPress, position, Qt::LeftButton, Qt::LeftButton,
              modifiers);
    sendMouse(widget, QEvent::MouseButtonRelease, position, Qt::LeftButton, Qt::NoButton,
              modifiers);
}

void drag(QWidget *widget, const QPoint &from, const QPoint &to, Qt::MouseButton button)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, button, button);
    sendMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
    sendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, button);
    sendMouse(widget, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

void turnWheel(QWidget *widget, int delta)
{
    // Anywhere in the plot: the wheel rescales about the centres.
    TestSupport::turnWheel(widget, QPoint(300, 150), delta);
}

// The maps of the comparison's plot.
const QwtScaleMap &timeMap(const VoltageComparison *comparison)
{
    return comparison->plot().timeMap();
}

const QwtScaleMap &voltageMap(const VoltageComparison *comparison)
{
    return comparison->plot().valueMap(PlotArea::Primary);
}

bool near(double actual, double expected)
{
    return qAbs(actual - expected) < 1e-9;
}

// The pixels in the area of none of the colours.
int otherPixels(const QImage &image, const QRect &area, const QList<QColor> &colours)
{
    const QRect inside = area.intersected(image.rect());
    int others = inside.width() * inside.height();
    for (const QColor &colour : colours)
        others -= RenderProbe::count(image, inside, colour);
    return others;
}

} // namespace

class TstVoltageComparison : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void axesCurvesAndLegend_data();
    void axesCurvesAndLegend();
    void nothingToDraw_data();
    void nothingToDraw();
    void legendListsTheFirstSixteenWindows();
    void legendToolTipNamesFileOrPort();
    void printDialogOffersLandscape();
    void oneCellShowsMeanCellVoltages();
    void newSamplesAreReadOnceAFrame();
    void runThatGoesTakesItsCurve();
    void longRunsShowMeanCellVoltages();
    void legendClicksSelect();
    void selectionModeShowsCurves_data();
    void selectionModeShowsCurves();
    void selectedCurveIsDrawnWider();
    void rubberBandZooms_data();
    void rubberBandZooms();
    void clickMarksAndDragDrawsBand();
    void doubleClickShowsEverything();
    void zoomSurvivesLiveRecords_data();
    void zoomSurvivesLiveRecords();
    void wheelRescales_data();
    void wheelRescales();
    void rightButtonPans();
    void readoutFollowsCursor_data();
    void readoutFollowsCursor();
    void timeTicksFollowWidth_data();
    void timeTicksFollowWidth();
    void blackScreenPrintsOnWhite();
    void printsOnePage();

private:
    MdiGraphChild *openRun(const QVector<Zelnor3Data> &records);
    // Two charges, of 4 and 6 cells.
    void openTwoRuns();
    // A comparison of the open graph windows, on screen at viewSize.
    VoltageComparison *openComparison(QSize size = viewSize);
    // Time 0..1001 s over the plot's width (2.002 s a pixel), 20 V at its top
    // and 10 V at its bottom (22 pixels a volt).
    void setKnownView(VoltageComparison *comparison);

    std::unique_ptr<MainWindow> mainWindow;
};

void TstVoltageComparison::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstVoltageComparison::init()
{
    TestSupport::clearSettings();
    mainWindow.reset(new MainWindow);
}

void TstVoltageComparison::cleanup()
{
    mainWindow.reset();
    TestSupport::processDeferredDeletes();
}

MdiGraphChild *TstVoltageComparison::openRun(const QVector<Zelnor3Data> &records)
{
    MdiGraphChild *window = mainWindow->createGraphWindow();
    SampleRecords::feed(*window->run(), records);
    return window;
}

void TstVoltageComparison::openTwoRuns()
{
    openRun(SampleRecords::charge(100, 4));
    openRun(SampleRecords::charge(160, 6));
}

VoltageComparison *TstVoltageComparison::openComparison(QSize size)
{
    auto *comparison =
        new VoltageComparison(mainWindow->runs(), mainWindow->viewState(), mainWindow.get());
    comparison->resize(size);
    comparison->show();
    if (!QTest::qWaitForWindowExposed(comparison))
        qWarning("The comparison did not show");
    return comparison;
}

void TstVoltageComparison::setKnownView(VoltageComparison *comparison)
{
    comparison->setZoom(QwtInterval(0, 1001), QwtInterval(10, 20));
}

void TstVoltageComparison::axesCurvesAndLegend_data()
{
    QTest::addColumn<bool>("blackBackground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("grid");
    QTest::addColumn<QColor>("voltage");

    QTest::newRow("black") << true << black << white << gridOnBlack << green;
    QTest::newRow("white") << false << white << black << QColor(215, 215, 215) << greenOnWhite;
}

void TstVoltageComparison::axesCurvesAndLegend()
{
    QFETCH(bool, blackBackground);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(QColor, grid);
    QFETCH(QColor, voltage);

    if (blackBackground)
        mainWindow->setBlackBack();
    else
        mainWindow->setWhiteBack();
    openTwoRuns();
    VoltageComparison *comparison = openComparison();
    const QImage image = RenderProbe::paint(*comparison, viewSize);

    QCOMPARE(image.pixelColor(5, 150), background);
    // The time axis along y = 255 under the plot, the voltage axis in green at x = 51.
    const QRect timeAxis(QPoint(55, 255), QPoint(555, 256));
    QVERIFY(RenderProbe::count(image, timeAxis, text) >= plotArea.width());
    const QRect voltageAxis(QPoint(50, 31), QPoint(51, 252));
    QVERIFY(RenderProbe::count(image, voltageAxis, voltage) >= plotArea.height());
    // Both curves inside the plot, under a dotted grid.
    QVERIFY(RenderProbe::count(image, plotArea, firstCurve) > 50);
    QVERIFY(RenderProbe::count(image, plotArea, secondCurve) > 50);
    QVERIFY(RenderProbe::count(image, plotArea, grid) > 100);
    QVERIFY(!RenderProbe::contains(image, plotArea.adjusted(0, plotArea.height() + 1, 0, 40),
                                   firstCurve));

    // Legend: a line from x = 561 to 574 and the window's number from x = 577.
    QCOMPARE(RenderProbe::runs(image, 119, 556, 594, firstCurve), 1);
    QCOMPARE(image.pixelColor(561, 119), firstCurve);
    QCOMPARE(image.pixelColor(574, 119), firstCurve);
    QCOMPARE(image.pixelColor(575, 119), background);
    QCOMPARE(image.pixelColor(567, 141), secondCurve);
    QCOMPARE(image.pixelColor(567, 120), background);
    QVERIFY(RenderProbe::containsShade(image, QRect(QPoint(577, 110), QPoint(594, 123)), text,
                                       background));
    QVERIFY(RenderProbe::containsShade(image, QRect(QPoint(577, 132), QPoint(594, 145)), text,
                                       background));
    QVERIFY(!RenderProbe::containsShade(image, QRect(QPoint(556, 150), QPoint(594, 281)), text,
                                        background));
}

void TstVoltageComparison::nothingToDraw_data()
{
    QTest::addColumn<int>("emptyWindows");

    QTest::newRow("no graph window") << 0;
    QTest::newRow("a graph window without records") << 1;
}

void TstVoltageComparison::nothingToDraw()
{
    QFETCH(int, emptyWindows);

    for (int i = 0; i < emptyWindows; ++i)
        mainWindow->createGraphWindow();
    VoltageComparison *comparison = openComparison();
    QCOMPARE(comparison->curveCount, emptyWindows);
    const QImage image = RenderProbe::paint(*comparison, viewSize);
    // Nothing in the plot but the voltage axis's unit in its top left corner.
    const QRect unitCorner(plotArea.topLeft(), QSize(16, 14));
    QVERIFY(RenderProbe::containsShade(image, unitCorner, QColor(0, 255, 0), black));
    QCOMPARE(otherPixels(image, plotArea.adjusted(0, unitCorner.height(), 0, 0),
                         {black, gridOnBlack}), 0);
    QCOMPARE(otherPixels(image, plotArea.adjusted(unitCorner.width(), 0, 0, 0),
                         {black, gridOnBlack}), 0);
    if (emptyWindows == 0)
        QCOMPARE(otherPixels(image, QRect(QPoint(556, 30), QPoint(594, 252)), {black}), 0);
    // Empty axes: their lines, and no ticks or labels beside them (the buttons
    // stand above the voltage axis).
    const QColor text = white;
    QVERIFY(RenderProbe::count(image, QRect(QPoint(55, 255), QPoint(555, 255)), text)
            >= plotArea.width());
    QVERIFY(RenderProbe::count(image, QRect(QPoint(50, 31), QPoint(51, 252)), green)
            >= plotArea.height());
    QCOMPARE(otherPixels(image, QRect(QPoint(0, 28), QPoint(48, 281)), {black}), 0);
    QCOMPARE(otherPixels(image, QRect(QPoint(0, 256), QPoint(555, 281)), {black}), 0);
}

void TstVoltageComparison::legendListsTheFirstSixteenWindows()
{
    for (int i = 0; i < 17; ++i)
        mainWindow->createGraphWindow();
    const QSize size(595, 400);
    VoltageComparison *comparison = openComparison(size);
    const QImage image = RenderProbe::paint(*comparison, size);

    // Sixteen entries 22 apart centred in 400 pixels: from y = 24 to 354.
    QCOMPARE(image.pixelColor(567, 24), firstCurve);
    QCOMPARE(image.pixelColor(567, 24 + 22 * 15), QColor(250, 128, 114));
    // Nothing where a seventeenth entry would start, above the time axis's labels.
    QCOMPARE(otherPixels(image, QRect(QPoint(556, 364), QPoint(594, 372)), {black}), 0);
    QCOMPARE(otherPixels(image, QRect(QPoint(556, 0), QPoint(594, 12)), {black}), 0);
}

void TstVoltageComparison::legendToolTipNamesFileOrPort()
{
    MdiGraphChild *live = mainWindow->createGraphWindow();
    live->run()->setPortName(QStringLiteral("/dev/ttyUSB3"));
    MdiGraphChild *file = mainWindow->createGraphWindow();
    const QString fileName = QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_charge.zcv");
    QVERIFY(file->run()->loadFromFile(fileName).ok());
    mainWindow->createGraphWindow();
    VoltageComparison *comparison = openComparison();

    const int top = ComparisonLayout::legendTop(viewSize.height(), 3);
    const auto hover = [comparison](int x, int y) {
        QHelpEvent help(QEvent::ToolTip, QPoint(x, y), comparison->mapToGlobal(QPoint(x, y)));
        QApplication::sendEvent(comparison, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(hover(567, top), QStringLiteral("Window 1: /dev/ttyUSB3"));
    QCOMPARE(hover(567, top + ComparisonLayout::LegendSpacing),
             QStringLiteral("Window 2: %1").arg(QDir::toNativeSeparators(fileName)));
    QCOMPARE(hover(590, top + 2 * ComparisonLayout::LegendSpacing), QStringLiteral("Window 3"));
    // Off the legend's entries there is nothing to name: the tip goes.
    for (const QPoint &off : { QPoint(567, top + 3 * ComparisonLayout::LegendSpacing),
                               QPoint(300, top) }) {
        QVERIFY(!hover(567, top).isEmpty());
        hover(off.x(), off.y());
        QTRY_VERIFY(!QToolTip::isVisible());
    }
}

void TstVoltageComparison::printDialogOffersLandscape()
{
    openTwoRuns();
    std::optional<QPageLayout::Orientation> offered;
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&offered](QDialog *dialog) {
        if (auto *printDialog = qobject_cast<QPrintDialog *>(dialog))
            offered = printDialog->printer()->pageLayout().orientation();
    }));
    openComparison()->printer().print();
    QCOMPARE(answerer.dialogsSeen(), 1);
    QVERIFY(offered.has_value());
    QCOMPARE(*offered, QPageLayout::Landscape);
}

void TstVoltageComparison::oneCellShowsMeanCellVoltages()
{
    const QVector<MdiGraphChild *> windows = {openRun(SampleRecords::charge(100, 4)),
                                              openRun(SampleRecords::charge(160, 6))};
    const int cells[] = {4, 6};
    VoltageComparison *comparison = openComparison();
    QVERIFY(comparison->yMax > 25);

    comparison->oneCellButton->click();
    QVERIFY(comparison->showsCellVoltage());
    double lowest = 1e6;
    double highest = -1e6;
    for (int i = 0; i < 2; ++i) {
        const SampleSeries *seriesOfTime = nullptr;
        const SampleSeries *seriesOfVoltage = nullptr;
        int cellCount = 0;
        const int samples =
            windows.at(i)->run()->store().voltageData(&seriesOfTime, &seriesOfVoltage, &cellCount);
        const SampleSeries &time = *seriesOfTime;
        const SampleSeries &voltage = *seriesOfVoltage;
        QCOMPARE(int(comparison->curves[i].dataSize()), samples);
        for (int k = 0; k < samples; k += 17) {
            const QPointF point = comparison->curves[i].sample(k);
            QCOMPARE(point.x(), time[k]);
            QVERIFY(near(point.y(), voltage[k] / cells[i]));
        }
        for (int k = 0; k < samples; ++k) {
            lowest = std::min(lowest, voltage[k] / cells[i]);
            highest = std::max(highest, voltage[k] / cells[i]);
        }
    }
    // The voltage axis now spans the cells' range, top value first.
    QVERIFY(near(comparison->yMin, lowest));
    QVERIFY(near(comparison->yMax, highest));
    QVERIFY(voltageMap(comparison).s1() > highest - 1e-9 && voltageMap(comparison).s1() < highest + 0.5);
    QVERIFY(voltageMap(comparison).s2() < lowest + 1e-9 && voltageMap(comparison).s2() > lowest - 0.5);
    const QImage image = RenderProbe::paint(*comparison, viewSize);
    QVERIFY(RenderProbe::count(image, plotArea, firstCurve) > 50);
    QVERIFY(RenderProbe::count(image, plotArea, secondCurve) > 50);

    comparison->oneCellButton->click();
    QVERIFY(comparison->yMax > 25);
}

// Records that arrive between two frames are read at the next paint, once,
// and only from the window that has them.
void TstVoltageComparison::newSamplesAreReadOnceAFrame()
{
    MdiGraphChild *steady = openRun(SampleRecords::charge(100, 4));
    MdiGraphChild *growing = openRun(SampleRecords::charge(160, 6));
    VoltageComparison *comparison = openComparison();
    const QwtSeriesData<QPointF> *steadyCurve = comparison->curves[0].data();
    const QwtSeriesData<QPointF> *growingCurve = comparison->curves[1].data();
    const double shownUntil = comparison->xMax;

    const QVector<Zelnor3Data> more = SampleRecords::charge(200, 6).mid(160);
    for (Zelnor3Data record : more) {
        growing->run()->addData(record);
        comparison->dataChanged();
    }
    // Nothing is read before the frame.
    QCOMPARE(int(comparison->curves[1].dataSize()), 160);
    QCOMPARE(comparison->xMax, shownUntil);

    QTRY_COMPARE(int(comparison->curves[1].dataSize()), 200);
    QCOMPARE(comparison->xMax, growing->run()->store().timeSeries()[199]);
    QVERIFY(comparison->curves[1].data() != growingCurve);
    QCOMPARE(comparison->curves[0].data(), steadyCurve);
    QCOMPARE(int(comparison->curves[0].dataSize()), steady->run()->store().sampleCount());
}

// The curve of a run reads the run's series where they are: once the run
// goes, so does its curve, before anything is painted.
void TstVoltageComparison::runThatGoesTakesItsCurve()
{
    RunRegistry runs;
    const ViewState view;
    Run *first = runs.createRun();
    SampleRecords::feed(*first, SampleRecords::charge(100, 4));
    Run *second = runs.createRun();
    SampleRecords::feed(*second, SampleRecords::charge(160, 6));
    VoltageComparison comparison(&runs, &view, nullptr);
    QCOMPARE(comparison.curveCount, 2);

    runs.removeRun(first);
    QCOMPARE(comparison.curveCount, 1);
    QCOMPARE(comparison.windowNumbers[0], 1);
    QCOMPARE(int(comparison.curves[0].dataSize()), 160);
    const QImage image = RenderProbe::paint(comparison, viewSize);
    QVERIFY(RenderProbe::count(image, plotArea, firstCurve) > 50);
    QCOMPARE(RenderProbe::count(image, plotArea, secondCurve), 0);

    // A run that comes is read at once, too; its records at the next frame
    // once they are told.
    SampleRecords::feed(*runs.createRun(), SampleRecords::charge(40, 4));
    QCOMPARE(comparison.curveCount, 2);
    QCOMPARE(int(comparison.curves[1].dataSize()), 0);
    QCoreApplication::sendPostedEvents(&comparison, QEvent::MetaCall);
    RenderProbe::paint(comparison, viewSize);
    QCOMPARE(int(comparison.curves[1].dataSize()), 40);
}

// A run long enough to be drawn through a few points per pixel column shows
// its mean cell voltage too.
void TstVoltageComparison::longRunsShowMeanCellVoltages()
{
    openRun(SampleRecords::charge(4 * plotArea.width() + 100, 4));
    VoltageComparison *comparison = openComparison();
    comparison->oneCellButton->click();
    QVERIFY(comparison->yMax < 4.5);
    const QImage image = RenderProbe::paint(*comparison, viewSize);
    QVERIFY(RenderProbe::count(image, plotArea, firstCurve) > plotArea.width());
}

void TstVoltageComparison::legendClicksSelect()
{
    openTwoRuns();
    VoltageComparison *comparison = openComparison();
    auto selection = [comparison] {
        return QVector<bool> {comparison->selected[0], comparison->selected[1]};
    };

    click(comparison, QPoint(570, 141));
    QCOMPARE(selection(), (QVector<bool> {false, true}));
    click(comparison, QPoint(560, 119 + 10), Qt::ControlModifier);
    QCOMPARE(selection(), (QVector<bool> {true, true}));
    click(comparison, QPoint(590, 141 + 11), Qt::ControlModifier);
    QCOMPARE(selection(), (QVector<bool> {true, false}));
    click(comparison, QPoint(570, 141));
    QCOMPARE(selection(), (QVector<bool> {false, true}));
    // Below the last entry: nothing is selected.
    click(comparison, QPoint(570, 141 + 12));
    QCOMPARE(selection(), (QVector<bool> {false, false}));
}

void TstVoltageComparison::selectionModeShowsCurves_data()
{
    QTest::addColumn<int>("buttonClicks");
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<bool>("firstShown");
    QTest::addColumn<bool>("secondShown");

    // The first curve is selected.
    QTest::newRow("all") << 0 << " S " << true << true;
    QTest::newRow("selected only") << 1 << " + " << true << false;
    QTest::newRow("unselected only") << 2 << " - " << false << true;
    QTest::newRow("all again") << 3 << " S " << true << true;
}

void TstVoltageComparison::selectionModeShowsCurves()
{
    QFETCH(int, buttonClicks);
    QFETCH(QString, buttonText);
    QFETCH(bool, firstShown);
    QFETCH(bool, secondShown);

    openTwoRuns();
    VoltageComparison *comparison = openComparison();
    click(comparison, QPoint(570, 119));
    for (int i = 0; i < buttonClicks; ++i)
        comparison->selectButton->click();
    QCOMPARE(comparison->selectButton->text(), buttonText);

    const QImage image = RenderProbe::paint(*comparison, viewSize);
    QCOMPARE(RenderProbe::contains(image, plotArea, firstCurve), firstShown);
    QCOMPARE(RenderProbe::contains(image, plotArea, secondCurve), secondShown);
    // The legend always lists both.
    QCOMPARE(image.pixelColor(567, 119), firstCurve);
    QCOMPARE(image.pixelColor(567, 141), secondCurve);
}

void TstVoltageComparison::selectedCurveIsDrawnWider()
{
    openTwoRuns();
    VoltageComparison *comparison = openComparison();
    const QImage before = RenderProbe::paint(*comparison, viewSize);
    click(comparison, QPoint(570, 119));
    const QImage after = RenderProbe::paint(*comparison, viewSize);

    const int thin = RenderProbe::count(before, plotArea, firstCurve);
    const int wide = RenderProbe::count(after, plotArea, firstCurve);
    QVERIFY2(wide > thin * 3 / 2, qPrintable(QStringLiteral("%1 / %2").arg(wide).arg(thin)));
    QCOMPARE(RenderProbe::count(after, plotArea, secondCurve),
             RenderProbe::count(before, plotArea, secondCurve));
    // Its legend line is three pixels high.
    QCOMPARE(before.pixelColor(567, 118), black);
    QCOMPARE(after.pixelColor(567, 118), firstCurve);
    QCOMPARE(after.pixelColor(567, 120), firstCurve);
    QCOMPARE(after.pixelColor(567, 122), black);
}

void TstVoltageComparison::rubberBandZooms_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("zooms");
    QTest::addColumn<double>("timeFrom");
    QTest::addColumn<double>("timeTo");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");

    // x = 155 is 200.2 s, y = 54 is 19 V and y = 142 is 15 V.
    QTest::newRow("4 x 100 pixels")
        << QPoint(155, 54) << QPoint(159, 154) << false << 0.0 << 1001.0 << 20.0 << 10.0;
    QTest::newRow("100 x 4 pixels")
        << QPoint(155, 54) << QPoint(255, 58) << false << 0.0 << 1001.0 << 20.0 << 10.0;
    QTest::newRow("10 seconds: 30 around them")
        << QPoint(155, 54) << QPoint(160, 142) << true << 190.0 << 220.0 << 19.0 << 15.0;
    QTest::newRow("60 seconds, drawn up and left")
        << QPoint(185, 142) << QPoint(155, 54) << true << 200.0 << 260.0 << 19.0 << 15.0;
    QTest::newRow("out of the plot")
        << QPoint(505, 54) << QPoint(700, 400) << true << 901.0 << 1001.0 << 19.0 << 10.0;
    QTest::newRow("at the start: not below 0")
        << QPoint(55, 54) << QPoint(60, 142) << true << 0.0 << 30.0 << 19.0 << 15.0;
}

void TstVoltageComparison::rubberBandZooms()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, zooms);
    QFETCH(double, timeFrom);
    QFETCH(double, timeTo);
    QFETCH(double, top);
    QFETCH(double, bottom);

    openTwoRuns();
    VoltageComparison *comparison = openComparison();
    setKnownView(comparison);
    const QwtScaleDiv division = comparison->plot().timeDivision();
    drag(comparison, from, to, Qt::LeftButton);

    QVERIFY2(near(timeMap(comparison).s1(), timeFrom),
             qPrintable(QString::number(timeMap(comparison).s1())));
    QVERIFY2(near(timeMap(comparison).s2(), timeTo),
             qPrintable(QString::number(timeMap(comparison).s2())));
    QVERIFY(near(voltageMap(comparison).s1(), top));
    QVERIFY(near(voltageMap(comparison).s2(), bottom));
    if (zooms) {
        QCOMPARE(comparison->plot().timeDivision().lowerBound(), timeFrom);
        QCOMPARE(comparison->plot().timeDivision().upperBound(), timeTo);
        const QwtScaleDiv &voltages = comparison->plot().valueDivision(PlotArea::Primary);
        QVERIFY(near(voltages.lowerBound(), bottom));
        QVERIFY(near(voltages.upperBound(), top));
    } else {
        QCOMPARE(comparison->plot().timeDivision(), division);
    }
    QVERIFY(comparison->markedPoint.isNull());
}

void TstVoltageComparison::clickMarksAndDragDrawsBand()
{
    openTwoRuns();
    VoltageComparison *comparison = openComparison();
    click(comparison, QPoint(300, 150));
    QCOMPARE(comparison->markedPoint, QPoint(300, 150));
    QImage image = RenderProbe::paint(*comparison, viewSize);
    // The cross-hair goes over the curves, across the whole plot.
    QCOMPARE(RenderProbe::count(image, QRect(55, 150, 501, 1), crossHairOnBlack), 501);
    QCOMPARE(RenderProbe::count(image, QRect(300, 32, 1, 221), crossHairOnBlack), 221);
    QCOMPARE(image.pixelColor(54, 150), black);

    // A drag shows its band under the curves, and no cross-hair.
    sendMouse(comparison, QEvent::MouseButtonPress, QPoint(200, 100), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(comparison, QEvent::MouseMove, QPoint(260, 160), Qt::NoButton, Qt::LeftButton);
    image = RenderProbe::paint(*comparison, viewSize);
    const QColor outline(127, 127, 127);
    const QColor fill(63, 63, 63);
    QVERIFY(RenderProbe::count(image, QRect(200, 100, 1, 61), outline) > 50);
    QVERIFY(RenderProbe::count(image, QRect(260, 100, 1, 61), outline) > 50);
    QVERIFY(RenderProbe::count(image, QRect(200, 100, 61, 1), outline) > 50);
    QVERIFY(RenderProbe::count(image, QRect(201, 101, 59, 59), fill) > 59 * 59 / 2);
    QVERIFY(!RenderProbe::contains(image, QRect(262, 100, 40, 61), fill));
    QVERIFY(RenderProbe::count(image, QRect(55, 150, 501, 1), gridOnBlack) < 200);
    sendMouse(comparison, QEvent::MouseButtonRelease, QPoint(260, 160), Qt::LeftButton,
              Qt::NoButton);
    image = RenderProbe::paint(*comparison, viewSize);
    QVERIFY(!RenderProbe::contains(image, plotArea, QColor(63, 63, 63)));
}

void TstVoltageComparison::doubleClickShowsEverything()
{
    openTwoRuns();
    VoltageComparison *comparison = openComparison();
    const double fullFrom = timeMap(comparison).s1();
    const double fullTo = timeMap(comparison).s2();
    const double fullTop = voltageMap(comparison).s1();
    drag(comparison, QPoint(100, 60), QPoint(300, 200), Qt::LeftButton);
    turnWheel(comparison, -120);
    comparison->selectButton->click();
    QVERIFY(timeMap(comparison).s2() < fullTo);
    click(comparison, QPoint(320, 120));

    sendMouse(comparison, QEvent::MouseButtonDblClick, QPoint(320, 120), Qt::LeftButton,
              Qt::LeftButton);
    QCOMPARE(timeMap(comparison).s1(), fullFrom);
    QCOMPARE(timeMap(comparison).s2(), fullTo);
    QCOMPARE(voltageMap(comparison).s1(), fullTop);
    QCOMPARE(comparison->selectionMode, 'S');
    QCOMPARE(comparison->selectButton->text(), QStringLiteral(" S "));
    QVERIFY(comparison->markedPoint.isNull());
}

void TstVoltageComparison::zoomSurvivesLiveRecords_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::newRow("rubber band") << "rubber band";
    QTest::newRow("wheel") << "wheel";
    QTest::newRow("pan") << "pan";
}

// Records of the active window keep coming while the user looks closely.
void TstVoltageComparison::zoomSurvivesLiveRecords()
{
    QFETCH(QString, gesture);
    openRun(SampleRecords::charge(100, 4));
    MdiGraphChild *growing = openRun(SampleRecords::charge(160, 6));
    VoltageComparison *comparison = openComparison();
    if (gesture == QLatin1String("rubber band"))
        drag(comparison, QPoint(100, 60), QPoint(300, 200), Qt::LeftButton);
    else if (gesture == QLatin1String("wheel"))
        turnWheel(comparison, -120);
    else
        drag(comparison, QPoint(300, 100), QPoint(250, 120), Qt::RightButton);
    QVERIFY(comparison->isZoomed());
    const QwtScaleMap time = timeMap(comparison);
    const QwtScaleMap voltage = voltageMap(comparison);

    for (Zelnor3Data record : SampleRecords::charge(180, 6).mid(160))
        growing->run()->addData(record);
    QTRY_COMPARE(int(comparison->curves[1].dataSize()), 180);
    QCOMPARE(comparison->xMax, growing->run()->store().timeSeries()[179]);
    QCOMPARE(timeMap(comparison).s1(), time.s1());
    QCOMPARE(timeMap(comparison).s2(), time.s2());
    QCOMPARE(voltageMap(comparison).s1(), voltage.s1());
    QCOMPARE(voltageMap(comparison).s2(), voltage.s2());

    // A double click shows everything, the new samples too, and the records
    // after it keep showing everything.
    sendMouse(comparison, QEvent::MouseButtonDblClick, QPoint(320, 120), Qt::LeftButton,
              Qt::LeftButton);
    QVERIFY(!comparison->isZoomed());
    QCOMPARE(timeMap(comparison).s2(), comparison->xMax);
    for (Zelnor3Data record : SampleRecords::charge(200, 6).mid(180))
        growing->run()->addData(record);
    QTRY_COMPARE(int(comparison->curves[1].dataSize()), 200);
    QCOMPARE(timeMap(comparison).s2(), growing->run()->store().timeSeries()[199]);
}

void TstVoltageComparison::wheelRescales_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("factor");

    QTest::newRow("one notch away: wider") << 120 << 1 / 0.9;
    QTest::newRow("one notch back: narrower") << -120 << 0.9;
    QTest::newRow("two notches back") << -240 << 0.81;
}

void TstVoltageComparison::wheelRescales()
{
    QFETCH(int, delta);
    QFETCH(double, factor);

    openTwoRuns();
    VoltageComparison *comparison = openComparison();
    setKnownView(comparison);
    turnWheel(comparison, delta);

    // About the centres, 500.5 s and 15 V.
    QVERIFY(near(timeMap(comparison).s1(), 500.5 - 500.5 * factor));
    QVERIFY(near(timeMap(comparison).s2(), 500.5 + 500.5 * factor));
    QVERIFY(near(voltageMap(comparison).s1(), 15 + 5 * factor));
    QVERIFY(near(voltageMap(comparison).s2(), 15 - 5 * factor));
    QVERIFY(near(comparison->plot().timeDivision().upperBound(), 500.5 + 500.5 * factor));
    QVERIFY(near(comparison->plot().valueDivision(PlotArea::Primary).upperBound(),
                 15 + 5 * factor));
}

void TstVoltageComparison::rightButtonPans()
{
    openTwoRuns();
    VoltageComparison *comparison = openComparison();
    setKnownView(comparison);

    sendMouse(comparison, QEvent::MouseButtonPress, QPoint(355, 142), Qt::RightButton,
              Qt::RightButton);
    QCOMPARE(comparison->cursor().shape(), Qt::ClosedHandCursor);
    // 20 pixels right is 40.04 s earlier; 22 pixels down one volt more.
    sendMouse(comparison, QEvent::MouseMove, QPoint(375, 164), Qt::NoButton, Qt::RightButton);
    QVERIFY(near(timeMap(comparison).s1(), -40.04));
    QVERIFY(near(timeMap(comparison).s2(), 960.96));
    QVERIFY(near(voltageMap(comparison).s1(), 21));
    QVERIFY(near(voltageMap(comparison).s2(), 11));
    QVERIFY(near(comparison->plot().timeDivision().lowerBound(), -40.04));
    sendMouse(comparison, QEvent::MouseMove, QPoint(365, 164), Qt::NoButton, Qt::RightButton);
    QVERIFY(near(timeMap(comparison).s1(), -20.02));

    sendMouse(comparison, QEvent::MouseButtonRelease, QPoint(365, 164), Qt::RightButton,
              Qt::NoButton);
    QCOMPARE(comparison->cursor().shape(), Qt::CrossCursor);
    sendMouse(comparison, QEvent::MouseMove, QPoint(300, 100), Qt::NoButton, Qt::NoButton);
    QVERIFY(near(timeMap(comparison).s1(), -20.02));
    QVERIFY(comparison->markedPoint.isNull());
}

void TstVoltageComparison::readoutFollowsCursor_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    QTest::newRow("point") << QLocale::c() << "00:10:00  19.000V";
    QTest::newRow("comma") << QLocale(QLocale::German) << "00:10:00  19,000V";
}

void TstVoltageComparison::readoutFollowsCursor()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);

    const QLocale previous;
    QLocale::setDefault(locale);
    openTwoRuns();
    VoltageComparison *comparison = openComparison();
    setKnownView(comparison);

    // 300 pixels into the plot are 600.6 s.
    sendMouse(comparison, QEvent::MouseMove, QPoint(355, 54), Qt::NoButton, Qt::NoButton);
    const QString shown = comparison->readoutLabel->text();
    // All of it can be read.
    QLabel *label = comparison->readoutLabel;
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(shown));
    QVERIFY(label->width() >= VoltageComparison::ReadoutWidth);
    // Outside the plot the readout stays.
    sendMouse(comparison, QEvent::MouseMove, QPoint(570, 54), Qt::NoButton, Qt::NoButton);
    const QString kept = comparison->readoutLabel->text();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(comparison, &leave);
    QLocale::setDefault(previous);

    QCOMPARE(shown, text);
    QCOMPARE(kept, text);
    QVERIFY(comparison->readoutLabel->text().isEmpty());
}

void TstVoltageComparison::timeTicksFollowWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("intervals");

    QTest::newRow("500") << 500 << 8;
    QTest::newRow("499") << 499 << 4;
}

void TstVoltageComparison::timeTicksFollowWidth()
{
    QFETCH(int, width);
    QFETCH(int, intervals);

    VoltageComparison *comparison = openComparison(QSize(width == 500 ? 499 : 500, 300));
    comparison->setZoom(QwtInterval(0, 800), QwtInterval(10, 20));
    comparison->resize(width, 300);
    QCOMPARE(comparison->plot().timeTicks(), intervals);
    QCOMPARE(comparison->plot().timeDivision().ticks(QwtScaleDiv::MajorTick).size(),
             intervals + 1);
    QCOMPARE(comparison->plot().timeDivision().upperBound(), 800.0);
}

void TstVoltageComparison::blackScreenPrintsOnWhite()
{
    mainWindow->setBlackBack();
    openTwoRuns();
    VoltageComparison *comparison = openComparison();
    const QImage page =
            PrintedPages::render([comparison](QPainter *painter, const QRect &pageRect) {
                comparison->printer().renderPage(painter, pageRect);
            }).image;

    // 700 x 1000 from (50, 50): the plot spans x = 55..660 and y = 32..970.
    const QRect printedPlot(QPoint(50 + 55, 50 + 32), QPoint(50 + 660, 50 + 970));
    QCOMPARE(page.pixelColor(49, 49), pageGrey);
    QCOMPARE(page.pixelColor(50 + 5, 50 + 500), white);
    QCOMPARE(page.pixelColor(749, 1049), white);
    QVERIFY(RenderProbe::count(page, QRect(QPoint(105, 1023), QPoint(710, 1024)), black) > 600);
    QVERIFY(RenderProbe::count(page, printedPlot, QColor(215, 215, 215)) > 500);
    QVERIFY(!RenderProbe::contains(page, printedPlot, gridOnBlack));
    QVERIFY(RenderProbe::count(page, printedPlot, firstCurve) > 200);
    // Legend entries at y = 478 and 500, on the paper's pen widths.
    QCOMPARE(page.pixelColor(50 + 673, 50 + 478), firstCurve);
    QCOMPARE(page.pixelColor(50 + 673, 50 + 500), secondCurve);

    QVERIFY(mainWindow->viewState()->options().blackBackground);
    QCOMPARE(comparison->size(), viewSize);
    const QImage screen = comparison->grab().toImage();
    QCOMPARE(screen.pixelColor(5, 150), black);
    QVERIFY(RenderProbe::contains(screen, plotArea, gridOnBlack));
}

void TstVoltageComparison::printsOnePage()
{
    openTwoRuns();
    VoltageComparison *comparison = openComparison();
    QCOMPARE(PrintedPages::pdfPageCount(
                     [comparison](QPagedPaintDevice *printer) { comparison->printer().printOn(printer); }),
             1);
    QCOMPARE(comparison->size(), viewSize);
}

QTEST_MAIN(TstVoltageComparison)
#include "tst_voltagecomparison.moc"
