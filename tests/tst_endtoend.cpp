// The whole live path through real processes: zelnor-sim plays a charger on a
// pseudo-terminal, the program listens on it as its command line says, draws
// the run, alerts at its end and stops the device. Most cases run the main
// window in this process, so that the test can close the alert as a user
// would and look into the graph window; one starts the program itself. Where
// a device misbehaves beyond what the simulator plays, the test plays it on a
// pseudo-terminal of its own.
#include "alarmnotice.h"
#include "audiooutput.h"
#include "commandline.h"
#include "datafile.h"
#include "journalrecovery.h"
#include "listedports.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "modalanswerer.h"
#include "pseudoterminal.h"
#include "run.h"
#include "runjournal.h"
#include "serialreader.h"
#include "simulatorprocess.h"
#include "telemetryline.h"
#include "testsupport.h"
#include "zelnorsettings.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>
#include <signal.h>
#include <unistd.h>

namespace {

// A whole lithium charge in a second or two: a line every ten simulated
// seconds, 2000 times as fast as real time.
const QStringList quickCharge{"--run", "liion-charge", "--cells", "4", "--interval", "10",
                              "--speed", "2000"};

// A charge that takes minutes, to be interrupted: a line every ten simulated
// seconds, a hundred times as fast as real time.
const QStringList slowCharge{"--run", "liion-charge", "--cells", "4", "--interval", "10",
                             "--speed", "100"};

const QString clockSaid = QStringLiteral("received #TIME, clock set to ");

// The simulator's account after its port's path, the clocks it was set to
// left out; false when one of those clocks is not the time now.
bool eventsSaid(const QStringList &lines, QStringList *events)
{
    for (const QString &line : lines) {
        if (!line.startsWith(clockSaid)) {
            *events << line;
            continue;
        }
        const QDateTime clock = QDateTime::fromString(line.mid(clockSaid.size()),
                                                      QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!clock.isValid() || qAbs(clock.secsTo(QDateTime::currentDateTime())) > 3600)
            return false;
        *events << QStringLiteral("received #TIME");
    }
    return true;
}

QByteArrayList loggedLines(const QString &logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return log.readAll().split('\n');
}

// Where the window's records differ from the lines that the simulator logged
// as sent whole; empty when the records are those lines, in order, from the
// first one the window holds on, to the end of the log unless the program
// was ended first. Lines sent while the port was still being opened may be
// missing before that.
enum class LogEnd { Stored, NotReached };
QString storedMismatch(const RecordList &records, const QByteArrayList &logged,
                       LogEnd end = LogEnd::Stored)
{
    if (records.isEmpty())
        return QStringLiteral("no records");
    const QByteArray first = records.first().toFileLine().toLatin1();
    int line = logged.indexOf(first);
    if (line < 0)
        return QStringLiteral("first record never sent: ") + QString::fromLatin1(first);
    for (int index = 0; index < records.size(); ++index, ++line) {
        // The cell resistances that followed a record were applied to it.
        Zelnor3Data expected;
        if (!expected.parse(QString::fromLatin1(logged.value(line))))
            return QStringLiteral("record %1 has no line sent whole").arg(index);
        while (logged.value(line + 1).startsWith('!'))
            expected.parseResistances(QString::fromLatin1(logged.at(++line)));
        const Zelnor3Data &stored = records.at(index);
        if (stored.toFileLine() != expected.toFileLine())
            return QStringLiteral("record %1 is %2, sent %3")
                .arg(index)
                .arg(stored.toFileLine(), expected.toFileLine());
        for (int cell = 0; cell < Zelnor3Data::MaxCells; ++cell) {
            if (stored.cells[cell].resistance != expected.cells[cell].resistance)
                return QStringLiteral("record %1, cell %2: resistance %3, sent %4")
                    .arg(index)
                    .arg(cell)
                    .arg(stored.cells[cell].resistance)
                    .arg(expected.cells[cell].resistance);
        }
    }
    for (; end == LogEnd::Stored && line < logged.size(); ++line) {
        if (logged.at(line).startsWith('#'))
            return QStringLiteral("not stored: ") + QString::fromLatin1(logged.at(line));
    }
    return QString();
}

// The resident memory of this process in bytes; 0 when the system does not tell.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

QVector<int> recordTimes(const RecordList &records)
{
    QVector<int> times;
    for (const Zelnor3Data &record : records)
        times << record.time;
    return times;
}

} // namespace

class tst_EndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runCompletesAndStopsTheDevice_data();
    void runCompletesAndStopsTheDevice();
    void noisyLineKeepsEveryWholeLine_data();
    void noisyLineKeepsEveryWholeLine();
    void alarmNoticeStopsTheDevice_data();
    void alarmNoticeStopsTheDevice();
    void programListensOnThePortOfItsCommandLine();
    void programRefusesAPortThatIsNotThere();
    void debugLinesOnlyWhenAskedFor_data();
    void debugLinesOnlyWhenAskedFor();
    void killedProgramLeavesItsRunForTheNextStart();
    void lostPortIsListenedToAgainWhenItComesBack();
    void repeatedTimeZeroStaysInOneWindow();
    void floodOfTimeZeroLinesStaysInOneWindow();
    void outagesLeaveTheRunInOneWindow();

private:
    // The simulator with these arguments, logging what it sent.
    void startSimulator(const QStringList &arguments, const QString &log);
    void startSimulator(const QStringList &arguments) { startSimulator(arguments, logPath); }
    // A main window told by its command line to listen on the port at `path`,
    // as main() tells it.
    void startWindow(const QString &path);
    // The program as a process with these arguments: its settings in the
    // folder configFolder() and its journals where this process looks for
    // journals, under these logging rules (none when empty; by default its
    // debug lines on standard error).
    void startProgram(QProcess *program, const QStringList &arguments,
                      const QString &loggingRules = QStringLiteral("zelnorgraph.*.debug=true"));
    QString configFolder() const { return dir.filePath(QStringLiteral("config")); }
    // Answers the end-of-process alert with Close, noting its text.
    std::unique_ptr<ModalAnswerer> closeAlerts();

    QTemporaryDir dir;
    QString logPath;
    QString linkPath;
    std::unique_ptr<SimulatorProcess> sim;
    std::unique_ptr<ListedPorts> listedPorts;
    std::unique_ptr<MainWindow> window;
    QStringList alerts;
};

void tst_EndToEnd::initTestCase()
{
    TestSupport::prepareApplication();
    QVERIFY(dir.isValid());
    logPath = dir.filePath(QStringLiteral("sent.log"));
    linkPath = dir.filePath(QStringLiteral("zelnor"));
}

void tst_EndToEnd::init()
{
    TestSupport::clearSettings();
    TestSupport::removeJournals();
    // No system port, and no sound.
    listedPorts = std::make_unique<ListedPorts>();
    AudioOutput::setAvailabilityCheck([] { return false; });
    alerts.clear();
}

void tst_EndToEnd::cleanup()
{
    window.reset();
    TestSupport::processDeferredDeletes();
    sim.reset();
    listedPorts.reset();
    AudioOutput::setAvailabilityCheck({});
}

void tst_EndToEnd::startSimulator(const QStringList &arguments, const QString &log)
{
    sim = std::make_unique<SimulatorProcess>(
        QStringLiteral(ZELNOR_SIM_PROGRAM),
        QStringList(arguments) << "--log" << log << "--link" << linkPath);
    QVERIFY(sim->waitForPath());
}

void tst_EndToEnd::startWindow(const QString &path)
{
    const CommandLineOptions options =
        CommandLine::parse({QStringLiteral("zelnorgraph"), QStringLiteral("--port"), path});
    QCOMPARE(options.action, CommandLineOptions::Run);
    window = std::make_unique<MainWindow>();
    window->listenForThisRun(options.ports);
    window->show();
    QTRY_COMPARE(window->readers().size(), 1);
    QCOMPARE(window->readers().first()->portName(), path);
}

void tst_EndToEnd::startProgram(QProcess *program, const QStringList &arguments,
                                const QString &loggingRules)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());
    // The journal that an ended run leaves goes where the next test clears.
    environment.insert(QStringLiteral("XDG_DATA_HOME"),
                       QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (!loggingRules.isEmpty())
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
    program->setProcessEnvironment(environment);
    program->start(QStringLiteral(ZELNOR_PROGRAM), arguments);
}

std::unique_ptr<ModalAnswerer> tst_EndToEnd::closeAlerts()
{
    return std::make_unique<ModalAnswerer>(
        ModalAnswerer::onceForEachDialog([this](QDialog *dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                alerts << box->text();
                box->button(QMessageBox::Close)->click();
            }
        }));
}

void tst_EndToEnd::runCompletesAndStopsTheDevice_data()
{
    QTest::addColumn<bool>("byLink");
    QTest::addColumn<bool>("sendTime");
    QTest::addColumn<QStringList>("events");

    // The clock is set when the run starts and once more when it has ended.
    QTest::newRow("pseudo-terminal")
        << false << false << QStringList{"run completed", "received #STOP while idle"};
    QTest::newRow("link, clock set")
        << true << true
        << QStringList{"received #TIME", "run completed", "received #TIME",
                       "received #STOP while idle"};
}

void tst_EndToEnd::runCompletesAndStopsTheDevice()
{
    QFETCH(bool, byLink);
    QFETCH(bool, sendTime);
    QFETCH(QStringList, events);
    ZelnorSettings().setSendTime(sendTime);
    const std::unique_ptr<ModalAnswerer> answerer = closeAlerts();

    startSimulator(quickCharge);
    startWindow(byLink ? linkPath : sim->path());

    QVERIFY(sim->waitForOutput(QStringLiteral("run completed\n")));
    QTRY_COMPARE_WITH_TIMEOUT(alerts, QStringList{"Process completed."},
                              SimulatorProcess::TimeoutMs);
    QVERIFY(sim->waitForOutput(QStringLiteral("received #STOP while idle\n")));
    QVERIFY(!answerer->gaveUp());

    QCOMPARE(window->graphWindows().size(), 1);
    const MdiGraphChild *graph = window->graphWindows().first();
    QVERIFY(graph->run()->hasLiveData());
    QVERIFY(graph->run()->store().records().size() > 100);
    QCOMPARE(graph->run()->store().records().last().flag3, 'E');
    const QString mismatch = storedMismatch(graph->run()->store().records(), loggedLines(logPath));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    QStringList said;
    QVERIFY2(eventsSaid(sim->outputLines(), &said), qPrintable(sim->output()));
    QCOMPARE(said, events);
}

void tst_EndToEnd::noisyLineKeepsEveryWholeLine_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("seed");

    QTest::newRow("a tenth of the lines") << "0.1" << "1";
    QTest::newRow("a third of the lines") << "0.33" << "7";
}

void tst_EndToEnd::noisyLineKeepsEveryWholeLine()
{
    QFETCH(QString, rate);
    QFETCH(QString, seed);
    const std::unique_ptr<ModalAnswerer> answerer = closeAlerts();

    startSimulator(QStringList(quickCharge) << "--noise" << rate << "--seed" << seed);
    startWindow(sim->path());
    QVERIFY(sim->waitForOutput(QStringLiteral("run completed\n")));

    // The last line of the run may have been torn: then no alert comes, but
    // every line sent whole still reaches the window.
    const QByteArrayList logged = loggedLines(logPath);
    QByteArray lastSent;
    for (const QByteArray &line : logged) {
        if (line.startsWith('#'))
            lastSent = line;
    }
    const auto lastStored = [this] {
        const QList<MdiGraphChild *> graphs = window->graphWindows();
        if (graphs.isEmpty() || graphs.last()->run()->store().records().isEmpty())
            return QString();
        return graphs.last()->run()->store().records().last().toFileLine();
    };
    QTRY_COMPARE_WITH_TIMEOUT(lastStored(), QString::fromLatin1(lastSent),
                              SimulatorProcess::TimeoutMs);
    QCOMPARE(window->graphWindows().size(), 1);
    const QString mismatch =
        storedMismatch(window->graphWindows().first()->run()->store().records(), logged);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY(!answerer->gaveUp());
    QVERIFY(alerts.size() <= 1);
}

void tst_EndToEnd::alarmNoticeStopsTheDevice_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("alarm");

    QTest::newRow("a cell drifts away") << "spread" << "cell spread ";
    QTest::newRow("the pack heats up") << "hot" << "temperature ";
}

void tst_EndToEnd::alarmNoticeStopsTheDevice()
{
    QFETCH(QString, fault);
    QFETCH(QString, alarm);
    const TestSupport::WarningRecorder warnings;
    const std::unique_ptr<ModalAnswerer> answerer = closeAlerts();

    // A line every ten simulated seconds, twenty lines a second: the charge
    // lasts long after the alarm.
    startSimulator({"--run", "liion-charge", "--cells", "4", "--interval", "10", "--speed", "200",
                    "--fault", fault});
    startWindow(sim->path());
    const auto openNotices = [this] {
        QList<AlarmNotice *> open;
        for (AlarmNotice *notice : window->findChildren<AlarmNotice *>()) {
            if (notice->isVisible())
                open << notice;
        }
        return open;
    };
    QTRY_COMPARE_WITH_TIMEOUT(openNotices().size(), 1, SimulatorProcess::TimeoutMs);
    const QPointer<AlarmNotice> notice = openNotices().first();
    const MdiGraphChild *graph = window->graphWindows().first();
    QCOMPARE(notice->run(), graph->run());

    // The records keep coming while the notice is open.
    const int atAlarm = graph->run()->store().sampleCount();
    QTRY_VERIFY_WITH_TIMEOUT(graph->run()->store().sampleCount() >= atAlarm + 20,
                             SimulatorProcess::TimeoutMs);
    QVERIFY(notice->isVisible());
    QVERIFY(!sim->output().contains(QLatin1String("run completed")));

    notice->findChild<QPushButton *>(QStringLiteral("alarmNoticeStop"))->click();
    QVERIFY(sim->waitForOutput(QStringLiteral("received #STOP\n")));
    // The device reports the abort; its alert comes while the notice stays open.
    QTRY_COMPARE_WITH_TIMEOUT(alerts, QStringList{"Process aborted by user."},
                              SimulatorProcess::TimeoutMs);
    QVERIFY(!answerer->gaveUp());
    QVERIFY(notice && notice->isVisible());

    // Raised once, for the fault played.
    QStringList alarms;
    for (const QString &line : warnings.warnings()) {
        if (line.startsWith(QLatin1String("Alarm on port ")))
            alarms << line;
    }
    QCOMPARE(alarms.size(), 1);
    const QString expected = QStringLiteral("Alarm on port %1: ").arg(sim->path()) + alarm;
    QVERIFY2(alarms.first().startsWith(expected), qPrintable(alarms.first()));
    QVERIFY(graph->windowTitle().startsWith(QChar(0x26A0)));
}

void tst_EndToEnd::programListensOnThePortOfItsCommandLine()
{
    startSimulator({"--speed", "50"});
    QSettings settings(configFolder() + QLatin1String("/Dunmar/ZelnorGraph.ini"),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("sendTime"), true);
    settings.sync();

    QProcess program;
    startProgram(&program, {QStringLiteral("--port"), linkPath});

    // The clock goes out once the first line has opened a graph window.
    QVERIFY(sim->waitForOutput(clockSaid));
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QVERIFY(program.waitForFinished(SimulatorProcess::TimeoutMs));
    QVERIFY(QString::fromLocal8Bit(program.readAllStandardError())
                .contains(QLatin1String("Port opened: ") + linkPath));
    QCOMPARE(sim->process.state(), QProcess::Running);
}

void tst_EndToEnd::programRefusesAPortThatIsNotThere()
{
    const QString gone = dir.filePath(QStringLiteral("rfcomm0"));
    QProcess program;
    startProgram(&program, {QStringLiteral("--port"), gone});

    QVERIFY(program.waitForFinished(SimulatorProcess::TimeoutMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QVERIFY(QString::fromLocal8Bit(program.readAllStandardError())
                .contains(QStringLiteral("There is no serial port \"%1\".").arg(gone)));
}

void tst_EndToEnd::debugLinesOnlyWhenAskedFor_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("loggingRules");
    QTest::addColumn<bool>("debugLines");

    QTest::newRow("quiet by default") << QStringList() << QString() << false;
    QTest::newRow("--verbose") << QStringList{"--verbose"} << QString() << true;
    QTest::newRow("QT_LOGGING_RULES") << QStringList() << "zelnorgraph.*.debug=true" << true;
    QTest::newRow("QT_LOGGING_RULES for one area")
            << QStringList() << "zelnorgraph.serial.debug=true" << true;
    QTest::newRow("QT_LOGGING_RULES over --verbose")
            << QStringList{"--verbose"} << "zelnorgraph.*.debug=false" << false;
}

// The program reads a file and opens a port at its start, and says so only
// when asked to.
void tst_EndToEnd::debugLinesOnlyWhenAskedFor()
{
    QFETCH(QStringList, options);
    QFETCH(QString, loggingRules);
    QFETCH(bool, debugLines);

    startSimulator({"--speed", "50"});
    QSettings settings(configFolder() + QLatin1String("/Dunmar/ZelnorGraph.ini"),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("sendTime"), true);
    settings.sync();
    const QString file = QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_charge.zcv");

    QProcess program;
    startProgram(&program, options + QStringList{"--port", linkPath, file}, loggingRules);
    // The clock goes out once the port is open and the first line has made a window.
    QVERIFY(sim->waitForOutput(clockSaid));
    program.terminate();
    QVERIFY(program.waitForFinished(SimulatorProcess::TimeoutMs));

    const QString log = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(log.contains(QLatin1String("zelnorgraph.serial: Port opened: ") + linkPath),
             debugLines);
    if (loggingRules.contains(QLatin1String("serial")))
        QVERIFY2(!log.contains(QLatin1String("zelnorgraph.files:")), qPrintable(log));
    else
        QCOMPARE(log.contains(QLatin1String("zelnorgraph.files: Read ")), debugLines);
    if (!debugLines)
        QVERIFY2(!log.contains(QLatin1String("zelnorgraph.")), qPrintable(log));
}

void tst_EndToEnd::killedProgramLeavesItsRunForTheNextStart()
{
    startSimulator(slowCharge);

    // The program keeps its journal where this process looks for journals.
    QProcess program;
    startProgram(&program, {QStringLiteral("--port"), linkPath});

    const QString folder = RunJournal::defaultFolder();
    const auto journalRecords = [&folder] {
        const QStringList journals = QDir(folder).entryList({"*.zcv"}, QDir::Files);
        if (journals.size() != 1)
            return 0;
        QFile journal(QDir(folder).filePath(journals.first()));
        if (!journal.open(QIODevice::ReadOnly))
            return 0;
        int records = 0;
        for (const QByteArray &line : journal.readAll().split('\n')) {
            if (line.startsWith('#'))
                ++records;
        }
        return records;
    };
    QTRY_VERIFY_WITH_TIMEOUT(journalRecords() >= 20, SimulatorProcess::TimeoutMs);
    // An instance that starts while the program runs leaves its journal alone.
    QVERIFY(RunJournal::takeLeftJournals(folder).empty());

    // Mid-run, while the simulator goes on sending.
    const int written = journalRecords();
    QCOMPARE(::kill(pid_t(program.processId()), SIGKILL), 0);
    QVERIFY(program.waitForFinished(SimulatorProcess::TimeoutMs));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    sim.reset();

    QStringList offered;
    const ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&offered](QDialog *dialog) {
        if (auto *recovery = qobject_cast<JournalRecovery *>(dialog)) {
            const QTreeWidget *list = TestSupport::journalList(*recovery);
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                const QTreeWidgetItem *item = list->topLevelItem(row);
                offered << item->text(0) << item->text(2);
            }
            TestSupport::recoveryButton(*recovery, "recoverButton")->click();
        }
    }));
    window = std::make_unique<MainWindow>();
    window->show();
    window->offerRecovery();
    QVERIFY(!answerer.gaveUp());

    QCOMPARE(window->graphWindows().size(), 1);
    const MdiGraphChild *recovered = window->graphWindows().first();
    const RecordList &records = recovered->run()->store().records();
    QCOMPARE(offered, QStringList({linkPath, QString::number(records.size())}));
    QVERIFY2(records.size() >= written, qPrintable(QString::number(records.size())));
    QVERIFY(recovered->run()->holdsUnsavedRecords());
    QVERIFY(recovered->windowTitle().startsWith("Recovered " + linkPath + ' '));
    const QString mismatch = storedMismatch(records, loggedLines(logPath), LogEnd::NotReached);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_EndToEnd::lostPortIsListenedToAgainWhenItComesBack()
{
    // A port that does not open while it is tried shows no warning box.
    const ModalAnswerer answerer;
    startSimulator(slowCharge);
    startWindow(linkPath);
    QSignalSpy messages(window->statusBar(), &QStatusBar::messageChanged);
    QTRY_VERIFY_WITH_TIMEOUT(window->graphWindows().size() == 1
                                 && window->graphWindows().first()->run()->store().sampleCount()
                                     >= 3,
                             SimulatorProcess::TimeoutMs);

    // The device vanishes, its link left pointing nowhere.
    sim.reset();
    QTRY_VERIFY_WITH_TIMEOUT(window->readers().isEmpty(), SimulatorProcess::TimeoutMs);
    QTRY_COMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Waiting for port %1...").arg(linkPath));
    const MdiGraphChild *before = window->graphWindows().first();
    QCOMPARE(before->run()->reader(), nullptr);

    // Another device behind the same link, charging another pack: its run
    // opens a new window.
    const QString secondLog = dir.filePath(QStringLiteral("second.log"));
    startSimulator({"--run", "liion-charge", "--cells", "3", "--interval", "10", "--speed", "100"},
                   secondLog);
    QTRY_VERIFY_WITH_TIMEOUT(window->readers().size() == 1, SimulatorProcess::TimeoutMs);
    QCOMPARE(window->readers().first()->portName(), linkPath);
    QTRY_VERIFY_WITH_TIMEOUT(window->graphWindows().size() == 2
                                 && window->graphWindows().last()->run()->store().sampleCount()
                                     >= 3,
                             SimulatorProcess::TimeoutMs);

    QStringList shown;
    for (const QList<QVariant> &arguments : qAsConst(messages))
        shown << arguments.at(0).toString();
    QVERIFY(shown.contains(QStringLiteral("Port %1 reconnected.").arg(linkPath)));
    QCOMPARE(window->graphWindows().size(), 2);
    QCOMPARE(window->graphWindows().first(), before);
    QCOMPARE(window->graphWindows().last()->run()->reader(), window->readers().first());
    const QString mismatch = storedMismatch(window->graphWindows().last()->run()->store().records(),
                                            loggedLines(secondLog), LogEnd::NotReached);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(answerer.dialogsSeen(), 0);
}

void tst_EndToEnd::repeatedTimeZeroStaysInOneWindow()
{
    // Five lines a simulated second: the run's first second reports time 0
    // five times. Slowed down to a line every 0.8 s, so that the port is
    // listened to before that second has passed.
    startSimulator({"--run", "liion-charge", "--cells", "4", "--interval", "0.2", "--speed",
                    "0.25"});
    startWindow(sim->path());
    const auto latestTime = [this] {
        const QList<MdiGraphChild *> graphs = window->graphWindows();
        return graphs.isEmpty() || graphs.last()->run()->store().records().isEmpty()
            ? -1
            : graphs.last()->run()->store().records().last().time;
    };
    QTRY_VERIFY_WITH_TIMEOUT(latestTime() >= 1, SimulatorProcess::TimeoutMs);

    const QByteArrayList logged = loggedLines(logPath);
    int timeZeroLines = 0;
    for (const QByteArray &line : logged) {
        Zelnor3Data record;
        if (record.parse(QString::fromLatin1(line)) && record.time == 0)
            ++timeZeroLines;
    }
    QVERIFY2(timeZeroLines >= 2, qPrintable(QString::number(timeZeroLines)));
    QCOMPARE(window->graphWindows().size(), 1);
    const MdiGraphChild *graph = window->graphWindows().first();
    QCOMPARE(graph->run()->reader(), window->readers().first());
    const QString mismatch =
        storedMismatch(graph->run()->store().records(), logged, LogEnd::NotReached);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(graph->run()->store().records().first().time, 0);
    QCOMPARE(TestSupport::journalPaths().size(), 1);
}

void tst_EndToEnd::floodOfTimeZeroLinesStaysInOneWindow()
{
    constexpr int lineCount = 1200;
    PseudoTerminal device;
    QVERIFY(device.isValid());
    startWindow(device.slavePath());
    const auto storedCount = [this] {
        const QList<MdiGraphChild *> graphs = window->graphWindows();
        return graphs.isEmpty() ? 0 : graphs.last()->run()->store().sampleCount();
    };
    QVERIFY(device.send(zelnor3Line(0)));
    QTRY_COMPARE(storedCount(), 1);
    const qint64 residentBefore = residentBytes();

    // A device stuck at time 0 sends its lines as fast as the line takes them.
    QByteArray flood;
    for (int i = 1; i < lineCount; ++i)
        flood += zelnor3Line(0);
    QVERIFY(device.send(flood));
    QTRY_COMPARE_WITH_TIMEOUT(storedCount(), lineCount, SimulatorProcess::TimeoutMs);

    QCOMPARE(window->graphWindows().size(), 1);
    QCOMPARE(window->graphWindows().first()->run()->reader(), window->readers().first());
    QCOMPARE(TestSupport::journalPaths().size(), 1);
    // A window of its own for each line took 70 kB a line, 80 MB in all.
    const qint64 grown = residentBytes() - residentBefore;
    QVERIFY2(grown < 20 * 1024 * 1024, qPrintable(QString::number(grown)));
}

void tst_EndToEnd::outagesLeaveTheRunInOneWindow()
{
    // A port that does not open while it is tried shows no warning box.
    const ModalAnswerer answerer;
    auto device = std::make_unique<PseudoTerminal>();
    QVERIFY(device->isValid());
    QFile::remove(linkPath);
    QVERIFY(QFile::link(device->slavePath(), linkPath));
    startWindow(linkPath);
    const auto stored = [this] {
        const QList<MdiGraphChild *> graphs = window->graphWindows();
        return graphs.isEmpty() ? QVector<int>()
                                : recordTimes(graphs.last()->run()->store().records());
    };

    // A charge that loses its cable three times; the device goes on with the
    // run while the cable is out, and what it sends then is lost.
    QVector<int> sent;
    int time = 10;
    for (int outage = 0; outage <= 3; ++outage) {
        if (outage > 0) {
            device->closeMaster();
            QTRY_VERIFY_WITH_TIMEOUT(window->readers().isEmpty(), SimulatorProcess::TimeoutMs);
            time += 5;
            device = std::make_unique<PseudoTerminal>();
            QVERIFY(device->isValid());
            QVERIFY(QFile::remove(linkPath) && QFile::link(device->slavePath(), linkPath));
            QTRY_VERIFY_WITH_TIMEOUT(window->readers().size() == 1, SimulatorProcess::TimeoutMs);
        }
        for (int line = 0; line < 12; ++line, ++time) {
            QVERIFY(device->send(zelnor3Line(time)));
            sent << time;
        }
        QTRY_COMPARE_WITH_TIMEOUT(stored(), sent, SimulatorProcess::TimeoutMs);
    }

    QCOMPARE(window->graphWindows().size(), 1);
    const MdiGraphChild *graph = window->graphWindows().first();
    QCOMPARE(graph->run()->reader(), window->readers().first());
    QCOMPARE(graph->run()->portName(), linkPath);
    QCOMPARE(TestSupport::journalPaths().size(), 1);
    DataFile journal(TestSupport::journalPaths().first());
    QVERIFY(journal.read());
    QCOMPARE(recordTimes(journal.records()), sent);
    QCOMPARE(answerer.dialogsSeen(), 0);
}

QTEST_MAIN(tst_EndToEnd)
#include "tst_endtoend.moc"
