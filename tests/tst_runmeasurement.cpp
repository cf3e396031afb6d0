// The arithmetic between two moments of a run: duration, voltage change,
// charge and mean current, on a run of known samples.
#include "graphstore.h"
#include "runmeasurement.h"
#include "samplerecords.h"

#include <QtTest>

namespace {

// Time (s), voltage (mV), current (mA): a charge at 2 A that falls to 0 A
// and turns into a discharge at 1 A.
struct Sample
{
    int time;
    int voltage;
    int current;
};
const Sample knownRun[] = {
    {0, 16000, 1000}, {10, 16200, 2000},  {20, 16400, 2000},
    {30, 16500, 0},   {40, 16300, -1000}, {60, 16100, -1000},
};

} // namespace

class TstRunMeasurement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void betweenTwoTimes_data();
    void betweenTwoTimes();
    void noSampleBetween_data();
    void noSampleBetween();

private:
    GraphStore store;
};

void TstRunMeasurement::initTestCase()
{
    for (const Sample &sample : knownRun) {
        store.addData(SampleRecords::record(Zelnor3Data::Charge, sample.time, sample.voltage,
                                            sample.current, 250));
    }
    QCOMPARE(store.sampleCount(), 6);
}

void TstRunMeasurement::betweenTwoTimes_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("voltageChange");
    QTest::addColumn<double>("charge");
    QTest::addColumn<double>("meanCurrent");
    // (1 + 2) / 2 A x 10 s + 2 A x 10 s + (2 + 0) / 2 A x 10 s = 45 As = 12.5 mAh.
    QTest::newRow("charge") << 0.0 << 30.0 << 0.0 << 30.0 << 0.5 << 12.5 << 1.5;
    QTest::newRow("later time first") << 30.0 << 0.0 << 0.0 << 30.0 << 0.5 << 12.5 << 1.5;
    // Bounded by the samples inside: 10 s and 30 s.
    QTest::newRow("between samples") << 5.0 << 34.9 << 10.0 << 20.0 << 0.3 << 30 / 3.6 << 1.5;
    // -0.5 A x 10 s - 1 A x 20 s = -25 As.
    QTest::newRow("discharge") << 30.0 << 60.0 << 30.0 << 30.0 << -0.4 << -25 / 3.6 << -25 / 30.0;
    // 45 As - 25 As over the whole run.
    QTest::newRow("whole run") << -100.0 << 1000.0 << 0.0 << 60.0 << 0.1 << 20 / 3.6 << 20 / 60.0;
    QTest::newRow("one sample") << 18.0 << 22.0 << 20.0 << 0.0 << 0.0 << 0.0 << 0.0;
}

void TstRunMeasurement::betweenTwoTimes()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, start);
    QFETCH(double, duration);
    QFETCH(double, voltageChange);
    QFETCH(double, charge);
    QFETCH(double, meanCurrent);

    const RunMeasurement measurement(store, from, to);
    QVERIFY(measurement.isValid());
    QCOMPARE(measurement.startTime(), start);
    QCOMPARE(measurement.duration(), duration);
    QVERIFY(qAbs(measurement.voltageChange() - voltageChange) < 1e-9);
    QVERIFY2(qAbs(measurement.charge() - charge) < 1e-9,
             qPrintable(QString::number(measurement.charge())));
    QVERIFY(qAbs(measurement.meanCurrent() - meanCurrent) < 1e-9);
}

void TstRunMeasurement::noSampleBetween_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::newRow("between two samples") << 41.0 << 59.0;
    QTest::newRow("after the run") << 61.0 << 100.0;
    QTest::newRow("before the run") << -20.0 << -1.0;
}

void TstRunMeasurement::noSampleBetween()
{
    QFETCH(double, from);
    QFETCH(double, to);
    const RunMeasurement measurement(store, from, to);
    QVERIFY(!measurement.isValid());
    QCOMPARE(measurement.duration(), 0.0);
    QCOMPARE(measurement.charge(), 0.0);
    QCOMPARE(measurement.meanCurrent(), 0.0);
    // Nor does an empty run measure anything.
    QVERIFY(!RunMeasurement(GraphStore(), 0, 100).isValid());
}

QTEST_GUILESS_MAIN(TstRunMeasurement)
#include "tst_runmeasurement.moc"
