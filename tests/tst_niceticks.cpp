// Value ticks on 1-2-5 steps: the range a number of intervals covers.
#include "niceticks.h"

#include <QtTest>

class TstNiceTicks : public QObject
{
    Q_OBJECT

private slots:
    void covering_data();
    void covering();
};

void TstNiceTicks::covering_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<int>("intervals");
    QTest::addColumn<double>("niceLo");
    QTest::addColumn<double>("niceHi");
    QTest::addColumn<double>("step");
    // Ranges the graph window's free axes produce.
    QTest::newRow("current with headroom") << 0.0 << 3.3 << 5 << 0.0 << 5.0 << 1.0;
    QTest::newRow("current from above zero") << 0.03 << 1.43 << 5 << 0.0 << 2.5 << 0.5;
    QTest::newRow("temperature") << 19.0 << 27.0 << 4 << 15.0 << 35.0 << 5.0;
    QTest::newRow("slope beyond its default") << -71.0 << 190.0 << 4 << -100.0 << 300.0 << 100.0;
    QTest::newRow("small slope") << -100.0 << 100.0 << 4 << -100.0 << 100.0 << 50.0;
    QTest::newRow("tiny current") << 0.0 << 0.25 << 5 << 0.0 << 0.25 << 0.05;
    // Exact multiples stay, and the next step is taken only when needed.
    QTest::newRow("already nice") << 0.0 << 10.0 << 5 << 0.0 << 10.0 << 2.0;
    QTest::newRow("just beyond a step") << 0.0 << 10.01 << 5 << 0.0 << 25.0 << 5.0;
    QTest::newRow("start lowered costs a step") << 9.0 << 19.0 << 5 << 5.0 << 30.0 << 5.0;
    QTest::newRow("negative range") << -7.3 << -1.2 << 3 << -10.0 << 5.0 << 5.0;
    QTest::newRow("one interval") << 0.99 << 1.01 << 1 << 0.0 << 2.0 << 2.0;
    // Nothing to widen: kept.
    QTest::newRow("one interval across zero") << -1.0 << 1.0 << 1 << -1.0 << 1.0 << 2.0;
    QTest::newRow("empty range") << 4.0 << 4.0 << 5 << 4.0 << 4.0 << 0.0;
    QTest::newRow("reversed range") << 5.0 << 1.0 << 4 << 5.0 << 1.0 << -1.0;
    QTest::newRow("no interval") << 0.0 << 1.0 << 0 << 0.0 << 1.0 << 0.0;
}

void TstNiceTicks::covering()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, intervals);
    QFETCH(double, niceLo);
    QFETCH(double, niceHi);
    QFETCH(double, step);
    const NiceTicks ticks = NiceTicks::covering(lo, hi, intervals);
    QCOMPARE(ticks.lo, niceLo);
    QCOMPARE(ticks.hi, niceHi);
    QCOMPARE(ticks.step, step);
}

QTEST_APPLESS_MAIN(TstNiceTicks)
#include "tst_niceticks.moc"
