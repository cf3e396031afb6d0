// The capacity comparison's drawing: the scale of its bars, their margins,
// colours and labels, the paging as the bars show it, and its printed page.
#include "capacitybars.h"
#include "capacitydisplay.h"
#include "mainwindow.h"
#include "printedpages.h"
#include "renderprobe.h"
#include "run.h"
#include "runregistry.h"
#include "samplerecords.h"
#include "testcolours.h"
#include "testsupport.h"
#include "viewstate.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>

namespace {

using namespace TestColours;

const QColor darkGreen(0, 127, 0);
const QColor labelYellow(255, 255, 200);
const QSize screenSize(470, 280);

// At 470 x 280 the bars stand on y = 223 (the margin is 56) and slot i spans
// x = 30 + 52 i to 67 + 52 i, its labels hanging off x = 24 + 52 i.
const int foot = 224;
int barMiddle(int slot)
{
    return 48 + 52 * slot;
}

// Top of the bar in the column: its first pixel in the outline colour.
int barTop(const QImage &image, int x, const QColor &outline)
{
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(x, y) == outline)
            return y;
    }
    return -1;
}

} // namespace

class TstCapacityDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void scaleFollowsLargestCapacity_data();
    void scaleFollowsLargestCapacity();
    void marginAndGridLines_data();
    void marginAndGridLines();
    void coloursFollowMode_data();
    void coloursFollowMode();
    void labelBoxes();
    void percentText_data();
    void percentText();
    void percentageNeedsCapacity_data();
    void percentageNeedsCapacity();
    void windowNumberFollowsBackground_data();
    void windowNumberFollowsBackground();
    void pagingMovesTheBars();
    void entriesFollowTheRuns();
    void blackDisplayPrintsOnWhite();
    void printsOnePage();
    void printLeavesTheWindowAsItWas_data();
    void printLeavesTheWindowAsItWas();

private:
    QImage paint() { return RenderProbe::paint(*display, screenSize); }

    std::unique_ptr<MainWindow> mainWindow;
    CapacityDisplay *display = nullptr;
};

void TstCapacityDisplay::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstCapacityDisplay::init()
{
    TestSupport::clearSettings();
    mainWindow.reset(new MainWindow);
    display = mainWindow->capacityDisplay();
}

void TstCapacityDisplay::cleanup()
{
    mainWindow.reset();
}

void TstCapacityDisplay::scaleFollowsLargestCapacity_data()
{
    QTest::addColumn<QList<int>>("caps");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QList<int>>("tops");

    // The drawing height is 168 pixels above the foot at 224.
    QTest::newRow("largest of three")
        << QList<int> {1000, 1500, 500} << 1500 << QList<int> {112, 56, 168};
    QTest::newRow("150 mAh: three quarters of 200") << QList<int> {150} << 200 << QList<int> {98};
    QTest::newRow("nothing yet: one pixel") << QList<int> {0} << 200 << QList<int> {223};
    QTest::newRow("no entries") << QList<int> {} << 200 << QList<int> {};
}

void TstCapacityDisplay::scaleFollowsLargestCapacity()
{
    QFETCH(QList<int>, caps);
    QFETCH(int, scale);
    QFETCH(QList<int>, tops);

    QCOMPARE(CapacityBars::scale(caps), scale);
    for (int cap : caps)
        display->appendEntry(cap, 'C', 0);
    const QImage image = paint();
    for (int i = 0; i < tops.size(); ++i) {
        QCOMPARE(barTop(image, barMiddle(i), green), tops.at(i));
        // Filled dark down to the foot, where the empty partial bar is one light line.
        const int height = foot - tops.at(i);
        QCOMPARE(RenderProbe::count(image, QRect(barMiddle(i), 0, 1, foot), darkGreen),
                 std::max(0, height - 2));
        QCOMPARE(image.pixelColor(barMiddle(i), foot - 1), green);
        QCOMPARE(image.pixelColor(barMiddle(i), foot), grey);
    }
    // The slots after the last entry stay empty.
    QVERIFY(
        !RenderProbe::contains(image, QRect(barMiddle(tops.size()) - 18, 0, 38, foot), darkGreen));
}

void TstCapacityDisplay::marginAndGridLines_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QList<int>>("lines");

    // The window is never lower than 280; the rule alone for the others.
    QTest::newRow("100: a fifth is not above 30") << 100 << 30 << QList<int> {};
    QTest::newRow("150: a fifth is just 30") << 150 << 30 << QList<int> {};
    QTest::newRow("155") << 155 << 31 << QList<int> {};
    QTest::newRow("280") << 280 << 56 << QList<int> {224, 56, 112, 168};
    QTest::newRow("400") << 400 << 80 << QList<int> {320, 80, 160, 240};
}

void TstCapacityDisplay::marginAndGridLines()
{
    QFETCH(int, height);
    QFETCH(int, margin);
    QFETCH(QList<int>, lines);

    QCOMPARE(CapacityBars::margin(height), margin);
    if (lines.isEmpty())
        return;
    const QImage image = RenderProbe::paint(*display, QSize(470, height));
    for (int y : lines) {
        QCOMPARE(image.pixelColor(20, y), grey);
        QCOMPARE(image.pixelColor(450, y), grey);
        QCOMPARE(image.pixelColor(19, y), black);
        QCOMPARE(image.pixelColor(451, y), black);
        QCOMPARE(image.pixelColor(300, y - 1), black);
    }
    QCOMPARE(RenderProbe::count(image, QRect(300, 0, 1, height), grey), 4);
}

void TstCapacityDisplay::coloursFollowMode_data()
{
    QTest::addColumn<char>("mode");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("dark");

    QTest::newRow("charge") << 'C' << green << darkGreen;
    QTest::newRow("discharge") << 'D' << QColor(255, 0, 0) << QColor(127, 0, 0);
    QTest::newRow("other run") << ' ' << yellow << QColor(127, 127, 0);
}

void TstCapacityDisplay::coloursFollowMode()
{
    QFETCH(char, mode);
    QFETCH(QColor, light);
    QFETCH(QColor, dark);

    // The only entry fills the drawing height (56..223); half of it is partial.
    display->appendEntry(1000, mode, 500);
    const QImage image = paint();
    QCOMPARE(image.pixelColor(48, 56), light); // outline
    QCOMPARE(image.pixelColor(30, 100), light); // outline
    QCOMPARE(image.pixelColor(67, 100), light); // outline
    QCOMPARE(image.pixelColor(68, 100), black);
    QCOMPARE(image.pixelColor(48, 100), dark);
    QCOMPARE(image.pixelColor(48, 139), dark);
    QCOMPARE(image.pixelColor(48, 140), light); // partial bar from 224 - 84 down
    QCOMPARE(image.pixelColor(48, 220), light);
}

void TstCapacityDisplay::labelBoxes()
{
    display->appendEntry(1000, 'C', 700);
    display->appendEntry(1000, 'C', 700);
    const QImage image = paint();
    for (int slot = 0; slot < 2; ++slot) {
        const int xo = 24 + 52 * slot;
        // The capacity above the bar (top 56): from (xo + 5, 36) to (xo + 44, 50).
        const QRect capacity(QPoint(xo + 5, 36), QPoint(xo + 44, 50));
        QCOMPARE(image.pixelColor(capacity.left(), 43), black);
        QCOMPARE(image.pixelColor(capacity.right(), 43), black);
        QCOMPARE(image.pixelColor(xo + 8, capacity.top()), black);
        QCOMPARE(image.pixelColor(xo + 8, capacity.bottom()), black);
        QCOMPARE(image.pixelColor(capacity.left() - 1, 43), black);
        QCOMPARE(image.pixelColor(xo + 8, capacity.top() - 1), black);
        QCOMPARE(image.pixelColor(capacity.left() + 1, 37), labelYellow);
        QVERIFY(
            RenderProbe::containsShade(image, capacity.adjusted(2, 2, -2, -2), black, labelYellow));

        // The share inside the bar: partial top at 224 - 117 = 107, box 10 below it.
        const QRect percent(QPoint(xo + 10, 117), QPoint(xo + 39, 131));
        QCOMPARE(image.pixelColor(percent.left(), 124), black);
        QCOMPARE(image.pixelColor(percent.right(), 124), black);
        QCOMPARE(image.pixelColor(xo + 12, percent.top()), black);
        QCOMPARE(image.pixelColor(xo + 12, percent.bottom()), black);
        QCOMPARE(image.pixelColor(percent.left() + 1, 118), yellow);
        QCOMPARE(image.pixelColor(percent.left(), 116), green);
        QVERIFY(RenderProbe::containsShade(image, percent.adjusted(2, 2, -2, -2), black, yellow));
    }
}

void TstCapacityDisplay::percentText_data()
{
    QTest::addColumn<int>("inf");
    QTest::addColumn<int>("cap");
    QTest::addColumn<QString>("text");

    QTest::newRow("70 %") << 700 << 1000 << "70%";
    QTest::newRow("rounded down") << 1 << 3 << "33%";
    QTest::newRow("rounded up") << 2 << 3 << "67%";
    QTest::newRow("whole") << 1500 << 1500 << "100%";
    QTest::newRow("no partial charge") << 0 << 800 << "0%";
    QTest::newRow("no capacity") << 50 << 0 << QString();
}

void TstCapacityDisplay::percentText()
{
    QFETCH(int, inf);
    QFETCH(int, cap);
    QFETCH(QString, text);
    QCOMPARE(CapacityBars::percentText(inf, cap), text);
}

void TstCapacityDisplay::percentageNeedsCapacity_data()
{
    QTest::addColumn<int>("cap");
    QTest::addColumn<int>("inf");
    QTest::addColumn<bool>("shown");

    QTest::newRow("capacity") << 100 << 0 << true;
    QTest::newRow("nothing at all") << 0 << 0 << false;
    QTest::newRow("partial charge only") << 0 << 50 << false;
}

void TstCapacityDisplay::percentageNeedsCapacity()
{
    QFETCH(int, cap);
    QFETCH(int, inf);
    QFETCH(bool, shown);

    display->appendEntry(cap, 'C', inf);
    const QImage image = paint();
    QCOMPARE(RenderProbe::contains(image, image.rect(), yellow), shown);
    // The capacity label is there either way.
    QVERIFY(RenderProbe::contains(image, image.rect(), labelYellow));
}

void TstCapacityDisplay::windowNumberFollowsBackground_data()
{
    QTest::addColumn<bool>("blackBackground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");

    QTest::newRow("black") << true << black << white;
    QTest::newRow("white") << false << white << black;
}

void TstCapacityDisplay::windowNumberFollowsBackground()
{
    QFETCH(bool, blackBackground);
    QFETCH(QColor, background);
    QFETCH(QColor, text);

    if (blackBackground)
        display->setBlackBackground();
    else
        display->setWhiteBackground();
    display->appendEntry(1000, 'C', 1000);
    const QImage image = paint();
    QCOMPARE(image.pixelColor(5, 5), background);
    // Under the bar, from (24, 249) to (73, 263).
    QVERIFY(RenderProbe::containsShade(image, QRect(QPoint(24, 249), QPoint(73, 263)), text,
                                       background));
    QVERIFY(!RenderProbe::containsShade(image, QRect(QPoint(76, 249), QPoint(125, 263)), text,
                                        background));
}

void TstCapacityDisplay::pagingMovesTheBars()
{
    // Entry 1 is a discharge, the others charges: the first slot tells which is in front.
    display->appendEntry(1000, 'D', 0);
    for (int i = 1; i < 9; ++i)
        display->appendEntry(1000, 'C', 0);

    QImage image = paint();
    QCOMPARE(image.pixelColor(barMiddle(0), 100), darkGreen);
    QCOMPARE(image.pixelColor(barMiddle(7), 100), darkGreen);

    display->showPrev();
    image = paint();
    QCOMPARE(image.pixelColor(barMiddle(0), 100), QColor(127, 0, 0));

    display->showPrev();
    QCOMPARE(paint(), image);
}

// One entry per run in the runs' order; the records of a run reach its bar
// once the record that brought them is handled.
void TstCapacityDisplay::entriesFollowTheRuns()
{
    RunRegistry runs;
    const ViewState view;
    CapacityDisplay comparison(&runs, &view, nullptr);
    QCOMPARE(comparison.count(), 0);
    Run *first = runs.createRun();
    Run *second = runs.createRun();
    QCOMPARE(comparison.count(), 2);

    Zelnor3Data record = SampleRecords::record(Zelnor3Data::Discharge, 0, 16000, 3000, 250);
    record.energy = 700;
    second->addData(record);
    QCOMPARE(comparison.capacity(1), 0);
    QCoreApplication::sendPostedEvents(&comparison, QEvent::MetaCall);
    QCOMPARE(comparison.capacity(1), 700);
    QCOMPARE(comparison.mode(1), 'D');

    // The second run moves up to the first place.
    runs.removeRun(first);
    QCOMPARE(comparison.count(), 1);
    QCOMPARE(comparison.capacity(0), 700);
}

void TstCapacityDisplay::blackDisplayPrintsOnWhite()
{
    display->setBlackBackground();
    display->appendEntry(1000, 'C', 0);
    display->resize(screenSize);
    const QImage page = PrintedPages::render([this](QPainter *painter, const QRect &pageRect) {
                            display->printer().renderPage(painter, pageRect);
                        }).image;

    // 700 x 1000 from (50, 50): margin 200, the bar from 200 to 799 at x = 30..89.
    QCOMPARE(page.pixelColor(49, 49), pageGrey);
    QCOMPARE(page.pixelColor(55, 55), white);
    QCOMPARE(page.pixelColor(749, 1049), white);
    QCOMPARE(page.pixelColor(50 + 60, 50 + 200), green);
    QCOMPARE(page.pixelColor(50 + 60, 50 + 500), darkGreen);
    QCOMPARE(page.pixelColor(50 + 60, 50 + 800), grey);
    QVERIFY(
        RenderProbe::containsShade(page, QRect(QPoint(85, 875), QPoint(134, 889)), black, white));

    // The screen is as it was.
    QVERIFY(display->hasBlackBackground());
    QCOMPARE(display->size(), screenSize);
    const QImage screen = display->grab().toImage();
    QCOMPARE(screen.pixelColor(5, 5), black);
    QCOMPARE(screen.pixelColor(barMiddle(0), 100), darkGreen);
}

void TstCapacityDisplay::printsOnePage()
{
    display->appendEntry(1000, 'C', 0);
    display->resize(screenSize);
    QCOMPARE(PrintedPages::pdfPageCount(
                     [this](QPagedPaintDevice *printer) { display->printer().printOn(printer); }),
             1);
    QCOMPARE(display->size(), screenSize);
    QVERIFY(display->hasBlackBackground());
}

void TstCapacityDisplay::printLeavesTheWindowAsItWas_data()
{
    QTest::addColumn<int>("state"); // -1: hidden
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("black");

    QTest::newRow("hidden") << -1 << screenSize << true;
    QTest::newRow("shown") << int(Qt::WindowNoState) << screenSize << true;
    QTest::newRow("shown larger on white") << int(Qt::WindowNoState) << QSize(640, 420) << false;
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << screenSize << true;
    QTest::newRow("full screen") << int(Qt::WindowFullScreen) << screenSize << false;
    QTest::newRow("minimised") << int(Qt::WindowMinimized) << screenSize << true;
}

void TstCapacityDisplay::printLeavesTheWindowAsItWas()
{
    QFETCH(int, state);
    QFETCH(QSize, size);
    QFETCH(bool, black);
    mainWindow->show();
    if (!black)
        TestSupport::action(*mainWindow, "whiteAct")->trigger();
    display->appendEntry(1000, 'C', 400);
    display->appendEntry(1500, 'D', 1500);
    display->resize(size);
    if (state >= 0) {
        display->show();
        QVERIFY(QTest::qWaitForWindowExposed(display));
    }
    const QRect normalGeometry = display->geometry();
    if (state > 0) {
        display->setWindowState(Qt::WindowStates(state));
        QTRY_VERIFY(display->geometry() != normalGeometry || state == Qt::WindowMinimized);
    }
    const QSize before = display->size();
    const QImage screen = display->grab().toImage();

    QCOMPARE(PrintedPages::pdfPageCount(
                 [this](QPagedPaintDevice *printer) { display->printer().printOn(printer); }),
             1);
    QCOMPARE(display->isVisible(), state >= 0);
    QCOMPARE(int(display->windowState()), qMax(state, 0));
    // The window system may take its time to maximise a window again.
    QTRY_COMPARE(display->size(), before);
    QCOMPARE(display->hasBlackBackground(), black);
    QCOMPARE(display->grab().toImage(), screen);

    // Back in the normal state, it takes its normal place.
    display->setWindowState(Qt::WindowNoState);
    QTRY_COMPARE(display->geometry(), normalGeometry);
}

QTEST_MAIN(TstCapacityDisplay)
#include "tst_capacitydisplay.moc"
