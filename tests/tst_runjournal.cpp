// The journal of a live run: what it writes reads back as a data file, its
// name keeps the port and the start time, a torn last line is cut off, a
// journal in use is never taken by another, and a failed write leaves whole
// lines only.
#include "datafile.h"
#include "runjournal.h"
#include "samplerecords.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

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
    void removeDeletesJournalAndLock();
    void failedWriteKeepsWholeLines();

private:
    // A journal left by a run whose writer has gone, holding the records.
    QString leaveJournal(const QString &port, const QVector<Zelnor3Data> &records);

    std::unique_ptr<QTemporaryDir> dir;
    QString folder;
    const QDateTime start = QDateTime(QDate(2026, 3, 1), QTime(10, 22, 5, 120));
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
    QString error;
    std::unique_ptr<RunJournal> journal =
        RunJournal::create(folder, QStringLiteral("COM3"), start, &error);
    QVERIFY2(journal, qPrintable(error));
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
    QString error;
    std::unique_ptr<RunJournal> first = RunJournal::create(folder, "COM3", start, &error);
    std::unique_ptr<RunJournal> second = RunJournal::create(folder, "COM3", start, &error);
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
    QString error;
    std::unique_ptr<RunJournal> live = RunJournal::create(folder, "COM3", start, &error);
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
    QString error;
    std::unique_ptr<RunJournal> journal = RunJournal::create(folder, "COM3", start, &error);
    QVERIFY(journal);
    const QVector<Zelnor3Data> records = SampleRecords::charge(100);

    int appended = 0;
    bool refusedAfterwards = false;
    QVERIFY(TestSupport::underFileSizeLimit(4096, [&] {
        while (appended < records.size() && journal->append(records.at(appended)))
            ++appended;
        refusedAfterwards = !journal->append(records.first());
    }));

    QVERIFY(appended > 0 && appended < records.size());
    QVERIFY(journal->hasFailed());
    // The system's reason, not Qt's "Unknown error" for a write cut short.
    QCOMPARE(journal->errorString(), QStringLiteral("File too large"));
    QVERIFY(refusedAfterwards);
    QCOMPARE(journal->recordCount(), appended);

    const QByteArray written = contents(journal->filePath());
    QVERIFY(written.endsWith('\n'));
    QCOMPARE(written.count('\n'), appended);
#else
    QSKIP("needs a file size limit for the process");
#endif
}

QTEST_GUILESS_MAIN(tst_RunJournal)
#include "tst_runjournal.moc"
