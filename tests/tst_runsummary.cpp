// The summary of a run's records that the end-of-process message gives.
#include "recordlist.h"
#include "runsummary.h"
#include "samplerecords.h"

#include <QtTest>

Q_DECLARE_METATYPE(Zelnor3Data)

using SampleRecords::reading;

class TstRunSummary : public QObject
{
    Q_OBJECT

private slots:
    void summary_data();
    void summary();
    void emptyRunHasNoSummary();
};

void TstRunSummary::summary_data()
{
    QTest::addColumn<QVector<Zelnor3Data>>("records");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("chargeMoved");
    QTest::addColumn<int>("highestTemperature");
    QTest::addColumn<bool>("hasCellSpread");
    QTest::addColumn<int>("largestCellSpread");

    QTest::newRow("one record") << QVector<Zelnor3Data>{reading(30, 12, 215)} << 0 << 0 << 215
                                << false << 0;
    QTest::newRow("charge without cells")
            << QVector<Zelnor3Data>{reading(0, 0, 200), reading(600, 250, 318), reading(1200, 480, 301)}
            << 1200 << 480 << 318 << false << 0;
    QTest::newRow("recorded from the middle of a process")
            << QVector<Zelnor3Data>{reading(3600, 1000, 250), reading(5400, 1750, 240)} << 1800
            << 750 << 250 << false << 0;
    QTest::newRow("below freezing") << QVector<Zelnor3Data>{reading(0, 0, -52), reading(5, 1, -40)}
                                    << 5 << 1 << -40 << false << 0;
    QTest::newRow("spread widest in the middle")
            << QVector<Zelnor3Data>{reading(0, 0, 200, {3700, 3710, 3705}),
                                    reading(5, 2, 210, {3800, 3875, 3790}),
                                    reading(10, 4, 205, {4190, 4200, 4195})}
            << 10 << 4 << 210 << true << 85;
}

void TstRunSummary::summary()
{
    QFETCH(QVector<Zelnor3Data>, records);

    const RunSummary summary(SampleRecords::recordList(records));

    QVERIFY(!summary.isEmpty());
    QTEST(summary.duration(), "duration");
    QTEST(summary.chargeMoved(), "chargeMoved");
    QTEST(summary.highestTemperature(), "highestTemperature");
    QTEST(summary.hasCellSpread(), "hasCellSpread");
    QTEST(summary.largestCellSpread(), "largestCellSpread");
}

void TstRunSummary::emptyRunHasNoSummary()
{
    const RunSummary summary{RecordList()};
    QVERIFY(summary.isEmpty());
    QVERIFY(!summary.hasCellSpread());
    QCOMPARE(summary.duration(), 0);
}

QTEST_APPLESS_MAIN(TstRunSummary)
#include "tst_runsummary.moc"
