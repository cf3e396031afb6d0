// The journal of a live run: what it writes reads back as a data file, its
// name keeps the port and the start time, a torn last line is cut off, a
// journal in use is never taken by another, a journal whose writer has gone is
// taken whatever its lock holds and however full the disk is, links in the
// folder are never followed, lines are synced while records keep coming, and a
// failed write leaves whole lines only.
#include "datafile.h"
#include "filesizesignal.h"
#include "limitedchild.h"
#include "outcometext.h"
#include "runjournal.h"
#include "samplerecords.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A record with cell resistances, as a "!" line leaves the newest one.
Zelnor3Data withResistances(Zelnor3Data record, double first)
{
    for (int cell = 0; cell < Zelnor3Data::MaxCells; ++cell)
        record.cells[cell].resistance = first + cell * 0.1;
    record.resistancesValid = true;
    return record;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool appendBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

using Taken = std::vector<std::unique_ptr<RunJournal>>;

const QDateTime runStart(QDate(2026, 3, 1), QTime(10, 22, 5, 120));

// The lock file of a journal.
QString lockOf(const QString &journalPath)
{
    return journalPath + QLatin1String(".lock");
}

// Gives the file the modification time of secondsAgo seconds ago.
bool age(const QString &path, int secondsAgo)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
           && file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                               QFileDevice::FileModificationTime);
}

// The lock file of a live instance (this test) as QLockFile writes it.
QByteArray liveLockContents()
{
    QTemporaryDir dir;
    QLockFile lock(dir.filePath(QStringLiteral("live.lock")));
    return lock.tryLock(0) ? TestSupport::readFile(dir.filePath(QStringLiteral("live.lock")))
                           : QByteArray();
}

// A file held under the system's file lock by this process, as a running
// instance holds its journal's lock.
class SystemLock
{
public:
    explicit SystemLock(const QString &path)
        : handle(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        held = handle >= 0 && ::flock(handle, LOCK_EX | LOCK_NB) == 0;
    }
    ~SystemLock()
    {
        if (handle >= 0)
            ::close(handle);
    }
    Q_DISABLE_COPY(SystemLock)

    bool isHeld() const { return held; }

private:
    int handle;
    bool held = false;
};

} // namespace

class tst_RunJournal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void journalReadsBackAsDataFile();
    void nameKeepsPortAndStartTime_data();
    void nameKeepsPortAndStartTime();
    void runsStartingTogetherGetJournalsOfTheirOwn();
    void tornLastLineIsCutOff_data();
    void tornLastLineIsCutOff();
    void journalWithoutRecordsIsRemoved();
    void journalInUseIsNeverTaken();
    void journalNames_data();
    void journalNames();
    void onlyLockOfGoneWriterIsTaken_data();
    void onlyLockOfGoneWriterIsTaken();
    void journalLeftOnFullDiskIsTaken_data();
    void journalLeftOnFullDiskIsTaken();
    void linksInFolderAreNeverFollowed_data();
    void linksInFolderAreNeverFollowed();
    void journalThatDoesNotLoadSaysWhy_data();
    void journalThatDoesNotLoadSaysWhy();
    void linesAreSyncedWhileRecordsKeepComing();
    void removeDeletesJournalAndLock();
    void failedWriteKeepsWholeLines();

public:
    static int runChild(const QStringList &arguments);

private:
    // A journal left by a run whose writer has gone, holding the records.
    QString leaveJournal(const QString &port, const QVector<Zelnor3Data> &records);

    std::unique_ptr<QTemporaryDir> dir;
    QString folder;
    const QDateTime start = runStart;
};

void tst_RunJournal::initTestCase()
{
    TestSupport::prepareApplication();
}

void tst_RunJournal::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    folder = dir->filePath(QStringLiteral("journal"));
}

QString tst_RunJournal::leaveJournal(const QString &port, const QVector<Zelnor3Data> &records)
{
    return TestSupport::leaveJournal(folder, port, start, records);
}

void tst_RunJournal::journalReadsBackAsDataFile()
{
    QVector<Zelnor3Data> records = SampleRecords::charge(40);
    RunJournal::Created created = RunJournal::create(folder, QStringLiteral("COM3"), start);
    std::unique_ptr<RunJournal> journal = std::move(created.journal);
    QVERIFY2(journal, qPrintable(OutcomeText::reason(created.outcome)));
    QVERIFY(QFile::exists(journal->filePath() + QLatin1String(".lock")));

    // The reader completes the newest record with its resistances after it was
    // stored; the journal takes them as a line of their own.
    for (int i = 0; i < records.size(); ++i) {
        QVERIFY(journal->append(records[i]));
        if (i % 10 == 9) {
            records[i] = withResistances(records[i], 1.5 + i);
            QVERIFY(journal->appendResistances(records[i]));
        }
    }
    QCOMPARE(journal->recordCount(), records.size());
    // Each line is in the file as soon as it was appended.
    QVERIFY(contents(journal->filePath())
                .endsWith(records.last().toResistanceLine().toLatin1() + '\n'));

    DataFile file(journal->filePath());
    QVERIFY(file.read());
    QCOMPARE(file.records().size(), records.size());
    for (int i = 0; i < records.size(); ++i) {
        const Zelnor3Data &read = file.records().at(i);
        QCOMPARE(read.toFileLine(), records[i].toFileLine());
        QCOMPARE(read.resistancesValid, records[i].resistancesValid);
        QCOMPARE(read.toResistanceLine(), records[i].toResistanceLine());
    }
}

void tst_RunJournal::nameKeepsPortAndStartTime_data()
{
    QTest::addColumn<QString>("port");

    QTest::newRow("system name") << "COM3";
    QTest::newRow("device path") << "/dev/ttyUSB0";
    QTest::newRow("link with separators and blanks") << "/tmp/my_link/zel nor_2";
}

void tst_RunJournal::nameKeepsPortAndStartTime()
{
    QFETCH(QString, port);
    const QString path = leaveJournal(port, SampleRecords::charge(3));
    QVERIFY(!path.isEmpty());
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(folder).absolutePath());

    const Taken taken = RunJournal::takeLeftJournals(folder);
    QCOMPARE(int(taken.size()), 1);
    QCOMPARE(taken.front()->port(), port);
    QCOMPARE(taken.front()->startTime(), start);
    QCOMPARE(taken.front()->recordCount(), 3);
}

void tst_RunJournal::runsStartingTogetherGetJournalsOfTheirOwn()
{
    std::unique_ptr<RunJournal> first = RunJournal::create(folder, "COM3", start).journal;
    std::unique_ptr<RunJournal> second = RunJournal::create(folder, "COM3", start).journal;
    QVERIFY(first && second);
    QVERIFY(first->filePath() != second->filePath());
    QVERIFY(first->append(SampleRecords::charge(1).first()));
    QVERIFY(second->append(SampleRecords::discharge(1).first()));
    first.reset();
    second.reset();

    const Taken taken = RunJournal::takeLeftJournals(folder);
    QCOMPARE(int(taken.size()), 2);
    for (const auto &journal : taken) {
        QCOMPARE(journal->port(), QStringLiteral("COM3"));
        QCOMPARE(journal->recordCount(), 1);
    }
}

void tst_RunJournal::tornLastLineIsCutOff_data()
{
    QTest::addColumn<QByteArray>("torn");

    const Zelnor3Data next = SampleRecords::charge(6).last();
    const QByteArray recordLine = next.toFileLine().toLatin1();
    const QByteArray resistanceLine = withResistances(next, 5.6).toResistanceLine().toLatin1();
    QTest::newRow("record cut in its cells") << recordLine.left(recordLine.size() - 9);
    QTest::newRow("record without its line end") << recordLine;
    // Cut inside its last value, the line would still give sixteen values.
    QTest::newRow("resistances cut in the last value")
        << resistanceLine.left(resistanceLine.size() - 1);
}

void tst_RunJournal::tornLastLineIsCutOff()
{
    QFETCH(QByteArray, torn);
    const QVector<Zelnor3Data> records = SampleRecords::charge(5);
    const QString path = leaveJournal("COM3", records);
    const QByteArray whole = contents(path);
    QVERIFY(appendBytes(path, torn));

    const Taken taken = RunJournal::takeLeftJournals(folder);
    QCOMPARE(int(taken.size()), 1);
    QCOMPARE(taken.front()->recordCount(), records.size());
    QCOMPARE(contents(path), whole);

    DataFile file(path);
    QVERIFY(file.read());
    QCOMPARE(file.records().size(), records.size());
    QCOMPARE(file.records().last().toFileLine(), records.last().toFileLine());
    QVERIFY(!file.records().last().resistancesValid);
}

void tst_RunJournal::journalWithoutRecordsIsRemoved()
{
    const QString path = leaveJournal("COM3", {});
    QVERIFY(QFile::exists(path));
    QVERIFY(appendBytes(path, "#04C05__"));

    QVERIFY(RunJournal::takeLeftJournals(folder).empty());
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(path + QLatin1String(".lock")));
}

void tst_RunJournal::journalInUseIsNeverTaken()
{
    std::unique_ptr<RunJournal> live = RunJournal::create(folder, "COM3", start).journal;
    QVERIFY(live);
    QVERIFY(live->append(SampleRecords::charge(1).first()));
    QVERIFY(RunJournal::takeLeftJournals(folder).empty());

    // Once its writer has let go, the first to look takes it, and holds it.
    const QString path = live->filePath();
    live.reset();
    const Taken first = RunJournal::takeLeftJournals(folder);
    QCOMPARE(int(first.size()), 1);
    QCOMPARE(first.front()->filePath(), path);
    QVERIFY(RunJournal::takeLeftJournals(folder).empty());
}

void tst_RunJournal::journalNames_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QStringList>("names"); // of three runs on the port starting together

    QTest::newRow("system name") << "COM3"
                                 << QStringList{"20260301-102205-120_COM3.zcv",
                                                "20260301-102205-120_COM3_2.zcv",
                                                "20260301-102205-120_COM3_3.zcv"};
    QTest::newRow("device path") << "/dev/ttyUSB0"
                                 << QStringList{"20260301-102205-120_%2Fdev%2FttyUSB0.zcv",
                                                "20260301-102205-120_%2Fdev%2FttyUSB0_2.zcv",
                                                "20260301-102205-120_%2Fdev%2FttyUSB0_3.zcv"};
    QTest::newRow("separator and blank") << "my_link 2"
                                         << QStringList{"20260301-102205-120_my%5Flink%202.zcv",
                                                        "20260301-102205-120_my%5Flink%202_2.zcv",
                                                        "20260301-102205-120_my%5Flink%202_3.zcv"};
}

void tst_RunJournal::journalNames()
{
    QFETCH(QString, port);
    QFETCH(QStringList, names);
    std::vector<std::unique_ptr<RunJournal>> runs;
    QStringList made;
    for (int run = 0; run < names.size(); ++run) {
        RunJournal::Created created = RunJournal::create(folder, port, start);
        QVERIFY2(created.journal, qPrintable(OutcomeText::reason(created.outcome)));
        runs.push_back(std::move(created.journal));
        made << QFileInfo(runs.back()->filePath()).fileName();
    }
    QCOMPARE(made, names);
}

void tst_RunJournal::onlyLockOfGoneWriterIsTaken_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<int>("age");          // of the lock, in seconds
    QTest::addColumn<bool>("systemLocked"); // by a live process, as its holder does
    QTest::addColumn<bool>("taken");

    const int hour = 3600;
    const int day = 24 * hour;
    // A power cut soon after the run started: the lock never reached the disk.
    QTest::newRow("empty") << QByteArray() << hour << false << true;
    QTest::newRow("zeros") << QByteArray(64, '\0') << hour << false << true;
    QTest::newRow("no process id") << QByteArray("x7\n\n") << day << false << true;
    // Its holder has just made it and is writing its process id.
    QTest::newRow("empty, made just now") << QByteArray() << 0 << false << false;
    QTest::newRow("empty, held by a live process") << QByteArray() << hour << true << false;
    // A live instance's lock, even where the file system keeps no locks of
    // its own (a network folder without them).
    const QByteArray live = liveLockContents();
    QTest::newRow("of a live instance, a minute old") << live << 60 << true << false;
    QTest::newRow("of a live instance without system lock, a minute old")
        << live << 60 << false << false;
    QTest::newRow("of a live instance without system lock, a day old")
        << live << day << false << false;
}

void tst_RunJournal::onlyLockOfGoneWriterIsTaken()
{
    QFETCH(QByteArray, lock);
    QFETCH(int, age);
    QFETCH(bool, systemLocked);
    QFETCH(bool, taken);
    const QString path = leaveJournal("COM3", SampleRecords::charge(4));
    QVERIFY(!path.isEmpty());
    QVERIFY(TestSupport::writeFile(lockOf(path), lock));
    QVERIFY(::age(lockOf(path), age));
    std::unique_ptr<SystemLock> holder;
    if (systemLocked) {
        holder = std::make_unique<SystemLock>(lockOf(path));
        QVERIFY(holder->isHeld());
    }

    const Taken first = RunJournal::takeLeftJournals(folder);
    QCOMPARE(int(first.size()), taken ? 1 : 0);
    if (taken) {
        QCOMPARE(first.front()->recordCount(), 4);
        // Held now, it is not taken twice.
        QVERIFY(RunJournal::takeLeftJournals(folder).empty());
    } else {
        QCOMPARE(TestSupport::readFile(lockOf(path)), lock);
    }
}

void tst_RunJournal::journalLeftOnFullDiskIsTaken_data()
{
    QTest::addColumn<QString>("lock"); // what became of the lock the killed writer held

    QTest::newRow("kept") << "kept";
    QTest::newRow("emptied by a power cut") << "emptied";
    QTest::newRow("lost") << "lost";
}

void tst_RunJournal::journalLeftOnFullDiskIsTaken()
{
    QFETCH(QString, lock);
    // The writer fills the disk with its journal and is killed.
    const LimitedChild::Result writer =
        LimitedChild::run({QStringLiteral("full"), folder}, RLIMIT_FSIZE, 4096);
    QVERIFY2(!writer.exitedNormally, writer.log.constData());
    QCOMPARE(writer.values.value("journal stopped"), QStringLiteral("true"));
    const int written = writer.values.value("records").toInt();
    QVERIFY(written > 0);
    const QStringList journals = QDir(folder).entryList({"*.zcv"}, QDir::Files);
    QCOMPARE(journals.size(), 1);
    const QString path = QDir(folder).filePath(journals.first());
    QVERIFY(QFile::exists(lockOf(path)));
    if (lock == "emptied") {
        QVERIFY(TestSupport::writeFile(lockOf(path), QByteArray()));
        QVERIFY(age(lockOf(path), 600));
    } else if (lock == "lost") {
        QVERIFY(QFile::remove(lockOf(path)));
    }

    // The disk is still full at the next start: no file grows by a byte.
    Taken taken;
    QVERIFY(TestSupport::underFileSizeLimit(0, [&] {
        taken = RunJournal::takeLeftJournals(folder);
    }));
    QCOMPARE(int(taken.size()), 1);
    QCOMPARE(taken.front()->filePath(), path);
    QCOMPARE(taken.front()->recordCount(), written);
    QVERIFY(taken.front()->readOutcome());
    QVERIFY(RunJournal::takeLeftJournals(folder).empty());

    taken.front()->remove();
    QCOMPARE(TestSupport::folderEntries(folder), QStringList());
}

void tst_RunJournal::linksInFolderAreNeverFollowed_data()
{
    QTest::addColumn<QString>("link");        // the entry that is a link: the journal or its lock
    QTest::addColumn<QByteArray>("target");   // what the file outside holds
    QTest::addColumn<bool>("targetExists");

    QByteArray records;
    for (const Zelnor3Data &record : SampleRecords::charge(6))
        records += record.toFileLine().toLatin1() + '\n';
    QTest::newRow("journal to notes without a line end")
        << "journal" << QByteArray("notes\nwithout a line end") << true;
    QTest::newRow("journal to a data file, last line torn")
        << "journal" << records + "#04C05" << true;
    QTest::newRow("journal to nothing") << "journal" << QByteArray() << false;
    QTest::newRow("lock to notes") << "lock" << QByteArray("notes\n") << true;
}

void tst_RunJournal::linksInFolderAreNeverFollowed()
{
    QFETCH(QString, link);
    QFETCH(QByteArray, target);
    QFETCH(bool, targetExists);
    const QString outside = dir->filePath(QStringLiteral("outside.zcv"));
    if (targetExists)
        QVERIFY(TestSupport::writeFile(outside, target));
    QVERIFY(QDir().mkpath(folder));
    // The name the journal of a run on COM3 at the start time gets first.
    const QString name = QDir(folder).filePath(QStringLiteral("20260301-102205-120_COM3.zcv"));
    if (link == "journal") {
        QVERIFY(QFile::link(outside, name));
    } else {
        QCOMPARE(leaveJournal("COM3", SampleRecords::charge(3)), name);
        QVERIFY(QFile::link(outside, lockOf(name)));
    }
    const auto targetIsUntouched = [&] {
        return targetExists ? TestSupport::readFile(outside) == target : !QFile::exists(outside);
    };

    // At start-up.
    QVERIFY(RunJournal::takeLeftJournals(folder).empty());
    QVERIFY(targetIsUntouched());

    // A run on the same port starting at the same time.
    RunJournal::Created created = RunJournal::create(folder, "COM3", start);
    std::unique_ptr<RunJournal> run = std::move(created.journal);
    QVERIFY2(run, qPrintable(OutcomeText::reason(created.outcome)));
    QVERIFY(run->filePath() != name);
    for (const Zelnor3Data &record : SampleRecords::charge(20))
        QVERIFY(run->append(record));
    run->sync();
    run->remove();
    QVERIFY(targetIsUntouched());
    QVERIFY(QFileInfo(link == "journal" ? name : lockOf(name)).isSymLink());
}

void tst_RunJournal::journalThatDoesNotLoadSaysWhy_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("error"); // %1 is the journal's path

    QByteArray run;
    for (const Zelnor3Data &record : SampleRecords::charge(30))
        run += DataFile::recordLines(record).toLatin1();
    const QByteArray one = DataFile::recordLines(SampleRecords::charge(1).first()).toLatin1();
    QTest::newRow("whole run") << run << 30 << QString();
    QTest::newRow("one record") << one << 1 << "No data in file.";
    QTest::newRow("lines no device sends")
        << QByteArray("#").repeated(20).append('\n').repeated(1000) << 0 << "No data in file.";
    // A power cut can leave blocks of zeros where the lines were.
    QTest::newRow("zeros before the records")
        << QByteArray(100, '\0') + '\n' + run << 0 << "Format error in %1";
}

void tst_RunJournal::journalThatDoesNotLoadSaysWhy()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, records);
    QFETCH(QString, error);
    const QString path = leaveJournal("COM3", {});
    QVERIFY(TestSupport::writeFile(path, contents));

    const Taken taken = RunJournal::takeLeftJournals(folder);
    QCOMPARE(int(taken.size()), 1);
    QCOMPARE(taken.front()->recordCount(), records);
    const Outcome read = taken.front()->readOutcome();
    QCOMPARE(read ? QString() : OutcomeText::fileRead(read).text,
             error.contains("%1") ? error.arg(path) : error);
    QCOMPARE(TestSupport::readFile(path), contents);
}

void tst_RunJournal::linesAreSyncedWhileRecordsKeepComing()
{
    std::unique_ptr<RunJournal> journal = RunJournal::create(folder, "COM3", start).journal;
    QVERIFY(journal);
    // The journal syncs when its timer runs out, which the first line waiting starts.
    auto *syncTimer = journal->findChild<QTimer *>(QStringLiteral("syncTimer"));
    QVERIFY(syncTimer);
    QVERIFY(!syncTimer->isActive());
    QSignalSpy syncs(syncTimer, &QTimer::timeout);
    const QVector<Zelnor3Data> records = SampleRecords::charge(200);
    int appended = 0;
    qint64 sizeAtSync = -1;
    connect(syncTimer, &QTimer::timeout, this,
            [&] { sizeAtSync = QFileInfo(journal->filePath()).size(); });
    // A device sending far more often than the journal syncs.
    QTimer device;
    device.setInterval(RunJournal::SyncIntervalMs / 20);
    connect(&device, &QTimer::timeout, this, [&] {
        QVERIFY(journal->append(records.at(appended++ % records.size())));
    });
    device.start();
    QTRY_VERIFY_WITH_TIMEOUT(syncs.count() > 0, 6 * RunJournal::SyncIntervalMs);
    device.stop();
    QVERIFY(sizeAtSync > 0);
    QVERIFY(sizeAtSync <= QFileInfo(journal->filePath()).size());

    // The end of the run syncs every line: none is left waiting.
    QVERIFY(journal->append(records.first()));
    QVERIFY(syncTimer->isActive());
    journal->sync();
    QVERIFY(!syncTimer->isActive());
}

void tst_RunJournal::removeDeletesJournalAndLock()
{
    leaveJournal("COM3", SampleRecords::charge(2));
    Taken taken = RunJournal::takeLeftJournals(folder);
    QCOMPARE(int(taken.size()), 1);
    taken.front()->remove();
    QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void tst_RunJournal::failedWriteKeepsWholeLines()
{
#ifdef Q_OS_UNIX
    std::unique_ptr<RunJournal> journal = RunJournal::create(folder, "COM3", start).journal;
    QVERIFY(journal);
    const QVector<Zelnor3Data> records = SampleRecords::charge(100);

    int appended = 0;
    bool refusedAfterwards = false;
    QString reason;
    QVERIFY(TestSupport::underFileSizeLimit(4096, [&] {
        Outcome written = Outcome::done();
        while (appended < records.size() && (written = journal->append(records.at(appended))))
            ++appended;
        reason = written.systemReason();
        refusedAfterwards = !journal->append(records.first());
    }));

    QVERIFY(appended > 0 && appended < records.size());
    QVERIFY(journal->hasFailed());
    // The system's reason, not Qt's "Unknown error" for a write cut short.
    QCOMPARE(reason, QStringLiteral("File too large"));
    QVERIFY(refusedAfterwards);
    QCOMPARE(journal->recordCount(), appended);

    const QByteArray written = contents(journal->filePath());
    QVERIFY(written.endsWith('\n'));
    QCOMPARE(written.count('\n'), appended);
#else
    QSKIP("needs a file size limit for the process");
#endif
}

int tst_RunJournal::runChild(const QStringList &arguments)
{
    // "full <folder>": a run whose journal meets a full disk, and the program
    // is killed while the disk stays full.
    if (arguments.size() != 2 || arguments.at(0) != QLatin1String("full"))
        return 2;
    ignoreFileSizeSignal();
    std::unique_ptr<RunJournal> journal =
        RunJournal::create(arguments.at(1), "COM3", runStart).journal;
    if (!journal)
        return 3;
    int records = 0;
    for (const Zelnor3Data &record : SampleRecords::charge(400)) {
        if (!journal->append(record))
            break;
        ++records;
    }
    LimitedChild::report(QStringLiteral("records"), QString::number(records));
    LimitedChild::report(QStringLiteral("journal stopped"),
                         journal->hasFailed() ? QStringLiteral("true") : QStringLiteral("false"));
    std::raise(SIGKILL);
    return 4;
}

ZELNOR_TEST_MAIN_WITH_CHILDREN(QCoreApplication, tst_RunJournal)
#include "tst_runjournal.moc"
