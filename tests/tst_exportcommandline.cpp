// The exports of the command line, run as the program itself without a
// display: exit codes, error lines and the files written.
#include "csvexport.h"
#include "imageexport.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "run.h"
#include "testsupport.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <sys/resource.h>

namespace {

// The build passes the folder in as a string literal macro, which QStringLiteral requires.
// Constants of one file are initialised in the order they are written, so this one must stay above
// chargeExample, which is built from it.
const QString dataFolder = QStringLiteral(ZELNOR_TEST_DATA);
const QString chargeExample = dataFolder + QStringLiteral("/zelnor3_charge.zcv");
// Applies to each wait on its own, so a test that runs the program twice may take up to twice this
// long.
const int TimeoutMs = 60000;

// The program with no display to reach: a platform that needs one is named,
// so only the program's own choice of the offscreen platform lets it draw.
class Program : public QProcess
{
public:
    // Files written by the program may grow to this many bytes; 0 for no limit.
    explicit Program(rlim_t fileSizeLimit = 0)
        : fileSizeLimit(fileSizeLimit)
    {
        // Works on a copy of the test's environment, so the test process keeps its own display
        // settings. QProcess hands the copy over when it starts the program, so it has to be set
        // before run().
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        setProcessEnvironment(environment);
    }

    // Runs the program to its end; false when it did not end by itself.
    bool run(const QStringList &arguments)
    {
        start(QStringLiteral(ZELNOR_PROGRAM), arguments);
        // Also false when the program could not be started at all. The two strings then still hold
        // the text of the run before, so callers check the result of run() first.
        if (!waitForFinished(TimeoutMs))
            return false;
        // Assigned, not appended, so one Program can run several times and each run shows only its
        // own text.
        standardOutput = QString::fromLocal8Bit(readAllStandardOutput());
        standardError = QString::fromLocal8Bit(readAllStandardError());
        // A program ended by a signal counts as a failed run, because its exitCode() would mean
        // nothing.
        return exitStatus() == QProcess::NormalExit;
    }

    QString standardOutput;
    QString standardError;

protected:
    // QProcess calls this in the child, after the fork and before the program replaces it. Limits
    // set here carry over into the program and leave the test process unrestricted.
    void setupChildProcess() override
    {
        // A program that aborts on purpose leaves no core behind.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (fileSizeLimit == 0)
            return;
        // The current limits are read first so that the hard limit goes back unchanged and only
        // the soft one is lowered. The limit holds for each file by itself, not for the sum of
        // them.
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = fileSizeLimit;
        setrlimit(RLIMIT_FSIZE, &limit);
    }

private:
    rlim_t fileSizeLimit;
};

} // namespace

// Qt Test calls initTestCase() once and init() before each row of each test, so no row sees the
// files of another. A function ending in _data fills the table from which the test of the same
// name fetches its row. The tests start the real program through Program, then compare the exit
// code, the exact text and what is left in the folder.
class TstExportCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void exportsExampleFile_data();
    void exportsExampleFile();
    void failureIsOneLineAndLeavesNoFile_data();
    void failureIsOneLineAndLeavesNoFile();
    void fileSizeLimitLeavesNoFile();
    void refusedExportLeavesEveryFile_data();
    void refusedExportLeavesEveryFile();
    void qtOptionsGoToTheWindowOnly();

private:
    // The folder of the current row, where the tests place inputs and outputs.
    std::unique_ptr<QTemporaryDir> folder;
};

void TstExportCommandLine::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstExportCommandLine::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which deletes its folder with
    // everything in it.
    folder.reset(new QTemporaryDir);
    QVERIFY(folder->isValid());
}

void TstExportCommandLine::answersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");

    QTest::newRow("version") << QStringList{"--version"} << 0 << "ZelnorGraph V4.57\n" << "";
    // The size is refused because no picture is asked for. The file run.zcv is never created, so
    // the options have to be judged before the file is read.
    QTest::newRow("bad option") << QStringList{"--size", "800x600", "run.zcv"} << 1 << ""
                                << "--size goes with --export-png or --export-svg.\n";
}

void TstExportCommandLine::answersWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);

    Program program;
    QVERIFY(program.run(arguments));
    QCOMPARE(program.exitCode(), exitCode);
    QCOMPARE(program.standardOutput, output);
    QCOMPARE(program.standardError, error);

    // A second run on the same object, repeated for each row.
    QVERIFY(program.run({QStringLiteral("--help")}));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(program.standardOutput.contains(QLatin1String("--export-png <OUT.png>")));
}

void TstExportCommandLine::exportsExampleFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("sizeArguments");
    QTest::addColumn<QSize>("size");

    // Without --size the picture is expected at 1100 by 700.
    QTest::newRow("Zelnor 3 charge") << "zelnor3_charge.zcv" << QStringList() << QSize(1100, 700);
    QTest::newRow("Zelnor 3 balanced charge, at a size")
            << "zelnor3_balance6.zcv" << QStringList{"--size", "640x480"} << QSize(640, 480);
    QTest::newRow("Zelnor 2 table") << "zelnor2_charge.zcv" << QStringList() << QSize(1100, 700);
    QTest::newRow("Balvex table") << "balvex_balance.zbv" << QStringList() << QSize(1100, 700);
}

void TstExportCommandLine::exportsExampleFile()
{
    QFETCH(QString, file);
    QFETCH(QStringList, sizeArguments);
    QFETCH(QSize, size);

    const QString source = dataFolder + QLatin1Char('/') + file;
    const QString csv = folder->filePath(QStringLiteral("run.csv"));
    const QString png = folder->filePath(QStringLiteral("run.png"));
    const QString svg = folder->filePath(QStringLiteral("run.svg"));
    Program program;
    // One run writes all three files. The size arguments may be empty, and the data file comes
    // last.
    QVERIFY(program.run(QStringList{"--export-csv", csv, "--export-png", png, "--export-svg", svg}
                        + sizeArguments + QStringList(source)));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.standardError, QString());
    QCOMPARE(program.standardOutput, QString());

    // The same table and the same picture, on white, as the program makes of
    // a window of the file.
    MainWindow host;
    Run windowRun;
    // Declared after the host and the run it is given, so it is destroyed before them.
    MdiGraphChild window(&windowRun, host.viewState());
    QVERIFY(window.run()->loadFromFile(source));
    const QString expectedCsv = folder->filePath(QStringLiteral("expected.csv"));
    QVERIFY(CsvExport(window.run()->store()).save(expectedCsv));
    QCOMPARE(TestSupport::readFile(csv), TestSupport::readFile(expectedCsv));
    const QImage image(png);
    QCOMPARE(image.size(), size);
    // Equal images must share a format, and the one read from a PNG depends on how the file was
    // stored, so it is converted first.
    QVERIFY(image.convertToFormat(QImage::Format_RGB32)
            == ImageExport(window, size, true).image());
    // Looks at the background by itself, since the comparison above would pass if both pictures
    // had the same wrong colour. For 1100 by 700 the point is (550, 2), in the middle near the top
    // edge.
    QCOMPARE(image.pixelColor(size.width() / 2, 2), QColor(Qt::white));

    QFile drawing(svg);
    QVERIFY(drawing.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&drawing);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name().toString(), QStringLiteral("svg"));
    // For a size of 640 by 480 the expected text is "0 0 640 480".
    QCOMPARE(xml.attributes().value(QStringLiteral("viewBox")).toString(),
             QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
    // Continues from the root element and counts polylines at any depth. The loop also ends at an
    // XML error, so hasError() is needed to tell a complete drawing from a broken one.
    int curves = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement
                && xml.name() == QLatin1String("polyline"))
            ++curves;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(curves > 0);
}

void TstExportCommandLine::failureIsOneLineAndLeavesNoFile_data()
{
    QTest::addColumn<QByteArray>("data"); // the data file's contents; none: no file
    QTest::addColumn<QString>("output");  // relative to the folder
    QTest::addColumn<QString>("error");   // %1 the data file, %2 the output

    QTest::newRow("no data file") << QByteArray() << "run.csv"
                                  << "Cannot read %1: No such file or directory";
    QTest::newRow("not a data file") << QByteArray("hello\nworld\n") << "run.png"
                                     << "Cannot read %1: Format error in %1";
    // The first 200 bytes of a good file: the format is recognised, but the error is that there is
    // no data.
    QTest::newRow("one record") << TestSupport::readFile(chargeExample).left(200) << "run.svg"
                                << "Cannot read %1: No data in file.";
    QTest::newRow("no output folder") << TestSupport::readFile(chargeExample) << "gone/run.png"
                                      << "Cannot write %2: No such file or directory";
}

void TstExportCommandLine::failureIsOneLineAndLeavesNoFile()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, output);
    QFETCH(QString, error);

    const QString source = folder->filePath(QStringLiteral("data.zcv"));
    // An empty array stands for a missing file, so nothing is written for it.
    if (!data.isEmpty())
        QVERIFY(TestSupport::writeFile(source, data));
    const QString path = folder->filePath(output);
    // The suffix picks the option: "gone/run.png" gives --export-png.
    const QString option = QLatin1String("--export-") + QFileInfo(output).suffix();
    Program program;
    QVERIFY(program.run({option, path, source}));

    QCOMPARE(program.exitCode(), 1);
    // Replaces every occurrence, as the format error names the data file twice. Comparing the
    // whole text with a single newline at the end also proves that nothing else was printed.
    error.replace(QLatin1String("%1"), source).replace(QLatin1String("%2"), path);
    QCOMPARE(program.standardError, error + QLatin1Char('\n'));
    QCOMPARE(TestSupport::folderEntries(folder->path()),
             data.isEmpty() ? QStringList() : QStringList(QStringLiteral("data.zcv")));
}

void TstExportCommandLine::fileSizeLimitLeavesNoFile()
{
    const QString csv = folder->filePath(QStringLiteral("run.csv"));
    const QString png = folder->filePath(QStringLiteral("run.png"));
    // A picture from before the run, which a failed export has to leave as it was. There is no
    // table beforehand, so none may be there afterwards.
    QVERIFY(TestSupport::writeFile(png, "the picture before\n"));

    // Both outputs need more than 2000 bytes. By default the signal for passing this limit ends a
    // process, yet run() demands a normal exit, so the program has to survive it and report the
    // failed write.
    Program program(2000);
    QVERIFY(program.run({"--export-csv", csv, "--export-png", png, chargeExample}));

    QCOMPARE(program.exitCode(), 1);
    // The system's reason.
    const QString reason = QStringLiteral("File too large");
    // Both failures are reported, so the first does not stop the second export from being tried.
    // The three-argument arg() fills all places in one pass and uses the reason twice.
    QCOMPARE(program.standardError,
             QStringLiteral("Cannot write %1: %3\nCannot write %2: %3\n").arg(csv, png, reason));
    QCOMPARE(TestSupport::folderEntries(folder->path()), QStringList(QStringLiteral("run.png")));
    QCOMPARE(TestSupport::readFile(png), QByteArray("the picture before\n"));
}

void TstExportCommandLine::refusedExportLeavesEveryFile_data()
{
    QTest::addColumn<QStringList>("arguments"); // "data" the data file, "link" a link to it
    QTest::addColumn<QString>("error");         // %1 the data file, %2 the folder

    QTest::newRow("table onto the data file") << QStringList{"--export-csv", "data", "data"}
                                              << "--export-csv would overwrite the data file %1.";
    // The link has another path than the data file, so comparing names alone would not catch this
    // case.
    QTest::newRow("picture onto the data file through a link")
            << QStringList{"--export-png", "link", "data"}
            << "--export-png would overwrite the data file %1.";
    // One bad output refuses the whole command: run.svg must not appear either, although its name
    // is good.
    QTest::newRow("empty name, beside a good one")
            << QStringList{"--export-csv", "", "--export-svg", "%2/run.svg", "data"}
            << "--export-csv needs the name of a file.";
    QTest::newRow("two outputs, one file")
            << QStringList{"--export-png", "%2/run.out", "--export-svg", "%2/run.out", "data"}
            << "--export-png and --export-svg would write the same file %2/run.out.";
}

void TstExportCommandLine::refusedExportLeavesEveryFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    const QString source = folder->filePath(QStringLiteral("run.zcv"));
    QVERIFY(QFile::copy(chargeExample, source));
    QVERIFY(QFile::link(source, folder->filePath(QStringLiteral("link.zcv"))));
    // "data" and "link" count only as whole arguments, while %2 is replaced inside longer ones, so
    // "%2/run.svg" becomes a path in the folder. The empty name passes through unchanged.
    for (QString &argument : arguments) {
        if (argument == QLatin1String("data"))
            argument = source;
        else if (argument == QLatin1String("link"))
            argument = folder->filePath(QStringLiteral("link.zcv"));
        argument.replace(QLatin1String("%2"), folder->path());
    }

    Program program;
    QVERIFY(program.run(arguments));

    QCOMPARE(program.exitCode(), 1);
    error.replace(QLatin1String("%1"), source).replace(QLatin1String("%2"), folder->path());
    QCOMPARE(program.standardError, error + QLatin1Char('\n'));
    QCOMPARE(TestSupport::readFile(source), TestSupport::readFile(chargeExample));
    // Only the link and the data file remain, so no output was begun.
    QCOMPARE(TestSupport::folderEntries(folder->path()),
             (QStringList{QStringLiteral("link.zcv"), QStringLiteral("run.zcv")}));
}

void TstExportCommandLine::qtOptionsGoToTheWindowOnly()
{
    // An export still needs no display, whatever platform Qt is told to use.
    const QString png = folder->filePath(QStringLiteral("run.png"));
    Program program;
    QVERIFY(program.run({"-platform", "xcb", "-style", "fusion", "-session", "1a2b_3c4d",
                         "--export-png", png, chargeExample}));
    QCOMPARE(program.standardError, QString());
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QImage(png).size(), QSize(1100, 700));

    // The Qt option in front must not keep --version from being answered.
    QVERIFY(program.run({"-style", "fusion", "--version"}));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.standardOutput, QStringLiteral("ZelnorGraph V4.57\n"));

    // On the way to the window the options reach Qt, which looks for the
    // platform named and, there being none of that name, gives up.
    program.start(QStringLiteral(ZELNOR_PROGRAM),
                  {"-style", "fusion", "-reverse", "-session", "1a2b_3c4d", "-platform",
                   "zelnor-none"});
    // Waits directly instead of using run(): Qt aborts when it finds no platform plugin, which
    // run() would report as a failure. Here it is enough that the program ended.
    QVERIFY(program.waitForFinished(TimeoutMs));
    const QString log = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(log.contains(QLatin1String("Qt platform plugin \"zelnor-none\"")), qPrintable(log));
}

// Supplies main(), which creates the application object and runs the tests. The moc file included
// below is needed because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TstExportCommandLine)
#include "tst_exportcommandline.moc"
