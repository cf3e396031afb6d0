// The runs of the program as a list: rows come and go in order, each run's
// number is its row + 1, and a run's row tells of its records and its title.
#include "capacityentry.h"
#include "run.h"
#include "runregistry.h"
#include "samplerecords.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(AlarmCheck::Alarm)

namespace {

void feed(Run *run, int count)
{
    for (Zelnor3Data record : SampleRecords::charge(count))
        run->addData(record);
}

// The rows and roles of the dataChanged signals the spy caught.
QList<QPair<int, QVector<int>>> changes(const QSignalSpy &spy)
{
    QList<QPair<int, QVector<int>>> rows;
    for (const QList<QVariant> &arguments : spy) {
        const int first = arguments.at(0).value<QModelIndex>().row();
        const int last = arguments.at(1).value<QModelIndex>().row();
        for (int row = first; row <= last; ++row)
            rows << qMakePair(row, arguments.at(2).value<QVector<int>>());
    }
    return rows;
}

} // namespace

class tst_RunRegistry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<AlarmCheck::Alarm>(); }
    void runsAreRowsInTheOrderMade();
    void takesOverARunMadeElsewhere();
    void removedRunGoesAndTheOthersMoveUp();
    void rowTellsOfRecordsAndTitle();
    void rolesOfARow();
    void alarmLimitsReachEveryRun();
    void runOfAnotherRegistryHasNoRow();
};

void tst_RunRegistry::runsAreRowsInTheOrderMade()
{
    RunRegistry runs;
    QSignalSpy inserted(&runs, &RunRegistry::rowsInserted);
    Run *first = runs.createRun();
    Run *second = runs.createRun();

    QCOMPARE(runs.rowCount(), 2);
    QCOMPARE(runs.run(0), first);
    QCOMPARE(runs.run(1), second);
    QCOMPARE(first->parent(), &runs);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.at(1).at(1).toInt(), 1);
    QCOMPARE(inserted.at(1).at(2).toInt(), 1);
    QCOMPARE(runs.numberOf(second), 2);
}

void tst_RunRegistry::takesOverARunMadeElsewhere()
{
    RunRegistry runs;
    runs.createRun();
    auto *run = new Run;
    runs.addRun(run);
    QCOMPARE(run->parent(), &runs);
    QCOMPARE(runs.rowOf(run), 1);
    QCOMPARE(run->number(), 2);
}

void tst_RunRegistry::removedRunGoesAndTheOthersMoveUp()
{
    RunRegistry runs;
    QPointer<Run> first = runs.createRun();
    Run *second = runs.createRun();
    Run *third = runs.createRun();
    QSignalSpy removed(&runs, &RunRegistry::rowsRemoved);
    QSignalSpy changed(&runs, &RunRegistry::dataChanged);

    runs.removeRun(first);
    QVERIFY(!first);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 0);
    QCOMPARE(runs.rowCount(), 2);
    QCOMPARE(runs.run(0), second);
    QCOMPARE(runs.run(1), third);
    QCOMPARE(second->number(), 1);
    QCOMPARE(third->number(), 2);
    // The numbers of the rows that moved up changed.
    const QVector<int> numbers {RunRegistry::NumberRole};
    QCOMPARE(changes(changed), (QList<QPair<int, QVector<int>>> {{0, numbers}, {1, numbers}}));

    // The last run leaves no row to renumber; a run of no row is left alone.
    changed.clear();
    runs.removeRun(third);
    QCOMPARE(changed.count(), 0);
    Run other;
    runs.removeRun(&other);
    QCOMPARE(runs.rowCount(), 1);
}

void tst_RunRegistry::rowTellsOfRecordsAndTitle()
{
    RunRegistry runs;
    runs.createRun();
    Run *run = runs.createRun();
    QSignalSpy changed(&runs, &RunRegistry::dataChanged);

    run->setPortName(QStringLiteral("COM3"));
    QCOMPARE(changes(changed),
             (QList<QPair<int, QVector<int>>> {{1, QVector<int> {Qt::DisplayRole}}}));

    changed.clear();
    feed(run, 3);
    // Each record, and the first one's title change ("modified").
    int records = 0;
    for (const auto &change : changes(changed)) {
        QCOMPARE(change.first, 1);
        records += change.second.contains(RunRegistry::CapacityRole) ? 1 : 0;
    }
    QCOMPARE(records, 3);
}

void tst_RunRegistry::rolesOfARow()
{
    RunRegistry runs;
    Run *run = runs.createRun();
    Zelnor3Data record = SampleRecords::record(Zelnor3Data::Discharge, 0, 16000, 3000, 250);
    record.energy = 700;
    run->addData(record);
    run->setPortName(QStringLiteral("COM4"));

    const QModelIndex row = runs.index(0);
    QCOMPARE(row.data(Qt::DisplayRole).toString(), run->title());
    QCOMPARE(row.data(RunRegistry::NumberRole).toInt(), 1);
    const auto entry = row.data(RunRegistry::CapacityRole).value<CapacityEntry>();
    QCOMPARE(entry.cap, 700);
    QCOMPARE(entry.mode, 'D');
    QCOMPARE(entry.inf, 700);
    QVERIFY(!runs.index(1).data(Qt::DisplayRole).isValid());
    QCOMPARE(runs.roleNames().value(RunRegistry::NumberRole), QByteArray("number"));
    QCOMPARE(runs.roleNames().value(RunRegistry::CapacityRole), QByteArray("capacity"));
}

void tst_RunRegistry::alarmLimitsReachEveryRun()
{
    RunRegistry runs;
    Run *before = runs.createRun();
    AlarmLimits limits;
    limits.temperature = 30;
    runs.setAlarmLimits(limits);
    Run *after = runs.createRun();

    // 35 degrees break a limit of 30, held for long enough.
    for (Run *run : {before, after}) {
        QSignalSpy raised(run, &Run::alarmRaised);
        for (int i = 0; i < AlarmCheck::HoldRecords; ++i) {
            Zelnor3Data record =
                SampleRecords::record(Zelnor3Data::Charge, 5 * i, 16000, 2000, 350);
            record.cellCount = 4;
            run->addData(record);
        }
        QCOMPARE(raised.count(), 1);
    }
}

void tst_RunRegistry::runOfAnotherRegistryHasNoRow()
{
    RunRegistry runs;
    RunRegistry others;
    Run *run = others.createRun();
    QCOMPARE(runs.rowOf(run), -1);
    QCOMPARE(runs.numberOf(run), 0);
    QCOMPARE(runs.numberOf(nullptr), 0);
    QCOMPARE(runs.run(0), nullptr);
}

QTEST_GUILESS_MAIN(tst_RunRegistry)
#include "tst_runregistry.moc"
