// Malformed and oversized data files: each opens nothing or exactly what is
// valid in it, says so in the status bar, and leaves the program and its other
// windows as they were.
#include "limitedchild.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "run.h"
#include "samplerecords.h"
#include "testsupport.h"

#include <QFile>
#include <QMdiArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const char *const DeviceLine =
        "#04C05____B2,%1,16800,02000,235,01500,00045,4200,1,4205,0,4198,3,4201,:,"
        "0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0";

// Well above what the program needs to start, well below what the records of
// the large files below take.
const rlim_t AddressSpaceLimit = rlim_t(512) << 20;

QString badFile(const QString &name)
{
    return QStringLiteral(ZELNOR_TEST_DATA "/bad/") + name;
}

QVector<int> timesOf(const MdiGraphChild &window)
{
    QVector<int> times;
    for (const Zelnor3Data &record : window.run()->store().records())
        times << record.time;
    return times;
}

// Writes `count` copies of `row` after `head`, in blocks, so that a file of
// millions of rows costs the test little memory.
bool writeRepeated(const QString &path, const QByteArray &head, const QByteArray &row, qint64 count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(head);
    const qint64 perBlock = qMax<qint64>(1, (1 << 20) / row.size());
    const QByteArray block = row.repeated(int(perBlock));
    for (qint64 written = 0; written < count; written += perBlock) {
        const QByteArray &piece = count - written >= perBlock ? block : row.repeated(int(count - written));
        if (file.write(piece) != piece.size())
            return false;
    }
    return true;
}

} // namespace

class TstBadFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void malformedFiles_data();
    void malformedFiles();
    void largeFiles_data();
    void largeFiles();

public:
    static int runChild(const QStringList &arguments);

private:
    std::unique_ptr<MainWindow> mainWindow;
};

void TstBadFiles::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstBadFiles::init()
{
    TestSupport::clearSettings();
    mainWindow.reset(new MainWindow);
}

void TstBadFiles::cleanup()
{
    mainWindow.reset();
}

void TstBadFiles::malformedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVector<int>>("times"); // of the records opened; none when it fails
    QTest::addColumn<QString>("message");    // %1 is the path
    QTest::addColumn<int>("timeout");

    const QString loaded = QStringLiteral("Data loaded from disk.");
    const QString formatError = QStringLiteral("Format error in %1");
    const QString noData = QStringLiteral("No data in file.");
    QTest::newRow("empty") << "empty.zcv" << QVector<int>() << formatError << 2000;
    QTest::newRow("one line") << "one-line.zcv" << QVector<int>() << noData << 1000;
    QTest::newRow("truncated mid-line") << "truncated.zcv" << QVector<int>{ 0, 5 } << loaded << 1000;
    QTest::newRow("binary garbage") << "garbage.zcv" << QVector<int>() << formatError << 2000;
    QTest::newRow("binary garbage, Balvex name") << "garbage.zbv" << QVector<int>() << formatError << 2000;
    QTest::newRow("NUL bytes") << "nul-bytes.zcv" << QVector<int>{ 0, 10 } << loaded << 1000;
    // Carriage returns alone end no line: the whole file is one line of no dialect.
    QTest::newRow("CR-only line ends") << "cr-only.zcv" << QVector<int>() << noData << 1000;
    QTest::newRow("CRLF line ends") << "crlf.zcv" << QVector<int>{ 0, 5, 10 } << loaded << 1000;
    QTest::newRow("trailing blank line") << "trailing-blank.zcv" << QVector<int>{ 0, 5, 10 } << loaded << 1000;
    QTest::newRow("table with a trailing blank line") << "trailing-blank-table.zcv" << QVector<int>()
                                                      << formatError << 8000;
    QTest::newRow("numbers past the int range") << "int-range.zcv" << QVector<int>{ 0, 15 } << loaded << 1000;
    QTest::newRow("table time past the int range") << "int-range-table.zcv" << QVector<int>() << formatError
                                                   << 8000;
    QTest::newRow("Balvex voltage past the int range") << "int-range.zbv" << QVector<int>() << formatError
                                                       << 8000;
    // Rows whose values no device line carries are left out, the rest opens.
    const QString leftOut = QStringLiteral("Data loaded from disk. Rows left out: 2.");
    QTest::newRow("Zelnor 2 table, rows left out") << "rows-left-out-table.zcv" << QVector<int>{ 120, 130 }
                                                   << leftOut << 8000;
    QTest::newRow("Balvex table, rows left out") << "rows-left-out.zbv" << QVector<int>{ 0, 15 } << leftOut
                                                 << 8000;
    QTest::newRow("Zelnor 2 table, wrong header") << "zelnor2-header.zcv" << QVector<int>() << formatError
                                                  << 2000;
    QTest::newRow("Balvex table, wrong header") << "balvex-header.zbv" << QVector<int>() << formatError
                                                << 2000;
}

void TstBadFiles::malformedFiles()
{
    QFETCH(QString, name);
    QFETCH(QVector<int>, times);
    QFETCH(QString, message);

    const QString path = badFile(name);
    QVERIFY(QFile::exists(path));
    QCOMPARE(mainWindow->openFiles({path}).isEmpty(), !times.isEmpty());
    const QList<MdiGraphChild *> windows = mainWindow->graphWindows();
    QCOMPARE(windows.size(), times.isEmpty() ? 0 : 1);
    QCOMPARE(windows.isEmpty() ? QVector<int>() : timesOf(*windows.first()), times);
    QCOMPARE(mainWindow->statusBar()->currentMessage(), message.replace(QLatin1String("%1"), path));
    QTEST(TestSupport::statusTimeout(*mainWindow), "timeout");
}

void TstBadFiles::largeFiles_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<QString>("message"); // %1 is the path

    const QString tooLarge = QStringLiteral("Not enough memory to open file %1");
    QTest::newRow("Zelnor 2 table of 4.5 million rows")
            << QByteArray("5\nc\n4\n") << QByteArray("120 4.2 2.5 23.5 1500\n") << qint64(4500000) << tooLarge;
    QTest::newRow("4 million lines of the older dialect")
            << QByteArray() << QByteArray("#c0405 00120,04200,-2500,235,01500\n") << qint64(4000000) << tooLarge;
    // Split into fields, the line would take several times the limit.
    QTest::newRow("one line of \"#\" and 100 MB of commas")
            << QByteArray("#") << QByteArray(1 << 20, ',') << qint64(100) << "No data in file.";
    QTest::newRow("Zelnor 2 table with a 100 MB row")
            << QByteArray("5\nc\n4\n120 4.2 2.5 23.5 1500\n") << QByteArray(1 << 20, ' ') << qint64(100)
            << "Format error in %1";
}

// A file whose lines or records do not fit in memory is refused with a message
// that names it; the live window beside it keeps its data, and the next file opens.
void TstBadFiles::largeFiles()
{
    if (!LimitedChild::addressSpaceCanBeLimited())
        QSKIP("an AddressSanitizer build cannot run under an address-space limit");
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, row);
    QFETCH(qint64, rows);
    QFETCH(QString, message);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString large = folder.filePath(QStringLiteral("large.zcv"));
    const QString small = folder.filePath(QStringLiteral("small.zcv"));
    QVERIFY(writeRepeated(large, head, row, rows));
    const QByteArray smallLines = QString::fromLatin1(DeviceLine).arg(0, 5, 10, QLatin1Char('0')).toLatin1() + '\n'
            + QString::fromLatin1(DeviceLine).arg(5, 5, 10, QLatin1Char('0')).toLatin1() + '\n';
    QVERIFY(writeRepeated(small, QByteArray(), smallLines, 1));

    const LimitedChild::Result child =
            LimitedChild::run({ QStringLiteral("open"), large, small }, RLIMIT_AS, AddressSpaceLimit);
    QVERIFY2(child.exitedNormally && child.exitCode == 0, child.log.right(2000).constData());
    QCOMPARE(child.values.value(QStringLiteral("large opened")), QStringLiteral("false"));
    QCOMPARE(child.values.value(QStringLiteral("large records")), QStringLiteral("0"));
    QCOMPARE(child.values.value(QStringLiteral("message")), message.replace(QLatin1String("%1"), large));
    QCOMPARE(child.values.value(QStringLiteral("live records")), QStringLiteral("50"));
    QCOMPARE(child.values.value(QStringLiteral("live modified")), QStringLiteral("true"));
    QCOMPARE(child.values.value(QStringLiteral("small opened")), QStringLiteral("true"));
}

// "open <large file> <small file>": a live window of 50 records, then the large
// file and the small one, each in a window of its own.
int TstBadFiles::runChild(const QStringList &arguments)
{
    if (arguments.size() != 3 || arguments.at(0) != QLatin1String("open"))
        return 2;
    TestSupport::prepareApplication();
    MainWindow mainWindow;
    MdiGraphChild *live = mainWindow.createGraphWindow();
    for (Zelnor3Data record : SampleRecords::charge(50))
        live->run()->addData(record);

    const bool largeOpened = mainWindow.openFiles({arguments.at(1)}).isEmpty();
    const int largeRecords =
        largeOpened ? mainWindow.graphWindows().last()->run()->store().sampleCount() : 0;
    LimitedChild::report(QStringLiteral("large opened"), largeOpened ? QStringLiteral("true") : QStringLiteral("false"));
    LimitedChild::report(QStringLiteral("large records"), QString::number(largeRecords));
    LimitedChild::report(QStringLiteral("message"), mainWindow.statusBar()->currentMessage());
    LimitedChild::report(QStringLiteral("live records"),
                         QString::number(live->run()->store().sampleCount()));
    LimitedChild::report(QStringLiteral("live modified"),
                         live->run()->isModified() ? QStringLiteral("true")
                                                   : QStringLiteral("false"));

    LimitedChild::report(QStringLiteral("small opened"),
                         mainWindow.openFiles({arguments.at(2)}).isEmpty()
                             ? QStringLiteral("true")
                             : QStringLiteral("false"));
    return 0;
}

ZELNOR_TEST_MAIN_WITH_CHILDREN(QApplication, TstBadFiles)
#include "tst_badfiles.moc"
