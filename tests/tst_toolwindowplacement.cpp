// Where the tool windows open on a screen, and how a lost one comes back.
#include "toolwindowplacement.h"

#include <QtTest>

namespace {

// A tool window of 470 x 280 with a title bar of 30 pixels and thin borders.
const QSize framedToolWindow(474, 312);
const QVector<QSize> fourToolWindows(4, framedToolWindow);

} // namespace

class tst_ToolWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void firstStartKeepsClear_data();
    void firstStartKeepsClear();
    void roomyScreenStacksOneColumnAtTheRightEdge();
    void windowsThatFitNowhereStayBelowTheBars();
    void lostWindowComesBack_data();
    void lostWindowComesBack();
    void shownWindowStaysWhereItIs_data();
    void shownWindowStaysWhereItIs();
};

void tst_ToolWindowPlacement::firstStartKeepsClear_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("mainBars");

    // Task bar at the bottom; the main window maximised, or a window of its own size.
    QTest::newRow("1920x1080 maximised") << QRect(0, 0, 1920, 1040) << QRect(0, 0, 1920, 96);
    QTest::newRow("1920x1080 window") << QRect(0, 0, 1920, 1040) << QRect(120, 80, 1200, 96);
    QTest::newRow("1920x1080 wide window") << QRect(0, 0, 1920, 1040) << QRect(0, 300, 1920, 96);
    QTest::newRow("1366x768 maximised") << QRect(0, 0, 1366, 728) << QRect(0, 0, 1366, 96);
    QTest::newRow("1366x768 window") << QRect(0, 0, 1366, 728) << QRect(40, 0, 1000, 100);
    QTest::newRow("1366x768 second screen")
        << QRect(1920, 0, 1366, 728) << QRect(1920, 0, 1366, 96);
    QTest::newRow("1366x768 task bar on top") << QRect(0, 40, 1366, 728) << QRect(0, 40, 1366, 96);
}

void tst_ToolWindowPlacement::firstStartKeepsClear()
{
    QFETCH(QRect, available);
    QFETCH(QRect, mainBars);

    const QVector<QRect> placed = ToolWindowPlacement(available, mainBars).place(fourToolWindows);

    QCOMPARE(placed.size(), fourToolWindows.size());
    for (int i = 0; i < placed.size(); ++i) {
        QCOMPARE(placed.at(i).size(), framedToolWindow);
        QVERIFY2(available.contains(placed.at(i)), qPrintable(QString::number(i)));
        QVERIFY2(!placed.at(i).intersects(mainBars), qPrintable(QString::number(i)));
        for (int j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!placed.at(i).intersects(placed.at(j)),
                     qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
    }
}

void tst_ToolWindowPlacement::roomyScreenStacksOneColumnAtTheRightEdge()
{
    const QRect available(0, 0, 1920, 1040);
    const QRect mainBars(0, 0, 1920, 96);
    const QVector<QRect> placed =
        ToolWindowPlacement(available, mainBars).place(QVector<QSize>(3, framedToolWindow));

    const QVector<QRect> column = {
        QRect(QPoint(1446, 96), framedToolWindow),
        QRect(QPoint(1446, 408), framedToolWindow),
        QRect(QPoint(1446, 720), framedToolWindow),
    };
    QCOMPARE(placed, column);
}

void tst_ToolWindowPlacement::windowsThatFitNowhereStayBelowTheBars()
{
    // A netbook: one tool window beside the other, the rest overlap.
    const QRect available(0, 0, 1024, 560);
    const QRect mainBars(0, 0, 1024, 96);
    const QVector<QRect> placed = ToolWindowPlacement(available, mainBars).place(fourToolWindows);

    QCOMPARE(placed.size(), 4);
    QVERIFY(!placed.at(0).intersects(placed.at(1)));
    QVERIFY(placed.at(2) != placed.at(3));
    for (const QRect &rect : placed) {
        QVERIFY(available.contains(rect));
        QVERIFY(!rect.intersects(mainBars));
    }

    // Taller than the free area: its title bar still shows below the bars.
    const QRect tall = ToolWindowPlacement(available, mainBars).place({QSize(474, 900)}).first();
    QCOMPARE(tall.top(), mainBars.bottom() + 1);
    QVERIFY(available.contains(tall.topLeft()));
}

void tst_ToolWindowPlacement::lostWindowComesBack_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QVector<QRect>>("screens");
    QTest::addColumn<QRect>("expected");

    const QRect laptop(0, 0, 1366, 728);
    const QRect wide(0, 0, 1920, 1040);
    const QSize size(474, 312);
    QTest::newRow("on a second screen that is gone")
        << QRect(QPoint(2400, 300), size) << QVector<QRect> {laptop}
        << QRect(QPoint(892, 300), size);
    QTest::newRow("far above and left")
        << QRect(QPoint(-3000, -2000), size) << QVector<QRect> {wide} << QRect(QPoint(0, 0), size);
    QTest::newRow("below a smaller screen")
        << QRect(QPoint(100, 900), size) << QVector<QRect> {laptop}
        << QRect(QPoint(100, 416), size);
    QTest::newRow("title bar above the screen")
        << QRect(QPoint(300, -100), size) << QVector<QRect> {wide} << QRect(QPoint(300, 0), size);
    QTest::newRow("only a sliver at the left edge")
        << QRect(QPoint(-460, 200), size) << QVector<QRect> {wide} << QRect(QPoint(0, 200), size);
    QTest::newRow("to the nearer of two screens")
        << QRect(QPoint(1500, 2000), size)
        << QVector<QRect> {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)}
        << QRect(QPoint(1500, 768), size);
}

void tst_ToolWindowPlacement::lostWindowComesBack()
{
    QFETCH(QRect, stored);
    QFETCH(QVector<QRect>, screens);
    QFETCH(QRect, expected);

    QCOMPARE(ToolWindowPlacement::keptOnScreen(stored, screens), expected);
}

void tst_ToolWindowPlacement::shownWindowStaysWhereItIs_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QVector<QRect>>("screens");

    const QSize size(474, 312);
    const QVector<QRect> twoScreens {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 984)};
    QTest::newRow("inside") << QRect(QPoint(500, 400), size) << twoScreens;
    QTest::newRow("on the second screen") << QRect(QPoint(2300, 100), size) << twoScreens;
    QTest::newRow("across both") << QRect(QPoint(1700, 100), size) << twoScreens;
    QTest::newRow("half out at the right") << QRect(QPoint(3000, 600), size) << twoScreens;
    QTest::newRow("body below the bottom") << QRect(QPoint(100, 1020), size) << twoScreens;
}

void tst_ToolWindowPlacement::shownWindowStaysWhereItIs()
{
    QFETCH(QRect, stored);
    QFETCH(QVector<QRect>, screens);

    QCOMPARE(ToolWindowPlacement::keptOnScreen(stored, screens), stored);
}

QTEST_APPLESS_MAIN(tst_ToolWindowPlacement)
#include "tst_toolwindowplacement.moc"
