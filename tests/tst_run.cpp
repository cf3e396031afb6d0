// One run on its own, without a window: what each record, a file, the reader
// and the alarm check tell its observers, and when.
#include "run.h"
#include "runjournal.h"
#include "runregistry.h"
#include "samplerecords.h"
#include "testsupport.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(AlarmCheck::Alarm)
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Zelnor3Data)

namespace {

Zelnor3Data balancerRecord(int time, double resistance)
{
    Zelnor3Data record = SampleRecords::balancerRecord({4200, 4201, 4202, 4203});
    record.device = Zelnor3Data::Zelnor3;
    record.setTime(time);
    for (int c = 0; c < record.cellCount; ++c)
        record.cells[c].resistance = resistance;
    return record;
}

void feed(Run &run, int count, int firstTime = 0)
{
    for (Zelnor3Data record : SampleRecords::charge(count)) {
        record.setTime(firstTime + record.time);
        run.addData(record);
    }
}

} // namespace

class tst_Run : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recordAddedCarriesTheStoredRecord();
    void droppedCellResistancesAreTold_data();
    void droppedCellResistancesAreTold();
    void firstRecordAnnouncesTheDeviceOnce();
    void identityChangesOnlyWhenItDoes();
    void detachingTheReaderEndsTheRun();
    void resistancesUpdateIsTold();
    void alarmsFollowTheLimitsHandedIn();
    void journalThatCannotBeMadeIsToldOnce();
    void loadedFileIsToldWithoutRecords();
    void numberComesFromTheRegistry();
    void closeLetsGoOfReaderAndJournal();

private:
    std::unique_ptr<QTemporaryDir> dataFolder;
};

void tst_Run::initTestCase()
{
    qRegisterMetaType<AlarmCheck::Alarm>();
    qRegisterMetaType<Outcome>();
    qRegisterMetaType<Zelnor3Data>();
    TestSupport::prepareApplication();
}

void tst_Run::init()
{
    dataFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(dataFolder->isValid());
}

void tst_Run::cleanup()
{
    TestSupport::removeJournals();
    dataFolder.reset();
}

void tst_Run::recordAddedCarriesTheStoredRecord()
{
    Run run;
    QSignalSpy added(&run, &Run::recordAdded);
    // A Balvex record takes the run's own clock: the stored record, not the
    // one handed in, is told.
    Zelnor3Data record = SampleRecords::record(Zelnor3Data::Charge, 999, 16000, 2000, 250);
    record.device = Zelnor3Data::Balvex;
    record.cellCount = 4;
    run.addData(record);
    run.addData(record);

    QCOMPARE(added.count(), 2);
    QCOMPARE(added.at(0).at(0).value<Zelnor3Data>().time, 0);
    QCOMPARE(added.at(1).at(0).value<Zelnor3Data>().time, 5);
    QCOMPARE(run.store().sampleCount(), 2);
    QCOMPARE(run.lastData().time, 5);
}

void tst_Run::droppedCellResistancesAreTold_data()
{
    QTest::addColumn<double>("lastResistance");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("resistances lost") << 0.0 << true;
    QTest::newRow("resistances kept") << 2.0 << false;
}

void tst_Run::droppedCellResistancesAreTold()
{
    QFETCH(double, lastResistance);
    QFETCH(bool, dropped);

    Run run;
    for (int i = 0; i < 2; ++i) {
        Zelnor3Data record = balancerRecord(5 * i, 2.5);
        run.addData(record);
    }
    QSignalSpy added(&run, &Run::recordAdded);
    Zelnor3Data last = balancerRecord(10, lastResistance);
    run.addData(last);
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first().at(1).toBool(), dropped);
}

void tst_Run::firstRecordAnnouncesTheDeviceOnce()
{
    Run run;
    QSignalSpy announced(&run, &Run::deviceAnnounced);
    feed(run, 3);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first().first().toInt(), int(Zelnor3Data::Zelnor3));
    QVERIFY(run.hasLiveData());
}

void tst_Run::identityChangesOnlyWhenItDoes()
{
    Run run;
    QSignalSpy changed(&run, &Run::identityChanged);
    run.setPortName(QStringLiteral("COM3"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(run.title(), QStringLiteral("No file name COM3*"));

    // The first record makes the run one with unsaved records; the others
    // leave its title and state as they are.
    feed(run, 5);
    QCOMPARE(changed.count(), 2);
    QVERIFY(run.isModified());

    const QString path = dataFolder->filePath(QStringLiteral("run.zcv"));
    QVERIFY(run.saveToFile(path));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(run.title(), path + QStringLiteral(" COM3"));
    // A saved run that takes a record is modified again, and shows it.
    feed(run, 1, 100);
    QCOMPARE(changed.count(), 4);
    QCOMPARE(run.title(), path + QStringLiteral(" COM3*"));
    feed(run, 1, 200);
    QCOMPARE(changed.count(), 4);

    run.markAlarm();
    QCOMPARE(changed.count(), 5);
    QCOMPARE(run.title(),
             QString(QChar(0x26A0)) + QLatin1Char(' ') + path + QStringLiteral(" COM3*"));
}

void tst_Run::detachingTheReaderEndsTheRun()
{
    Run run;
    run.setPortName(QStringLiteral("COM3"));
    feed(run, 2);
    QSignalSpy ended(&run, &Run::ended);
    QSignalSpy changed(&run, &Run::identityChanged);
    run.detachReader();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(run.portName().isEmpty());
    QCOMPARE(run.title(), QStringLiteral("No file name*"));
}

void tst_Run::resistancesUpdateIsTold()
{
    Run run;
    Zelnor3Data record = balancerRecord(0, 0.0);
    run.addData(record);
    QSignalSpy updated(&run, &Run::resistancesUpdated);
    run.lastData().cells[2].resistance = 4.5;
    run.updateRic();
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.first().first().value<Zelnor3Data>().cells[2].resistance, 4.5);
}

void tst_Run::alarmsFollowTheLimitsHandedIn()
{
    Run run;
    QSignalSpy raised(&run, &Run::alarmRaised);
    AlarmLimits limits;
    limits.temperature = 0;
    limits.cellSpread = 0;
    run.setAlarmLimits(limits);
    auto hot = [&run](int count, int time) {
        for (int i = 0; i < count; ++i) {
            Zelnor3Data record =
                SampleRecords::record(Zelnor3Data::Charge, time + 5 * i, 16000, 2000, 600);
            record.cellCount = 4;
            run.addData(record);
        }
    };
    // Limits off: 60 degrees go unnoticed.
    hot(AlarmCheck::HoldRecords, 0);
    QCOMPARE(raised.count(), 0);

    limits.temperature = 55;
    run.setAlarmLimits(limits);
    hot(AlarmCheck::HoldRecords, 100);
    QCOMPARE(raised.count(), 1);
    const auto alarm = raised.first().first().value<AlarmCheck::Alarm>();
    QCOMPARE(alarm.kind, AlarmCheck::Temperature);
    QCOMPARE(alarm.value, qint64(600));
    QCOMPARE(alarm.limit, 55);
}

void tst_Run::journalThatCannotBeMadeIsToldOnce()
{
    // A file where the journals' folder would be.
    const QString folder = RunJournal::defaultFolder();
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QDir(folder).removeRecursively();
    QVERIFY(TestSupport::writeFile(folder, "in the way"));

    Run run;
    run.setPortName(QStringLiteral("COM3"));
    QSignalSpy failed(&run, &Run::journalFailed);
    feed(run, 3);
    QFile::remove(folder);

    QCOMPARE(failed.count(), 1);
    const Outcome outcome = failed.first().first().value<Outcome>();
    QCOMPARE(outcome.failure(), Outcome::CannotMakeFolder);
    QCOMPARE(outcome.subject(), folder);
    QCOMPARE(run.store().sampleCount(), 3);

    // The run goes on without a journal, even once the folder could be made.
    feed(run, 2, 3);
    QCOMPARE(failed.count(), 1);
    QVERIFY(TestSupport::journalPaths().isEmpty());
    QCOMPARE(run.store().sampleCount(), 5);
}

void tst_Run::loadedFileIsToldWithoutRecords()
{
    const QString path = dataFolder->filePath(QStringLiteral("run.zcv"));
    {
        Run live;
        feed(live, 30);
        QVERIFY(live.saveToFile(path));
    }
    Run run;
    QSignalSpy loaded(&run, &Run::loaded);
    QSignalSpy added(&run, &Run::recordAdded);
    QSignalSpy changed(&run, &Run::identityChanged);
    QVERIFY(run.loadFromFile(path));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(added.count(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(run.title(), path);
    QVERIFY(!run.hasLiveData());

    // A file that does not read leaves the run empty and tells nothing.
    const Outcome missing = run.loadFromFile(dataFolder->filePath(QStringLiteral("none.zcv")));
    QCOMPARE(missing.failure(), Outcome::CannotOpen);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(run.store().sampleCount(), 0);
}

void tst_Run::numberComesFromTheRegistry()
{
    const Run alone;
    QCOMPARE(alone.number(), 1);

    RunRegistry runs;
    Run *first = runs.createRun();
    Run *second = runs.createRun();
    Run *third = runs.createRun();
    QCOMPARE(first->number(), 1);
    QCOMPARE(second->number(), 2);
    QCOMPARE(third->number(), 3);
    runs.removeRun(first);
    QCOMPARE(second->number(), 1);
    QCOMPARE(third->number(), 2);
}

void tst_Run::closeLetsGoOfReaderAndJournal()
{
    Run run;
    run.setPortName(QStringLiteral("COM3"));
    feed(run, 2);
    const QStringList journals = TestSupport::journalPaths();
    QCOMPARE(journals.size(), 1);
    const QString journalPath = journals.first();
    QVERIFY(QFile::exists(journalPath + QStringLiteral(".lock")));

    run.close();
    QVERIFY(!run.reader());
    // The journal and its lock are gone.
    QVERIFY(!QFile::exists(journalPath));
    QVERIFY(!QFile::exists(journalPath + QStringLiteral(".lock")));
    QCOMPARE(run.store().sampleCount(), 2);
}

QTEST_MAIN(tst_Run)
#include "tst_run.moc"
