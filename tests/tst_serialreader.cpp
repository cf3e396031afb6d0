// The serial reader over a real pseudo-terminal: the test plays the device on
// the master side while the reader listens on the slave path like on a port.
#include "datafile.h"
#include "diagnostics.h"
#include "listedports.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "modalanswerer.h"
#include "portenumeration.h"
#include "pseudoterminal.h"
#include "run.h"
#include "runjournal.h"
#include "serialreader.h"
#include "telemetryline.h"
#include "testsupport.h"
#include "zelnorsettings.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A short line the reader hands to control_data; once it arrives, every byte
// sent before it has been handled.
const QByteArray syncLine = "#SYNC\n";
const QString syncText = QStringLiteral("#SYNC");

// The same line stretched to `length` bytes before its line feed by leading
// zeros in the time field, which still decodes to `time`.
QByteArray zelnor3LineOfLength(int length, int time)
{
    QByteArray line = zelnor3Line(time);
    const int lineEnd = line.size() - 1;
    return line.insert(line.indexOf(',') + 1, QByteArray(length - lineEnd, '0'));
}

const QByteArray balvexLine =
    "# 0406C4200,1,4205,0,4198,3,4201,:,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0\n";
const QByteArray resistanceLine = "!35,35,35,35,0,0,0,0,0,0,0,0,0,0,0,0\n";

// `line` with `count` bytes at `position` replaced by `text`.
QByteArray spliced(QByteArray line, int position, int count, const QByteArray &text)
{
    return line.replace(position, count, text);
}

// A telemetry line at `time` with the temperature (tenths of a degree) and
// the charge counter (mAh) given, and its first cell at `firstCell` mV.
QByteArray chargeLine(int time, int temperature, int energy, int firstCell, char flag3 = '_')
{
    QList<QByteArray> fields = zelnor3Line(time, flag3).trimmed().split(',');
    fields[4] = QByteArray::number(temperature);
    fields[5] = QByteArray::number(energy);
    fields[7] = QByteArray::number(firstCell);
    return fields.join(',') + '\n';
}

// Notes what each end-of-process message showed, the text and the line
// under it, and closes it.
struct EndMessages
{
    EndMessages()
        : answerer([this](QWidget *modal) {
              if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                  texts << box->text();
                  notes << box->informativeText();
              }
              ModalAnswerer::reject(modal);
          })
    {
    }

    QStringList texts;
    QStringList notes;
    ModalAnswerer answerer;
};

QVector<int> recordTimes(const MdiGraphChild *graph)
{
    QVector<int> times;
    for (const Zelnor3Data &record : graph->run()->store().records())
        times << record.time;
    return times;
}

// True for exactly one set-time command: "#TIME!", a valid "ss:mm:HH:dd:MM:yy"
// clock, carriage return and line feed.
bool isClockCommand(const QByteArray &bytes)
{
    static const QRegularExpression command(QStringLiteral("^#TIME!(\\d\\d(:\\d\\d){5})\r\n$"));
    const QRegularExpressionMatch match = command.match(QString::fromLatin1(bytes));
    return match.hasMatch()
           && QDateTime::fromString(match.captured(1), QStringLiteral("ss:mm:HH:dd:MM:yy")).isValid();
}

} // namespace

class tst_SerialReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void framing_data();
    void framing();
    void rawCellCountStartsTheLine();
    void overLongLine_data();
    void overLongLine();

    void firstLineOpensWindow_data();
    void firstLineOpensWindow();
    void clockAtStartOncePerPort();
    void clockAtEndOnlyAtFirstEnd();

    void silenceOpensNewWindow_data();
    void silenceOpensNewWindow();
    void timeZeroLines_data();
    void timeZeroLines();
    void openingRecordIsNotJudged_data();
    void openingRecordIsNotJudged();
    void balancerStaysInOneWindow();
    void runChange_data();
    void runChange();
    void rejectedLineLeavesRunIntact_data();
    void rejectedLineLeavesRunIntact();
    void endStatus_data();
    void endStatus();
    void endStatusWithoutRunOpensNothing_data();
    void endStatusWithoutRunOpensNothing();
    void lineSoonAfterEndStatusReachesFinishedRun();
    void endDelay();
    void endMessageNamesTheRunThatEnded();
    void endMessageOfARunClosedMeanwhile();
    void repeatedEndStatusDoesNotPostponeTheEnd();
    void newRunCancelsPendingEnd();
    void oneEndPerRun();

    void newRunClosesEndMessageAfterItsLine();

    void resistanceLineWithoutWindowChangesNothing();
    void resistanceLineUpdatesLastRecord();
    void journalHoldsWhatTheWindowStores_data();
    void journalHoldsWhatTheWindowStores();
    void closedWindowReceivesNothing();

    void stopKeepsWindowWithData();
    void lostPortStopsReader();
    void lineAfterLossContinuesRun_data();
    void lineAfterLossContinuesRun();
    void endStatusAfterLossEndsTheRun();
    void runThatLeftItsWindowIsNotContinued_data();
    void runThatLeftItsWindowIsNotContinued();
    void mainWindowDeletedWhileRecording();
    void tickTimerRunsWhileOpen();
    void portSettings();
    void startFailsOnMissingPort();
    void mainWindowTellsOfPortThatFailsToOpen();

    void write_data();
    void write();
    void offeredPorts_data();
    void offeredPorts();
    void systemPortsOfferedByTheReadersRule();

private:
    // Sends the bytes as the device would and returns once the reader has
    // handled them all; the short lines it emitted on the way go to shortLines.
    bool deliver(const QByteArray &bytes, QStringList *shortLines = nullptr);
    MdiGraphChild *graphWindow(int index) const { return window->graphWindows().value(index); }
    int windowCount() const { return window->graphWindows().size(); }
    // Drives the reader's one-second tick slot as its timer would.
    bool tick(int count);
    // The codes of the main window's endProcess() calls, and how often its
    // endProcessMessage() ran.
    QList<int> endCodes() const;
    int closedAlerts() const { return closedMessages->size(); }
    // Puts a new reader on a link to the terminal, as a device path names a
    // port, so that another terminal can take the port's place.
    bool listenThroughLink();
    // The device goes and comes back behind the same port: the reader loses
    // it and is let go, and a new reader listens on a new terminal. `outage`
    // runs while the port is gone.
    bool loseAndReturn(const std::function<void()> &outage = {});

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<PseudoTerminal> terminal;
    QTemporaryDir linkFolder;
    SerialReader *reader = nullptr; // child of the window
    std::unique_ptr<QSignalSpy> controlLines;
    std::unique_ptr<QSignalSpy> endedProcesses;
    std::unique_ptr<QSignalSpy> closedMessages;
    // A finished run's alert is modal; it may open in any later wait.
    std::unique_ptr<ModalAnswerer> closesEndMessages;
};

void tst_SerialReader::initTestCase()
{
    TestSupport::prepareApplication();
    // The debug lines are off unless asked for, as --verbose does.
    QLoggingCategory::setFilterRules(Diagnostics::verboseRules());
    QVERIFY(linkFolder.isValid());
}

void tst_SerialReader::init()
{
    TestSupport::clearSettings();
    TestSupport::removeJournals();
    closesEndMessages = std::make_unique<ModalAnswerer>();
    window = std::make_unique<MainWindow>();
    // The window's own start-up recording finds no stored port.
    QTRY_COMPARE(window->statusBar()->currentMessage(), QStringLiteral("No port has been selected."));
    endedProcesses = std::make_unique<QSignalSpy>(window.get(), &MainWindow::processEnded);
    closedMessages =
        std::make_unique<QSignalSpy>(window.get(), &MainWindow::endProcessMessageClosed);
    terminal = std::make_unique<PseudoTerminal>();
    QVERIFY(terminal->isValid());
    reader = new SerialReader(window.get(), terminal->slavePath(), window.get());
    controlLines = std::make_unique<QSignalSpy>(reader, &SerialReader::control_data);
    QVERIFY(reader->start());
}

void tst_SerialReader::cleanup()
{
    controlLines.reset();
    endedProcesses.reset();
    closedMessages.reset();
    window.reset();
    terminal.reset();
    reader = nullptr;
    closesEndMessages.reset();
}

bool tst_SerialReader::deliver(const QByteArray &bytes, QStringList *shortLines)
{
    controlLines->clear();
    if (!terminal->send(bytes + syncLine))
        return false;
    const bool synced = QTest::qWaitFor([this] {
        return !controlLines->isEmpty() && controlLines->last().at(0).toString() == syncText;
    });
    // Let the calls that the reader queued while handling the bytes run.
    QCoreApplication::sendPostedEvents();
    if (shortLines) {
        shortLines->clear();
        for (int i = 0; i < controlLines->size() - 1; ++i)
            *shortLines << controlLines->at(i).at(0).toString();
    }
    return synced;
}

bool tst_SerialReader::listenThroughLink()
{
    const QString linkPath = linkFolder.filePath(QStringLiteral("zelnor"));
    QFile::remove(linkPath);
    if (!QFile::link(terminal->slavePath(), linkPath))
        return false;
    controlLines.reset();
    delete reader;
    reader = new SerialReader(window.get(), linkPath, window.get());
    controlLines = std::make_unique<QSignalSpy>(reader, &SerialReader::control_data);
    return reader->start().ok();
}

bool tst_SerialReader::loseAndReturn(const std::function<void()> &outage)
{
    const QString linkPath = reader->portName();
    QSignalSpy lost(reader, &SerialReader::portLost);
    terminal->closeMaster();
    if (!QTest::qWaitFor([&lost] { return !lost.isEmpty(); }))
        return false;
    controlLines.reset();
    delete reader;
    if (outage)
        outage();

    terminal = std::make_unique<PseudoTerminal>();
    if (!terminal->isValid() || !QFile::remove(linkPath)
        || !QFile::link(terminal->slavePath(), linkPath))
        return false;
    reader = new SerialReader(window.get(), linkPath, window.get());
    controlLines = std::make_unique<QSignalSpy>(reader, &SerialReader::control_data);
    return reader->start().ok();
}

QList<int> tst_SerialReader::endCodes() const
{
    QList<int> codes;
    for (const QList<QVariant> &arguments : qAsConst(*endedProcesses))
        codes << arguments.at(0).toInt();
    return codes;
}

bool tst_SerialReader::tick(int count)
{
    for (int i = 0; i < count; ++i) {
        if (!QMetaObject::invokeMethod(reader, "timerTickEvent"))
            return false;
    }
    return true;
}

void tst_SerialReader::framing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("shortLines");

    QTest::newRow("binary byte after hash as digits") << QByteArray("#\x0C" "C05\n") << QStringList{"#12C05"};
    QTest::newRow("line feed right after hash") << QByteArray("#\nABCD\n") << QStringList{"#10ABCD"};
    QTest::newRow("line feed as third byte") << QByteArray("#AB\nC\n") << QStringList{"#AB10C"};
    QTest::newRow("line feed as fourth byte ends the line") << QByteArray("#ABC\nD\n")
                                                           << QStringList{"#ABC", "D"};
    QTest::newRow("hash starts the count again") << QByteArray("#A#B\nCD\n") << QStringList{"#A#B10CD"};
    QTest::newRow("carriage return and tab after third byte dropped")
        << QByteArray("#ABC\tD\rE\r\n") << QStringList{"#ABCDE"};
    QTest::newRow("control bytes in first three as digits") << QByteArray("#\r\t\x07X\n")
                                                           << QStringList{"#130907X"};
    QTest::newRow("high byte in first three as signed value") << QByteArray("#\xC8" "AB\n")
                                                             << QStringList{"#-56AB"};
    QTest::newRow("later bytes decoded as UTF-8") << QByteArray("#ABC\xC3\xA9\n")
                                                  << QStringList{QStringLiteral("#ABC\u00E9")};
    QTest::newRow("bytes before the first hash join the line") << QByteArray("xy#ABC\n")
                                                              << QStringList{"xy#ABC"};
    QTest::newRow("nine characters to control_data") << QByteArray("#ABCDEFGH\n") << QStringList{"#ABCDEFGH"};
    QTest::newRow("ten characters go on as a line") << QByteArray("#ABCDEFGHI\n") << QStringList{};
    QTest::newRow("nine characters after the digits") << QByteArray("#\x01\x02\x03" "AB\n")
                                                      << QStringList{"#010203AB"};
    QTest::newRow("ten characters after the digits") << QByteArray("#\x01\x02\x03" "ABC\n") << QStringList{};
}

void tst_SerialReader::framing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, shortLines);

    QStringList emitted;
    QVERIFY(deliver(bytes, &emitted));
    QCOMPARE(emitted, shortLines);
    QCOMPARE(windowCount(), 0);
}

void tst_SerialReader::rawCellCountStartsTheLine()
{
    // The device sends the cell count right after "#" as a raw byte.
    QVERIFY(deliver("#\x04" + zelnor3Line(3600).mid(3)));

    QCOMPARE(windowCount(), 1);
    QCOMPARE(recordTimes(graphWindow(0)), QVector<int>{3600});
    QCOMPARE(graphWindow(0)->run()->lastData().cellCount, 4);
    QCOMPARE(graphWindow(0)->run()->lastData().voltage, 16800);
}

void tst_SerialReader::overLongLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVector<int>>("times");
    QTest::addColumn<bool>("dropped");

    QTest::newRow("line at the bound kept") << zelnor3LineOfLength(SerialReader::MaxLineLength, 77) + zelnor3Line(80)
                                            << QVector<int>{77, 80} << false;
    QTest::newRow("line past the bound dropped")
        << zelnor3LineOfLength(SerialReader::MaxLineLength + 1, 77) + zelnor3Line(80) << QVector<int>{80} << true;
    // Were only the first 4096 bytes dropped, the tail would come out as a short line.
    QTest::newRow("tail of a dropped line dropped too")
        << "#" + QByteArray(SerialReader::MaxLineLength + 3, 'x') + "abc\n" + zelnor3Line(80) << QVector<int>{80}
        << true;
    QTest::newRow("next hash ends the dropping")
        << "#" + QByteArray(5000, 'x') + zelnor3Line(80) << QVector<int>{80} << true;
}

void tst_SerialReader::overLongLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QVector<int>, times);
    QFETCH(bool, dropped);

    if (dropped)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Line longer than 4096 bytes dropped")));
    QStringList emitted;
    QVERIFY(deliver(bytes, &emitted));

    QCOMPARE(emitted, QStringList());
    QCOMPARE(windowCount(), 1);
    QCOMPARE(recordTimes(graphWindow(0)), times);
}

void tst_SerialReader::firstLineOpensWindow_data()
{
    QTest::addColumn<bool>("sendTime");
    QTest::newRow("sendTime on") << true;
    QTest::newRow("sendTime off") << false;
}

void tst_SerialReader::firstLineOpensWindow()
{
    QFETCH(bool, sendTime);
    ZelnorSettings().setSendTime(sendTime);

    QVERIFY(deliver(zelnor3Line(10)));

    QCOMPARE(windowCount(), 1);
    MdiGraphChild *graph = graphWindow(0);
    QCOMPARE(graph->run()->reader(), reader);
    QCOMPARE(graph->run()->portName(), terminal->slavePath());
    QCOMPARE(recordTimes(graph), QVector<int>{10});
    QVERIFY(!reader->isIdle());
    QCOMPARE(closedAlerts(), 1);
    if (sendTime) {
        const QByteArray command = terminal->receive(25);
        QVERIFY2(isClockCommand(command), command.constData());
    }
    QCOMPARE(terminal->receive(1, 200), QByteArray());
    QCOMPARE(window->clockSentAtStart.contains(terminal->slavePath()), sendTime);

    // The run goes on in the same window, and the clock is not sent again.
    QVERIFY(deliver(zelnor3Line(11)));
    QCOMPARE(windowCount(), 1);
    QCOMPARE(recordTimes(graph), (QVector<int>{10, 11}));
    QCOMPARE(closedAlerts(), 1);
    QCOMPARE(terminal->receive(1, 200), QByteArray());
}

void tst_SerialReader::clockAtStartOncePerPort()
{
    ZelnorSettings().setSendTime(true);
    QVERIFY(deliver(zelnor3Line(10)));
    QVERIFY(isClockCommand(terminal->receive(25)));

    // A second run on the same reader: the time going back ends the first.
    QVERIFY(deliver(zelnor3Line(5) + zelnor3Line(6)));
    QCOMPARE(windowCount(), 2);
    // A reader opened again on the same port.
    reader->stop();
    QVERIFY(reader->start());
    QVERIFY(deliver(zelnor3Line(7)));
    QCOMPARE(windowCount(), 3);

    QCOMPARE(terminal->receive(1, 200), QByteArray());
}

void tst_SerialReader::clockAtEndOnlyAtFirstEnd()
{
    ZelnorSettings().setSendTime(true);
    QVERIFY(deliver(zelnor3Line(10)));
    QVERIFY(isClockCommand(terminal->receive(25)));

    QVERIFY(deliver(zelnor3Line(20, 'E')));
    QTRY_COMPARE(endCodes(), QList<int>{2});
    const QByteArray command = terminal->receive(25);
    QVERIFY2(isClockCommand(command), command.constData());
    QVERIFY(window->clockSentAtEnd.contains(terminal->slavePath()));

    // The next run on this port ends without a clock.
    QVERIFY(deliver(zelnor3Line(30)));
    QCOMPARE(windowCount(), 2);
    QVERIFY(deliver(zelnor3Line(40, 'E')));
    QTRY_COMPARE(endCodes(), (QList<int>{2, 2}));
    QCOMPARE(terminal->receive(1, 200), QByteArray());
}

void tst_SerialReader::silenceOpensNewWindow_data()
{
    QTest::addColumn<QList<int>>("ticksBetweenLines");
    QTest::addColumn<int>("windows");

    QTest::newRow("20 ticks") << QList<int>{20} << 1;
    QTest::newRow("21 ticks") << QList<int>{21} << 2;
    QTest::newRow("every line starts the count again") << QList<int>{15, 15} << 1;
}

void tst_SerialReader::silenceOpensNewWindow()
{
    QFETCH(QList<int>, ticksBetweenLines);
    QFETCH(int, windows);
    // The test counts the seconds itself.
    reader->findChild<QTimer *>(QStringLiteral("tickTimer"))->stop();

    int time = 10;
    QVERIFY(deliver(zelnor3Line(time)));
    for (int ticks : ticksBetweenLines) {
        QVERIFY(tick(ticks));
        QVERIFY(deliver(zelnor3Line(++time)));
    }

    QCOMPARE(windowCount(), windows);
    QCOMPARE(closedAlerts(), windows);
    QCOMPARE(graphWindow(windows - 1)->run()->reader(), reader);
    if (windows == 2) {
        QCOMPARE(graphWindow(0)->run()->reader(), nullptr);
        QCOMPARE(recordTimes(graphWindow(0)), QVector<int>{10});
        QCOMPARE(recordTimes(graphWindow(1)), QVector<int>{11});
    }
}

void tst_SerialReader::timeZeroLines_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QVector<QVector<int>>>("windows");
    QTest::addColumn<bool>("idle");

    QTest::newRow("time 0 after a later time restarts the run")
        << zelnor3Line(100) + zelnor3Line(200) + zelnor3Line(0) + zelnor3Line(5)
        << QVector<QVector<int>>{{100, 200}, {0, 5}} << false;
    QTest::newRow("a run that starts with time 0 several times")
        << zelnor3Line(0) + zelnor3Line(0) + zelnor3Line(0) + zelnor3Line(1) + zelnor3Line(2)
        << QVector<QVector<int>>{{0, 0, 0, 1, 2}} << false;
    QTest::newRow("the next run starts with time 0 several times")
        << zelnor3Line(100) + zelnor3Line(0) + zelnor3Line(0) + zelnor3Line(0) + zelnor3Line(1)
        << QVector<QVector<int>>{{100}, {0, 0, 0, 1}} << false;
    // No cells, no restart: the time going back changes the run instead.
    QTest::newRow("time 0 without cells ends the run")
        << zelnor3Line(100) + zelnor3Line(0, '_', 'C', 0) << QVector<QVector<int>>{{100, 0}}
        << true;
}

void tst_SerialReader::timeZeroLines()
{
    QFETCH(QByteArray, lines);
    QFETCH(QVector<QVector<int>>, windows);
    QFETCH(bool, idle);

    QVERIFY(deliver(lines));

    QVector<QVector<int>> stored;
    for (const MdiGraphChild *graph : window->graphWindows())
        stored << recordTimes(graph);
    QCOMPARE(stored, windows);
    QCOMPARE(closedAlerts(), windows.size());
    QCOMPARE(reader->isIdle(), idle);
    QCOMPARE(graphWindow(windows.size() - 1)->run()->reader(), idle ? nullptr : reader);
}

void tst_SerialReader::openingRecordIsNotJudged_data()
{
    QTest::addColumn<QByteArray>("run");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QByteArray>("nextRun");
    QTest::addColumn<int>("nextRunRecords");

    const QByteArray discharge = zelnor3Line(3610, '_', 'D') + zelnor3Line(3620, '_', 'D');
    const QByteArray sixCells = zelnor3Line(0, '_', 'C', 6) + zelnor3Line(1, '_', 'C', 6);
    QTest::newRow("silence, then another mode") << zelnor3Line(3600) << 21 << discharge << 2;
    QTest::newRow("silence, then an earlier time")
        << zelnor3Line(3600) << 21 << zelnor3Line(10) + zelnor3Line(20) << 2;
    QTest::newRow("restart at time 0 with other cells") << zelnor3Line(100) << 0 << sixCells << 2;
    QTest::newRow("silence, then a balancer with other cells")
        << balvexLine << 21 << spliced(balvexLine, 2, 2, "03") + spliced(balvexLine, 2, 2, "03")
        << 2;
}

void tst_SerialReader::openingRecordIsNotJudged()
{
    QFETCH(QByteArray, run);
    QFETCH(int, ticks);
    QFETCH(QByteArray, nextRun);
    QFETCH(int, nextRunRecords);
    // The test counts the seconds itself.
    reader->findChild<QTimer *>(QStringLiteral("tickTimer"))->stop();

    QVERIFY(deliver(run));
    QVERIFY(tick(ticks));
    QVERIFY(deliver(nextRun));

    // The record that opened the second run is its first, whatever came before.
    QCOMPARE(windowCount(), 2);
    QCOMPARE(graphWindow(1)->run()->store().sampleCount(), nextRunRecords);
    QCOMPARE(graphWindow(1)->run()->reader(), reader);
    QVERIFY(!reader->isIdle());
}

void tst_SerialReader::balancerStaysInOneWindow()
{
    // Balancer lines carry no time, so it stays 0 with cells present.
    QVERIFY(deliver(balvexLine + balvexLine + balvexLine));

    QCOMPARE(windowCount(), 1);
    QCOMPARE(graphWindow(0)->run()->store().sampleCount(), 3);
    QCOMPARE(graphWindow(0)->run()->reader(), reader);
    QVERIFY(!reader->isIdle());
}

void tst_SerialReader::runChange_data()
{
    QTest::addColumn<QByteArray>("secondLine");
    QTest::addColumn<bool>("changed");

    QTest::newRow("time goes back") << zelnor3Line(3550) << true;
    QTest::newRow("same time") << zelnor3Line(3600) << false;
    QTest::newRow("time goes on") << zelnor3Line(3610) << false;
    QTest::newRow("mode changes") << zelnor3Line(3610, '_', 'D') << true;
    QTest::newRow("cell count changes") << zelnor3Line(3610, '_', 'C', 5) << true;
    QTest::newRow("chemistry changes") << zelnor3Line(3610, '_', 'C', 4, Zelnor3Data::LiFe) << true;
}

void tst_SerialReader::runChange()
{
    QFETCH(QByteArray, secondLine);
    QFETCH(bool, changed);

    QVERIFY(deliver(zelnor3Line(3600) + secondLine));

    // The line that shows the change still belongs to the old run.
    QCOMPARE(windowCount(), 1);
    QCOMPARE(graphWindow(0)->run()->store().sampleCount(), 2);
    QCOMPARE(reader->isIdle(), changed);
    QCOMPARE(graphWindow(0)->run()->reader(), changed ? nullptr : reader);

    QVERIFY(deliver(zelnor3Line(3620)));
    QCOMPARE(windowCount(), changed ? 2 : 1);
    QCOMPARE(endCodes(), QList<int>());
}

void tst_SerialReader::rejectedLineLeavesRunIntact_data()
{
    QTest::addColumn<QByteArray>("runLine");
    QTest::addColumn<QByteArray>("rejected");
    QTest::addColumn<QByteArray>("nextLine");
    QTest::addColumn<bool>("changed");

    // Each rejected line has the field count of its dialect and fails a later check,
    // after the decoder has written some of the values that run detection compares.
    const QByteArray charge = zelnor3Line(3600);
    const QByteArray later = zelnor3Line(99999);
    const QByteArray balancer = balvexLine;
    QTest::newRow("cell count 99") << charge << zelnor3Line(3600, '_', 'C', 99) << charge << false;
    QTest::newRow("cell count p4") << charge << spliced(charge, 1, 2, "p4") << charge << false;
    QTest::newRow("chemistry 13") << charge << zelnor3Line(3600, '_', 'C', 4, 13) << charge << false;
    QTest::newRow("later time, unreadable voltage")
        << charge << spliced(later, later.indexOf(",16800,") + 1, 5, "16x00") << charge << false;
    // A mode of None would turn change detection off for the next line.
    QTest::newRow("lower-case mode letter hides no change")
        << charge << zelnor3Line(3600, '_', 'c') << zelnor3Line(3600, '_', 'C', 5) << true;
    QTest::newRow("balancer cell count 13") << balancer << spliced(balancer, 2, 2, "13") << balancer << false;
    QTest::newRow("balancer chemistry 09") << balancer << spliced(balancer, 4, 2, "09") << balancer << false;
}

void tst_SerialReader::rejectedLineLeavesRunIntact()
{
    QFETCH(QByteArray, runLine);
    QFETCH(QByteArray, rejected);
    QFETCH(QByteArray, nextLine);
    QFETCH(bool, changed);

    QVERIFY(deliver(runLine + rejected + nextLine));
    QCOMPARE(windowCount(), 1);
    QCOMPARE(graphWindow(0)->run()->store().sampleCount(), 2);
    QCOMPARE(reader->isIdle(), changed);

    QVERIFY(deliver(nextLine));
    QCOMPARE(windowCount(), changed ? 2 : 1);
    QCOMPARE(graphWindow(0)->run()->store().sampleCount(), changed ? 2 : 3);
}

void tst_SerialReader::endStatus_data()
{
    QTest::addColumn<char>("flag");
    QTest::addColumn<int>("code");

    QTest::newRow("completed") << 'E' << 2;
    QTest::newRow("aborted by the user") << 'M' << 1;
    QTest::newRow("error") << 'S' << 0;
}

void tst_SerialReader::endStatus()
{
    QFETCH(char, flag);
    QFETCH(int, code);
    // An unknown slot would only be logged as a warning.
    TestSupport::WarningRecorder warnings;

    QVERIFY(deliver(zelnor3Line(10) + zelnor3Line(20, flag)));
    QCOMPARE(recordTimes(graphWindow(0)), (QVector<int>{10, 20}));

    QTRY_COMPARE(endCodes(), QList<int>{code});
    QCOMPARE(graphWindow(0)->run()->reader(), nullptr);
    QVERIFY(graphWindow(0)->run()->portName().isEmpty());
    QVERIFY(reader->isIdle());

    QVERIFY(deliver(zelnor3Line(30)));
    QCOMPARE(windowCount(), 2);
    QCOMPARE(closedAlerts(), 2);
    QCOMPARE(warnings.warnings().filter(QStringLiteral("invokeMethod")), QStringList());
}

void tst_SerialReader::endStatusWithoutRunOpensNothing_data()
{
    QTest::addColumn<bool>("afterFinishedRun");
    QTest::newRow("before any run") << false;
    QTest::newRow("after a finished run") << true;
}

void tst_SerialReader::endStatusWithoutRunOpensNothing()
{
    QFETCH(bool, afterFinishedRun);
    const QList<int> finished = afterFinishedRun ? QList<int>{2} : QList<int>();
    if (afterFinishedRun) {
        QVERIFY(deliver(zelnor3Line(10) + zelnor3Line(20, 'E')));
        QTRY_COMPARE(endCodes(), finished);
    }
    const int windowsBefore = windowCount();
    const int alertsClosedBefore = closedAlerts();

    // A device that goes on showing its final status.
    QVERIFY(deliver(zelnor3Line(20, 'E') + zelnor3Line(20, 'S') + zelnor3Line(20, 'M')));
    QCOMPARE(windowCount(), windowsBefore);
    QCOMPARE(closedAlerts(), alertsClosedBefore);
    QVERIFY(reader->isIdle());

    // The next run starts from nothing those lines carried: its time lies below theirs.
    QVERIFY(deliver(zelnor3Line(5) + zelnor3Line(6) + zelnor3Line(7, 'E')));
    QCOMPARE(windowCount(), windowsBefore + 1);
    QCOMPARE(recordTimes(graphWindow(windowsBefore)), (QVector<int>{5, 6, 7}));
    QTRY_COMPARE(endCodes(), finished + QList<int>{2});
    QVERIFY(reader->isIdle());
}

void tst_SerialReader::lineSoonAfterEndStatusReachesFinishedRun()
{
    QVERIFY(deliver(zelnor3Line(10)));
    QElapsedTimer sinceEndStatus;
    sinceEndStatus.start();
    QVERIFY(deliver(zelnor3Line(20, 'E')));
    QTest::qWait(100);
    QVERIFY(deliver(zelnor3Line(21)));
    if (sinceEndStatus.elapsed() >= 250)
        QSKIP("The machine was too busy to deliver the line within the end delay.");

    QCOMPARE(windowCount(), 1);
    QCOMPARE(recordTimes(graphWindow(0)), (QVector<int>{10, 20, 21}));
    QTRY_COMPARE(endCodes(), QList<int>{2});
    QCOMPARE(graphWindow(0)->run()->reader(), nullptr);
    QVERIFY(reader->isIdle());
}

void tst_SerialReader::endDelay()
{
    const QTimer *endTimer = reader->findChild<QTimer *>(QStringLiteral("endTimer"));
    QVERIFY(endTimer);
    QVERIFY(deliver(zelnor3Line(10)));
    QVERIFY(!endTimer->isActive());

    // A quarter of a second for the device's last lines to reach the run.
    QVERIFY(deliver(zelnor3Line(20, 'E')));
    QCOMPARE(endTimer->interval(), 250);
    QVERIFY(endTimer->isSingleShot());
    QTRY_COMPARE(endCodes(), QList<int>{2});
    QVERIFY(!endTimer->isActive());
}

void tst_SerialReader::endMessageNamesTheRunThatEnded()
{
    closesEndMessages.reset();
    EndMessages messages;
    QVERIFY(deliver(zelnor3Line(10) + zelnor3Line(20, 'M')));
    QTRY_COMPARE(messages.texts.size(), 1);

    // The second window's run: 1:02:05 long, 850 mAh, 31.2 °C at most, its
    // first cell 35 mV above the others at the widest.
    QVERIFY(deliver(chargeLine(5, 235, 100, 4180) + chargeLine(1800, 312, 500, 4235)
                    + chargeLine(3730, 298, 950, 4200, 'E')));
    QTRY_COMPARE(messages.texts.size(), 2);

    QCOMPARE(messages.texts, (QStringList{"Process aborted by user.", "Process completed."}));
    const QString port = terminal->slavePath();
    QCOMPARE(messages.notes,
             (QStringList{"Window 1, port " + port
                              + ": 0:00:10, 0 mAh moved, highest temperature 23.5 °C, largest "
                                "cell spread 0 mV.",
                          "Window 2, port " + port
                              + ": 1:02:05, 850 mAh moved, highest temperature 31.2 °C, largest "
                                "cell spread 35 mV."}));
}

void tst_SerialReader::endMessageOfARunClosedMeanwhile()
{
    closesEndMessages.reset();
    EndMessages messages;
    QVERIFY(deliver(zelnor3Line(10) + zelnor3Line(20, 'E')));
    // The window goes within the end delay, before the message.
    graphWindow(0)->run()->discardUnsavedRecords();
    TestSupport::mdiArea(*window)->subWindowList().first()->close();
    TestSupport::processDeferredDeletes();
    QCOMPARE(windowCount(), 0);

    QTRY_COMPARE(messages.texts, QStringList{"Process completed."});
    QCOMPARE(messages.notes, QStringList{QString()});
    QCOMPARE(endCodes(), QList<int>{2});
}

void tst_SerialReader::repeatedEndStatusDoesNotPostponeTheEnd()
{
    QVERIFY(deliver(zelnor3Line(10)));

    // A device that shows its end status every 100 ms for two seconds.
    constexpr int statusLines = 20;
    int sent = 0;
    int sentAtEnd = -1;
    QObject observer;
    connect(window.get(), &MainWindow::processEnded, &observer, [&] {
        if (sentAtEnd < 0)
            sentAtEnd = sent;
    });
    QTimer device;
    device.setInterval(100);
    connect(&device, &QTimer::timeout, &observer, [&] {
        if (!terminal->send(zelnor3Line(20 + sent, 'E')) || ++sent == statusLines)
            device.stop();
    });
    device.start();
    QTRY_VERIFY_WITH_TIMEOUT(!device.isActive() && !endCodes().isEmpty(), 20000);

    // The end came a delay after the first status, while the others still
    // arrived, and only once.
    QCOMPARE(sent, statusLines);
    QVERIFY2(sentAtEnd < statusLines, qPrintable(QString::number(sentAtEnd)));
    QCOMPARE(endCodes(), QList<int>{2});
    QVERIFY(reader->isIdle());
}

void tst_SerialReader::newRunCancelsPendingEnd()
{
    // The time going back ends the finished run at once; the next line starts
    // another while the end of the first is still pending.
    QVERIFY(deliver(zelnor3Line(10) + zelnor3Line(20, 'E') + zelnor3Line(5) + zelnor3Line(6)));
    QCOMPARE(windowCount(), 2);
    // Longer than the end delay, so a pending end would have struck by now.
    QTest::qWait(400);
    QVERIFY(deliver(zelnor3Line(7)));

    QCOMPARE(windowCount(), 2);
    QCOMPARE(recordTimes(graphWindow(0)), (QVector<int>{10, 20, 5}));
    QCOMPARE(recordTimes(graphWindow(1)), (QVector<int>{6, 7}));
    QCOMPARE(graphWindow(1)->run()->reader(), reader);
    QVERIFY(!reader->isIdle());
    QCOMPARE(endCodes(), QList<int>());

    // The new run's own end still comes.
    QVERIFY(deliver(zelnor3Line(8, 'M')));
    QTRY_COMPARE(endCodes(), QList<int>{1});
    QCOMPARE(recordTimes(graphWindow(1)), (QVector<int>{6, 7, 8}));
}

void tst_SerialReader::oneEndPerRun()
{
    // The last status before the end counts.
    QVERIFY(deliver(zelnor3Line(10) + zelnor3Line(20, 'E') + zelnor3Line(21, 'S')));
    QTRY_COMPARE(endCodes(), QList<int>{0});
    QCOMPARE(recordTimes(graphWindow(0)), (QVector<int>{10, 20, 21}));

    // A second end of the same run would come before this one.
    QVERIFY(deliver(zelnor3Line(30) + zelnor3Line(40, 'M')));
    QTRY_COMPARE(endCodes(), (QList<int>{0, 1}));
    QCOMPARE(windowCount(), 2);
}

void tst_SerialReader::newRunClosesEndMessageAfterItsLine()
{
    TestSupport::WarningRecorder warnings;
    // The records of the newest window whenever the main window closes the message.
    QVector<QVector<int>> newestWindowRecords;
    QObject observer;
    connect(window.get(), &MainWindow::endProcessMessageClosed, &observer, [&] {
        newestWindowRecords << (windowCount() ? recordTimes(graphWindow(windowCount() - 1))
                                              : QVector<int>());
    });

    QVERIFY(deliver(zelnor3Line(10)));
    QVERIFY(deliver(zelnor3Line(11)));
    // Time 0 with cells starts another run.
    QVERIFY(deliver(zelnor3Line(0)));

    // Queued, so it runs once the line that started the run is in its window.
    QCOMPARE(newestWindowRecords, (QVector<QVector<int>>{{10}, {0}}));
    QCOMPARE(warnings.warnings(), QStringList());
}

void tst_SerialReader::resistanceLineWithoutWindowChangesNothing()
{
    QVERIFY(deliver(resistanceLine));
    QCOMPARE(windowCount(), 0);
    QVERIFY(reader->isIdle());

    QVERIFY(deliver(zelnor3Line(10)));
    QCOMPARE(windowCount(), 1);
    QVERIFY(!graphWindow(0)->run()->lastData().resistancesValid);
    QCOMPARE(graphWindow(0)->run()->lastData().cells[0].resistance, 0.0);
}

void tst_SerialReader::resistanceLineUpdatesLastRecord()
{
    QVERIFY(deliver(zelnor3Line(10) + zelnor3Line(20) + resistanceLine));

    const RecordList &records = graphWindow(0)->run()->store().records();
    QCOMPARE(records.size(), 2);
    QVERIFY(!records.first().resistancesValid);
    QVERIFY(records.last().resistancesValid);
    QCOMPARE(records.last().cells[3].resistance, 3.5);
    QCOMPARE(records.last().resistanceSum, 14.0);
}

void tst_SerialReader::journalHoldsWhatTheWindowStores_data()
{
    QTest::addColumn<QByteArray>("lines");

    QTest::newRow("charger, resistances after a record")
        << zelnor3Line(10) + zelnor3Line(20) + resistanceLine + zelnor3Line(30);
    // The window gives a balancer's records the times of its own clock.
    QTest::newRow("balancer") << balvexLine + balvexLine + balvexLine;
}

void tst_SerialReader::journalHoldsWhatTheWindowStores()
{
    QFETCH(QByteArray, lines);
    QVERIFY(deliver(lines));
    const MdiGraphChild *graph = graphWindow(0);
    const QStringList journals = TestSupport::journalPaths();
    QCOMPARE(journals.size(), 1);

    DataFile journal(journals.first());
    QVERIFY(journal.read());
    const RecordList &stored = graph->run()->store().records();
    QCOMPARE(journal.records().size(), stored.size());
    for (int i = 0; i < stored.size(); ++i) {
        QCOMPARE(journal.records().at(i).toFileLine(), stored.at(i).toFileLine());
        QCOMPARE(journal.records().at(i).resistancesValid, stored.at(i).resistancesValid);
        QCOMPARE(journal.records().at(i).toResistanceLine(), stored.at(i).toResistanceLine());
    }
}

void tst_SerialReader::closedWindowReceivesNothing()
{
    QVERIFY(deliver(zelnor3Line(10)));
    graphWindow(0)->run()->discardUnsavedRecords();
    TestSupport::mdiArea(*window)->subWindowList().first()->close();
    TestSupport::processDeferredDeletes();
    QCOMPARE(windowCount(), 0);

    // The run goes on without a window until it changes.
    QVERIFY(deliver(zelnor3Line(20) + resistanceLine));
    QCOMPARE(windowCount(), 0);
    QVERIFY(!reader->isIdle());

    QVERIFY(deliver(zelnor3Line(5) + zelnor3Line(6)));
    QCOMPARE(windowCount(), 1);
    QCOMPARE(recordTimes(graphWindow(0)), QVector<int>{6});
}

void tst_SerialReader::stopKeepsWindowWithData()
{
    QVERIFY(deliver(zelnor3Line(10) + zelnor3Line(20)));
    reader->stop();

    QVERIFY(!reader->isOpen());
    QVERIFY(reader->isIdle());
    QCOMPARE(windowCount(), 1);
    MdiGraphChild *graph = graphWindow(0);
    QVERIFY(!graph->isHidden());
    QCOMPARE(recordTimes(graph), (QVector<int>{10, 20}));
    QCOMPARE(graph->run()->reader(), nullptr);
    QVERIFY(graph->run()->portName().isEmpty());
}

void tst_SerialReader::lostPortStopsReader()
{
    QVERIFY(deliver(zelnor3Line(10)));
    QSignalSpy lost(reader, &SerialReader::portLost);
    terminal->closeMaster();

    // A port left open would be reported readable without end.
    QTRY_VERIFY(!reader->isOpen());
    // The main window tells the user (the recording tests see it say which port).
    QCOMPARE(lost.count(), 1);
    QVERIFY(reader->isIdle());
    QCOMPARE(windowCount(), 1);
    QCOMPARE(recordTimes(graphWindow(0)), QVector<int>{10});
    QCOMPARE(graphWindow(0)->run()->reader(), nullptr);
}

void tst_SerialReader::lineAfterLossContinuesRun_data()
{
    QTest::addColumn<QByteArray>("run");
    QTest::addColumn<QByteArray>("afterReturn");
    QTest::addColumn<bool>("continues");

    const QByteArray charge = zelnor3Line(10) + zelnor3Line(20);
    QTest::newRow("later time") << charge << zelnor3Line(30) << true;
    QTest::newRow("same time") << charge << zelnor3Line(20) << true;
    QTest::newRow("earlier time") << charge << zelnor3Line(19) << false;
    QTest::newRow("time 0") << charge << zelnor3Line(0) << false;
    QTest::newRow("other mode") << charge << zelnor3Line(30, '_', 'D') << false;
    QTest::newRow("other cell count") << charge << zelnor3Line(30, '_', 'C', 5) << false;
    QTest::newRow("other chemistry")
        << charge << zelnor3Line(30, '_', 'C', 4, Zelnor3Data::LiFe) << false;
    // A Zelnor 2+ charging four LiPo cells at 30 s.
    QTest::newRow("other device kind")
        << charge << QByteArray("#C0406 00030,16800+02000,235,1500\n") << false;
    // The window keeps a balancer's time by its own clock.
    QTest::newRow("balancer") << balvexLine + balvexLine << balvexLine << true;
    QTest::newRow("balancer with other cells")
        << balvexLine + balvexLine << spliced(balvexLine, 2, 2, "03") << false;
}

void tst_SerialReader::lineAfterLossContinuesRun()
{
    QFETCH(QByteArray, run);
    QFETCH(QByteArray, afterReturn);
    QFETCH(bool, continues);
    QVERIFY(listenThroughLink());
    QVERIFY(deliver(run));
    MdiGraphChild *interrupted = graphWindow(0);

    QVERIFY(loseAndReturn());
    QCOMPARE(interrupted->run()->reader(), nullptr);
    QVERIFY(deliver(afterReturn));

    QCOMPARE(windowCount(), continues ? 1 : 2);
    QCOMPARE(interrupted->run()->store().sampleCount(), continues ? 3 : 2);
    MdiGraphChild *live = graphWindow(windowCount() - 1);
    QCOMPARE(live->run()->reader(), reader);
    QCOMPARE(live->run()->portName(), reader->portName());
    QVERIFY(!reader->isIdle());
    // Only a new run closes an end-of-process message.
    QCOMPARE(closedAlerts(), continues ? 1 : 2);

    // The journal goes on with the window: it is the older one when a new
    // run began.
    const QStringList journals = TestSupport::journalPaths();
    QCOMPARE(journals.size(), windowCount());
    DataFile journal(journals.first());
    QVERIFY(journal.read());
    QCOMPARE(journal.records().size(), interrupted->run()->store().sampleCount());
}

void tst_SerialReader::endStatusAfterLossEndsTheRun()
{
    QVERIFY(listenThroughLink());
    QVERIFY(deliver(zelnor3Line(10) + zelnor3Line(20)));
    QVERIFY(loseAndReturn());

    // The process completed while the port was gone.
    QVERIFY(deliver(zelnor3Line(40, 'E')));
    QCOMPARE(windowCount(), 1);
    QCOMPARE(recordTimes(graphWindow(0)), (QVector<int>{10, 20, 40}));
    QTRY_COMPARE(endCodes(), QList<int>{2});
    QCOMPARE(graphWindow(0)->run()->reader(), nullptr);
    QVERIFY(reader->isIdle());
}

void tst_SerialReader::runThatLeftItsWindowIsNotContinued_data()
{
    QTest::addColumn<bool>("windowClosed");

    QTest::newRow("window closed while the port was gone") << true;
    QTest::newRow("run ended before the port was lost") << false;
}

void tst_SerialReader::runThatLeftItsWindowIsNotContinued()
{
    QFETCH(bool, windowClosed);
    QVERIFY(listenThroughLink());
    QVERIFY(deliver(zelnor3Line(10) + zelnor3Line(20, windowClosed ? '_' : 'E')));
    if (!windowClosed)
        QTRY_COMPARE(endCodes(), QList<int>{2});
    const QPointer<MdiGraphChild> first = graphWindow(0);

    QVERIFY(loseAndReturn([&] {
        if (!windowClosed)
            return;
        first->run()->discardUnsavedRecords();
        TestSupport::mdiArea(*window)->subWindowList().first()->close();
        TestSupport::processDeferredDeletes();
    }));
    QCOMPARE(first.isNull(), windowClosed);
    QVERIFY(deliver(zelnor3Line(30)));

    QCOMPARE(windowCount(), windowClosed ? 1 : 2);
    MdiGraphChild *live = graphWindow(windowCount() - 1);
    QVERIFY(live != first);
    QCOMPARE(recordTimes(live), QVector<int>{30});
    QCOMPARE(live->run()->reader(), reader);
}

void tst_SerialReader::mainWindowDeletedWhileRecording()
{
    QVERIFY(deliver(zelnor3Line(10)));
    QPointer<SerialReader> guardedReader(reader);
    QPointer<MdiGraphChild> guardedGraph(graphWindow(0));

    controlLines.reset();
    window.reset();

    QVERIFY(guardedReader.isNull());
    QVERIFY(guardedGraph.isNull());
}

void tst_SerialReader::tickTimerRunsWhileOpen()
{
    const QTimer *ticks = reader->findChild<QTimer *>(QStringLiteral("tickTimer"));
    QVERIFY(ticks);
    QVERIFY(ticks->isActive());
    QCOMPARE(ticks->interval(), 1000);

    reader->stop();
    QVERIFY(!ticks->isActive());
}

void tst_SerialReader::portSettings()
{
    termios settings;
    QVERIFY(terminal->lineSettings(&settings));

    QCOMPARE(cfgetispeed(&settings), speed_t(B19200));
    QCOMPARE(cfgetospeed(&settings), speed_t(B19200));
    QCOMPARE(settings.c_cflag & CSIZE, tcflag_t(CS8));
    QVERIFY(!(settings.c_cflag & PARENB));
    QVERIFY(!(settings.c_cflag & CSTOPB));
    QVERIFY(!(settings.c_cflag & CRTSCTS));
    QVERIFY(!(settings.c_iflag & (IXON | IXOFF)));
}

void tst_SerialReader::startFailsOnMissingPort()
{
    const QString missing = QStringLiteral("/dev/zelnor-no-such-port");
    SerialReader failing(nullptr, missing, window.get());

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Device failed to open:")));
    const Outcome opened = failing.start();
    QVERIFY(!opened);
    QCOMPARE(opened.failure(), Outcome::CannotOpen);
    QCOMPARE(opened.subject(), missing);
    QVERIFY(!opened.systemReason().isEmpty());
    QVERIFY(!failing.isOpen());
    QVERIFY(failing.isIdle());
    QVERIFY(!failing.findChild<QTimer *>(QStringLiteral("tickTimer"))->isActive());
}

void tst_SerialReader::mainWindowTellsOfPortThatFailsToOpen()
{
    // This test answers the box itself.
    closesEndMessages.reset();
    const QString missing = QStringLiteral("/dev/zelnor-no-such-port");
    const ListedPorts listed({missing});

    QString boxTitle;
    QString boxText;
    QString statusWhileBoxShown;
    QMessageBox::StandardButtons boxButtons;
    QWidget *boxParent = nullptr;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        boxTitle = box->windowTitle();
        boxText = box->text();
        boxButtons = box->standardButtons();
        boxParent = box->parentWidget();
        statusWhileBoxShown = window->statusBar()->currentMessage();
        box->done(QMessageBox::Ok);
    });
    closer.start(10);

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Device failed to open:")));
    window->listenForThisRun({missing});
    window->startRecording();
    closer.stop();

    const QString prefix = QStringLiteral("Device %1 failed to open: ").arg(missing);
    QVERIFY2(boxText.startsWith(prefix) && boxText.size() > prefix.size(), qPrintable(boxText));
    QCOMPARE(statusWhileBoxShown, boxText);
    QCOMPARE(boxTitle, QStringLiteral("Error"));
    QCOMPARE(boxButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(boxParent, window.get());
    QVERIFY(window->readers().isEmpty());
}

void tst_SerialReader::write_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("stop command") << QStringLiteral("#STOP\r\n") << QByteArray("#STOP\r\n");
    QTest::newRow("set-time command") << QStringLiteral("#TIME!05:04:13:17:12:26\r\n")
                                      << QByteArray("#TIME!05:04:13:17:12:26\r\n");
    QTest::newRow("Latin-1 text") << QStringLiteral("#\u00E9\r\n") << QByteArray("#\xE9\r\n");
}

void tst_SerialReader::write()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    reader->write(text);

    QCOMPARE(terminal->receive(bytes.size()), bytes);
    QCOMPARE(terminal->receive(1, 200), QByteArray());
}

void tst_SerialReader::offeredPorts_data()
{
#ifdef Q_OS_WIN
    const bool onWindows = true;
#else
    const bool onWindows = false;
#endif
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("offered");

    QTest::newRow("none") << QStringList() << QStringList();
    QTest::newRow("COM ports sorted case-sensitively")
        << QStringList{"COM2", "COM10", "COM1"} << QStringList{"COM1", "COM10", "COM2"};
    QTest::newRow("system port names")
        << QStringList{"ttyUSB1", "ttyACM0", "ttyS0"}
        << (onWindows ? QStringList() : QStringList{"ttyACM0", "ttyS0", "ttyUSB1"});
    QTest::newRow("mixed") << QStringList{"ttyUSB0", "com4", "COM3"}
                           << (onWindows ? QStringList{"COM3"} : QStringList{"COM3", "com4", "ttyUSB0"});
}

void tst_SerialReader::offeredPorts()
{
    QFETCH(QStringList, available);
    QFETCH(QStringList, offered);

    QCOMPARE(SerialReader::offeredPorts(available), offered);
}

// The program lists the system's own ports (no lister replaces them here):
// logged, and filtered and sorted by the reader's rule.
void tst_SerialReader::systemPortsOfferedByTheReadersRule()
{
    QStringList available;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        available << info.portName();
    const QStringList offered = SerialReader::offeredPorts(available);
    QStringList quoted;
    for (const QString &name : offered)
        quoted << QLatin1Char('"') + name + QLatin1Char('"');

    const QString logged =
        QStringLiteral("List of ports: (%1)").arg(quoted.join(QLatin1String(", ")));

    QTest::ignoreMessage(QtDebugMsg, qPrintable(logged));
    QCOMPARE(PortEnumeration::names(PortEnumeration::offeredPorts()), offered);
}

QTEST_MAIN(tst_SerialReader)
#include "tst_serialreader.moc"
