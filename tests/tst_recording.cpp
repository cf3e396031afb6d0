// Which ports the main window listens on: at start-up, through the preferences
// and the Recording action. The ports are real pseudo-terminals that the port
// enumeration lists in place of the system's ports.
#include "checkboxcomport.h"
#include "diagnostics.h"
#include "dialogpreferences.h"
#include "listedports.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "modalanswerer.h"
#include "portreconnector.h"
#include "pseudoterminal.h"
#include "run.h"
#include "serialreader.h"
#include "telemetryline.h"
#include "testsupport.h"
#include "zelnorsettings.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Answers the preferences with exactly these ports ticked, then presses OK or
// Cancel; any other dialog (a port that failed to open) is closed.
ModalAnswerer::Answer answerPreferences(const QStringList &ticked, bool accept)
{
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<DialogPreferences *>(modal);
        if (!dialog) {
            ModalAnswerer::reject(modal);
            return;
        }
        for (CheckBoxComPort *box : TestSupport::portBoxes(*dialog))
            box->setChecked(ticked.contains(box->portName()));
        const char *button = accept ? "preferencesButtonOK" : "preferencesButtonCancel";
        dialog->findChild<QPushButton *>(QLatin1String(button))->click();
    };
}

} // namespace

class tst_Recording : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startListensOnStoredPresentPorts_data();
    void startListensOnStoredPresentPorts();
    void preferencesApplied_data();
    void preferencesApplied();
    void preferencesLeaveThePortsOfThisRun();
    void recordingWithoutLiveWindowDoesNothing();
    void recordingTwiceReopensThePort();
    void lostPortLeavesTheReaders();
    void lostPortIsOpenedAgainWhenBack_data();
    void lostPortIsOpenedAgainWhenBack();
    void retriesStop_data();
    void retriesStop();

private:
    // Ports named A and B are pseudo-terminals; L is a link to A, as a device
    // path names a port; X stands for a port that is gone.
    QString port(const QString &symbol) const;
    QStringList ports(const QStringList &symbols) const;
    // Replaces {A}, {B} and {X} by the ports' names.
    QString expand(QString text) const;
    QStringList expand(const QStringList &texts) const;

    // A main window that has run its start-up recording with these ports
    // stored and listed, and told to listen on those of this run.
    void startWindow(const QStringList &stored, const QStringList &listed,
                     const QStringList &thisRun = {});
    QStringList readerPorts() const;
    // Status-bar messages shown since the window was made, clearings left out.
    QStringList messages() const;

    // The device behind L goes, and B takes its place behind the link.
    void loseLinkedDevice();
    bool linkToB();

    std::unique_ptr<PseudoTerminal> terminalA;
    std::unique_ptr<PseudoTerminal> terminalB;
    QTemporaryDir linkFolder;
    QString linkPath;
    std::unique_ptr<ListedPorts> listedPorts;
    std::unique_ptr<ModalAnswerer> answerer;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QSignalSpy> statusMessages;
};

void tst_Recording::initTestCase()
{
    TestSupport::prepareApplication();
    // The debug lines are off unless asked for, as --verbose does.
    QLoggingCategory::setFilterRules(Diagnostics::verboseRules());
    QVERIFY(linkFolder.isValid());
    linkPath = linkFolder.filePath(QStringLiteral("zelnor"));
}

void tst_Recording::init()
{
    TestSupport::clearSettings();
    terminalA = std::make_unique<PseudoTerminal>();
    terminalB = std::make_unique<PseudoTerminal>();
    QVERIFY(terminalA->isValid() && terminalB->isValid());
    QFile::remove(linkPath);
    QVERIFY(QFile::link(terminalA->slavePath(), linkPath));
    listedPorts = std::make_unique<ListedPorts>();
    answerer = std::make_unique<ModalAnswerer>();
}

void tst_Recording::cleanup()
{
    statusMessages.reset();
    window.reset();
    TestSupport::processDeferredDeletes();
    QVERIFY(!answerer->gaveUp());
    answerer.reset();
    listedPorts.reset();
    terminalA.reset();
    terminalB.reset();
}

QString tst_Recording::port(const QString &symbol) const
{
    if (symbol == QLatin1String("A"))
        return terminalA->slavePath();
    if (symbol == QLatin1String("B"))
        return terminalB->slavePath();
    if (symbol == QLatin1String("L"))
        return linkPath;
    return QStringLiteral("/dev/zelnor-gone");
}

QStringList tst_Recording::ports(const QStringList &symbols) const
{
    QStringList names;
    for (const QString &symbol : symbols)
        names << port(symbol);
    return names;
}

QString tst_Recording::expand(QString text) const
{
    for (const QString &symbol : {"A", "B", "L", "X"})
        text.replace(QLatin1Char('{') + symbol + QLatin1Char('}'), port(symbol));
    return text;
}

QStringList tst_Recording::expand(const QStringList &texts) const
{
    QStringList expanded;
    for (const QString &text : texts)
        expanded << expand(text);
    return expanded;
}

void tst_Recording::startWindow(const QStringList &stored, const QStringList &listed,
                                const QStringList &thisRun)
{
    ZelnorSettings().setPorts(ports(stored));
    listedPorts->set(ports(listed));
    window = std::make_unique<MainWindow>();
    window->listenForThisRun(ports(thisRun));
    statusMessages = std::make_unique<QSignalSpy>(window->statusBar(), &QStatusBar::messageChanged);
    QTRY_VERIFY(!messages().isEmpty()
                && (messages().last().startsWith(QLatin1String("Start listening on port(s): "))
                    || messages().last() == QLatin1String("No port has been selected.")));
}

QStringList tst_Recording::readerPorts() const
{
    QStringList names;
    for (const SerialReader *reader : qAsConst(window->readers()))
        names << reader->portName();
    return names;
}

QStringList tst_Recording::messages() const
{
    QStringList shown;
    for (const QList<QVariant> &arguments : qAsConst(*statusMessages)) {
        const QString message = arguments.at(0).toString();
        if (!message.isEmpty())
            shown << message;
    }
    return shown;
}

void tst_Recording::startListensOnStoredPresentPorts_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("thisRun");
    QTest::addColumn<QStringList>("listening");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("failures");

    const QStringList none;
    QTest::newRow("one of two stored ports present")
        << QStringList{"A", "X"} << QStringList{"A", "B"} << none << QStringList{"A"}
        << "Start listening on port(s): {A}" << 0;
    QTest::newRow("two ports, in the system's order")
        << QStringList{"B", "A"} << QStringList{"A", "B"} << none << QStringList{"A", "B"}
        << "Start listening on port(s): {A},{B}" << 0;
    QTest::newRow("no port stored") << none << QStringList{"A", "B"} << none << none
                                    << "No port has been selected." << 0;
    QTest::newRow("stored port gone") << QStringList{"X"} << QStringList{"A"} << none << none
                                      << "No port has been selected." << 0;
    QTest::newRow("listed port fails to open") << QStringList{"X"} << QStringList{"A", "X"} << none
                                               << none << "No port has been selected." << 1;
    QTest::newRow("stored device path the system does not list")
        << QStringList{"X", "B"} << none << none << QStringList{"B"}
        << "Start listening on port(s): {B}" << 0;
    QTest::newRow("port of this run after the stored ones")
        << QStringList{"A"} << QStringList{"A"} << QStringList{"B"} << QStringList{"A", "B"}
        << "Start listening on port(s): {A},{B}" << 0;
    QTest::newRow("port of this run stored too")
        << QStringList{"A"} << QStringList{"A"} << QStringList{"A"} << QStringList{"A"}
        << "Start listening on port(s): {A}" << 0;
    QTest::newRow("port of this run gone by now")
        << none << QStringList{"A"} << QStringList{"X"} << none << "No port has been selected."
        << 0;
}

void tst_Recording::startListensOnStoredPresentPorts()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, thisRun);
    QFETCH(QStringList, listening);
    QFETCH(QString, message);
    QFETCH(int, failures);

    startWindow(stored, listed, thisRun);

    QCOMPARE(readerPorts(), ports(listening));
    for (const SerialReader *reader : qAsConst(window->readers()))
        QVERIFY(reader->isOpen());
    QCOMPARE(messages().first(), QStringLiteral("Start listening on ports..."));
    QCOMPARE(messages().last(), expand(message));
    QCOMPARE(answerer->dialogsSeen(), failures);
    // The ports of this run are not stored.
    QCOMPARE(ZelnorSettings().ports(), ports(stored));
}

void tst_Recording::preferencesApplied_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("listening");
    QTest::addColumn<QStringList>("shown");

    // A is listened to from the start; A and B are present.
    QTest::newRow("accepted unchanged") << QStringList{"A"} << true << QStringList{"A"}
                                        << QStringList{};
    QTest::newRow("port unticked") << QStringList{} << true << QStringList{}
                                   << QStringList{"Stop listening on port {A}."};
    QTest::newRow("port ticked") << QStringList{"A", "B"} << true << QStringList{"A", "B"}
                                 << QStringList{"Start listening on port {B}."};
    QTest::newRow("one port for the other")
        << QStringList{"B"} << true << QStringList{"B"}
        << QStringList{"Stop listening on port {A}.", "Start listening on port {B}."};
    QTest::newRow("cancelled") << QStringList{"B"} << false << QStringList{"A"} << QStringList{};
}

void tst_Recording::preferencesApplied()
{
    QFETCH(QStringList, ticked);
    QFETCH(bool, accept);
    QFETCH(QStringList, listening);
    QFETCH(QStringList, shown);

    startWindow({"A"}, {"A", "B"});
    QPointer<SerialReader> readerA = window->readers().value(0);
    QVERIFY(readerA);
    statusMessages->clear();
    for (const QString &name : ports(listening)) {
        if (name != readerA->portName())
            QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Listening on ") + name));
    }

    answerer = std::make_unique<ModalAnswerer>(answerPreferences(ports(ticked), accept));
    TestSupport::action(*window, "preferencesAct")->trigger();

    QCOMPARE(answerer->dialogsSeen(), 1);
    QCOMPARE(readerPorts(), ports(listening));
    for (const SerialReader *reader : qAsConst(window->readers()))
        QVERIFY(reader->isOpen());
    // A kept port keeps its reader; a dropped one's reader is gone.
    if (listening.contains("A"))
        QCOMPARE(window->readers().first(), readerA.data());
    else
        QVERIFY(readerA.isNull());
    QCOMPARE(messages(), expand(shown));
}

void tst_Recording::preferencesLeaveThePortsOfThisRun()
{
    startWindow({"A"}, {"A"}, {"B"});
    QPointer<SerialReader> readerB = window->readers().value(1);
    QCOMPARE(readerPorts(), ports({"A", "B"}));
    statusMessages->clear();

    answerer = std::make_unique<ModalAnswerer>(answerPreferences({}, true));
    TestSupport::action(*window, "preferencesAct")->trigger();

    QCOMPARE(answerer->dialogsSeen(), 1);
    QCOMPARE(readerPorts(), ports({"B"}));
    QCOMPARE(window->readers().first(), readerB.data());
    QVERIFY(readerB->isOpen());
    QCOMPARE(messages(), expand(QStringList{"Stop listening on port {A}."}));
    QVERIFY(ZelnorSettings().ports().isEmpty());
}

void tst_Recording::recordingWithoutLiveWindowDoesNothing()
{
    startWindow({"A"}, {"A"});
    SerialReader *reader = window->readers().value(0);

    // No window at all, then a window filled from a file.
    TestSupport::action(*window, "recordingAct")->trigger();
    window->createGraphWindow();
    TestSupport::action(*window, "recordingAct")->trigger();

    QCOMPARE(window->readers(), QList<SerialReader *> {reader});
    QVERIFY(reader->isOpen());
    QVERIFY(window->pausedPort().isEmpty());
}

void tst_Recording::recordingTwiceReopensThePort()
{
    startWindow({"A"}, {"A"});
    QPointer<SerialReader> first = window->readers().value(0);
    QVERIFY(terminalA->send(zelnor3Line(10)));
    QTRY_COMPARE(window->graphWindows().size(), 1);
    MdiGraphChild *live = window->graphWindows().first();
    QCOMPARE(live->run()->reader(), first.data());

    TestSupport::action(*window, "recordingAct")->trigger();
    QVERIFY(window->readers().isEmpty());
    QCOMPARE(window->pausedPort(), port("A"));
    QCOMPARE(live->run()->reader(), nullptr);
    QTRY_VERIFY(first.isNull());

    // Resuming reopens the paused port whatever window is active by then.
    window->createGraphWindow();
    TestSupport::action(*window, "recordingAct")->trigger();
    QCOMPARE(readerPorts(), QStringList{port("A")});
    QVERIFY(window->readers().first()->isOpen());
    QVERIFY(window->pausedPort().isEmpty());

    QVERIFY(terminalA->send(zelnor3Line(20)));
    QTRY_COMPARE(window->graphWindows().size(), 3);
    QCOMPARE(window->graphWindows().last()->run()->reader(), window->readers().first());
}

void tst_Recording::lostPortLeavesTheReaders()
{
    startWindow({"A", "B"}, {"A", "B"});
    QPointer<SerialReader> lost = window->readers().value(0);
    SerialReader *other = window->readers().value(1);

    terminalA->closeMaster();

    QTRY_VERIFY(lost.isNull());
    QCOMPARE(window->readers(), QList<SerialReader *> {other});
    QCOMPARE(messages().mid(messages().size() - 2),
             expand(QStringList{"Connection to port {A} lost.", "Waiting for port {A}..."}));
}

void tst_Recording::loseLinkedDevice()
{
    QCOMPARE(readerPorts(), QStringList{linkPath});
    terminalA->closeMaster();
    QTRY_VERIFY(window->readers().isEmpty());
    QCOMPARE(messages().last(), expand("Waiting for port {L}..."));
}

bool tst_Recording::linkToB()
{
    return QFile::remove(linkPath) && QFile::link(terminalB->slavePath(), linkPath);
}

void tst_Recording::lostPortIsOpenedAgainWhenBack_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("thisRun");

    QTest::newRow("stored port") << QStringList{"L"} << QStringList{};
    QTest::newRow("port of this run") << QStringList{} << QStringList{"L"};
}

void tst_Recording::lostPortIsOpenedAgainWhenBack()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, thisRun);
    startWindow(stored, {}, thisRun);
    QVERIFY(terminalA->send(zelnor3Line(10)));
    QTRY_COMPARE(window->graphWindows().size(), 1);
    loseLinkedDevice();

    QVERIFY(linkToB());
    QTRY_COMPARE(readerPorts(), QStringList{linkPath});
    QCOMPARE(messages().last(), expand("Port {L} reconnected."));
    // The tries while it was gone showed no warning box.
    QCOMPARE(answerer->dialogsSeen(), 0);

    // The device goes on with its run: so does the run's window.
    MdiGraphChild *run = window->graphWindows().first();
    QCOMPARE(run->run()->reader(), nullptr);
    QVERIFY(terminalB->send(zelnor3Line(12)));
    QTRY_COMPARE(run->run()->store().sampleCount(), 2);
    QCOMPARE(window->graphWindows().size(), 1);
    QCOMPARE(run->run()->reader(), window->readers().first());
    QCOMPARE(run->run()->portName(), linkPath);

    // A new run behind the port opens a window of its own.
    QVERIFY(terminalB->send(zelnor3Line(0)));
    QTRY_COMPARE(window->graphWindows().size(), 2);
    QCOMPARE(window->graphWindows().last()->run()->reader(), window->readers().first());
    QCOMPARE(run->run()->reader(), nullptr);
}

void tst_Recording::retriesStop_data()
{
    QTest::addColumn<bool>("byRecording");

    QTest::newRow("Recording pressed") << true;
    QTest::newRow("port unticked in the preferences") << false;
}

void tst_Recording::retriesStop()
{
    QFETCH(bool, byRecording);
    startWindow({"L"}, {});
    loseLinkedDevice();

    if (byRecording) {
        TestSupport::action(*window, "recordingAct")->trigger();
        QCOMPARE(window->pausedPort(), linkPath);
    } else {
        answerer = std::make_unique<ModalAnswerer>(answerPreferences({}, true));
        TestSupport::action(*window, "preferencesAct")->trigger();
    }
    QCOMPARE(messages().last(), expand("Stop waiting for port {L}."));

    // Back behind its link, the port stays closed over several tries.
    QVERIFY(linkToB());
    QTest::qWait(2 * PortReconnector::RetryIntervalMs + 500);
    QVERIFY(window->readers().isEmpty());

    if (byRecording) {
        // Resumed, it opens at once.
        TestSupport::action(*window, "recordingAct")->trigger();
        QCOMPARE(readerPorts(), QStringList{linkPath});
        QVERIFY(window->pausedPort().isEmpty());
    }
}

QTEST_MAIN(tst_Recording)
#include "tst_recording.moc"
