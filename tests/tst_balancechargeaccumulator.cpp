// The balancing charge a cell gains from one record to the next.
#include "balancechargeaccumulator.h"

#include <QtTest>

#include <climits>

class TstBalanceChargeAccumulator : public QObject
{
    Q_OBJECT

private slots:
    void oneStep_data();
    void oneStep();
    void sumsStopAtTheLimit();
};

void TstBalanceChargeAccumulator::oneStep_data()
{
    QTest::addColumn<int>("lastTime");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("current"); // mA
    QTest::addColumn<int>("charge");  // percent x mA x s

    QTest::newRow("a balancer's step") << 0 << 5 << 50 << 500 << 125000;
    QTest::newRow("nothing balanced") << 0 << 5 << 0 << 2250 << 0;
    QTest::newRow("time running back") << 10 << 5 << 100 << 250 << -125000;
    QTest::newRow("a gap of a day") << 0 << 86400 << 10 << 1000 << 864000000;
    QTest::newRow("a gap of a day at a level past 100") << 0 << 86400 << 30 << 1000 << INT_MAX;
    QTest::newRow("a current past any device's") << 0 << 5 << 100 << 4000000 << 2000000000;
    QTest::newRow("a level past any device's") << 0 << 5 << 4000000 << 100 << 2000000000;
    QTest::newRow("a level far past the limit") << 0 << 5 << 100000000 << 1000 << INT_MAX;
    QTest::newRow("far past the limit downwards") << INT_MAX << INT_MIN << 100 << 2250 << INT_MIN;
    QTest::newRow("every factor at its extreme") << INT_MIN << INT_MAX << INT_MIN << INT_MIN << INT_MAX;
}

void TstBalanceChargeAccumulator::oneStep()
{
    QFETCH(int, lastTime);
    QFETCH(int, time);
    QFETCH(int, level);
    QFETCH(int, current);
    BalanceChargeAccumulator accumulator;
    accumulator.reset(lastTime);
    Zelnor3Data record;
    record.setTime(time);
    record.cellCount = 2;
    record.cells[0].balanceLevel = level;
    record.ballansingCurrent = current;
    accumulator.accumulate(record);

    QTEST(record.cells[0].balanceCharge, "charge");
    QTEST(accumulator.charge(0), "charge");
    QCOMPARE(record.cells[1].balanceCharge, 0);
    QCOMPARE(accumulator.lastTime(), time);
}

// Charges near the limit stop there and come back from it.
void TstBalanceChargeAccumulator::sumsStopAtTheLimit()
{
    BalanceChargeAccumulator accumulator;
    Zelnor3Data record;
    record.cellCount = 1;
    record.cells[0].balanceLevel = 100;
    record.ballansingCurrent = 21000;
    const QVector<int> times{ 1000, 1100, 1000 };
    const QVector<int> charges{ 2100000000, INT_MAX, INT_MAX - 210000000 };
    for (int step = 0; step < times.size(); ++step) {
        record.setTime(times[step]);
        accumulator.accumulate(record);
        QCOMPARE(record.cells[0].balanceCharge, charges[step]);
    }
}

QTEST_APPLESS_MAIN(TstBalanceChargeAccumulator)
#include "tst_balancechargeaccumulator.moc"
