// The end-of-process alert and the stop and set-time commands, with readers on
// real pseudo-terminals that the port enumeration lists.
#include "audiooutput.h"
#include "listedports.h"
#include "mainwindow.h"
#include "markingtranslator.h"
#include "mdigraphchild.h"
#include "modalanswerer.h"
#include "pseudoterminal.h"
#include "serialreader.h"
#include "telemetryline.h"
#include "testsupport.h"
#include "zelnorsettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QMessageBox>
#include <QSound>
#include <QtTest>

#include <memory>

namespace {

// Seven bytes with the line end; commands() reads exactly that many when it expects a stop.
const QByteArray stopCommand = "#STOP\r\n";

using TestSupport::besideProgram;

// What an alert showed while it was open.
struct SeenAlert
{
    QString text;
    QString title;
    QImage icon;
    QMessageBox::StandardButtons buttons;
    // The flags and the parent start with the values the test rejects, so an alert that was never
    // seen cannot pass.
    bool staysOnTop = false;
    QWidget *parent = nullptr;
    bool heldByWindow = false;
    bool windowMinimized = true;
    QString sound;
};

} // namespace

// endProcess() returns only when its message box has closed. Each test therefore sets up a
// ModalAnswerer first, which looks at the box and closes it from inside that call, and afterwards
// reads from the terminals what the program sent to the devices.
class tst_Alerts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void alertShowsTheOutcome_data();
    void alertShowsTheOutcome();
    void alertTextsAreTranslated();
    void secondEndWhileOpenIsDropped();
    void closingStopsTheOnlyIdleDevice_data();
    void closingStopsTheOnlyIdleDevice();
    void newRunClosesTheAlertWithoutStop();
    void soundWhileOpen_data();
    void soundWhileOpen();
    void userSoundFollows();
    void commands_data();
    void commands();

private:
    // A main window listening on the first `readerCount` of the two terminals.
    void startWindow(int readerCount);
    PseudoTerminal &terminal(int index) const { return index == 0 ? *terminalA : *terminalB; }
    // Runs endProcess(code) while noting what the alert shows, then presses Close.
    SeenAlert alert(int code);
    // Nothing arrived on either terminal.
    bool bothSilent() const;

    std::unique_ptr<PseudoTerminal> terminalA;
    std::unique_ptr<PseudoTerminal> terminalB;
    std::unique_ptr<ListedPorts> listedPorts;
    std::unique_ptr<MainWindow> window;
    // Set by alert() when the answerer gave up and checked in cleanup(), because alert() returns a
    // value and cannot use QVERIFY itself.
    bool alertLeftOpen = false;
};

void tst_Alerts::initTestCase()
{
    TestSupport::prepareApplication();
}

void tst_Alerts::init()
{
    TestSupport::clearSettings();
    // No sound unless a test puts its own check in place, whatever the machine offers.
    AudioOutput::setAvailabilityCheck([] { return false; });
    terminalA = std::make_unique<PseudoTerminal>();
    terminalB = std::make_unique<PseudoTerminal>();
    QVERIFY(terminalA->isValid() && terminalB->isValid());
    listedPorts = std::make_unique<ListedPorts>();
    alertLeftOpen = false;
}

void tst_Alerts::cleanup()
{
    QVERIFY(!alertLeftOpen);
    // The window goes before the port list and the terminals, so that its readers are gone when
    // the terminals close.
    window.reset();
    TestSupport::processDeferredDeletes();
    listedPorts.reset();
    terminalA.reset();
    terminalB.reset();
    AudioOutput::setAvailabilityCheck({});
    // Later rows expect no sound file, so those written by a test must not stay behind.
    QFile::remove(besideProgram(QStringLiteral("end.wav")));
    QFile::remove(besideProgram(QStringLiteral("z3_mp3.wav")));
}

void tst_Alerts::startWindow(int readerCount)
{
    // A count of 0 gives an empty list, 1 gives terminal A alone and 2 gives both, so the last
    // reader's terminal has the index readerCount - 1.
    const QStringList ports = QStringList{terminalA->slavePath(), terminalB->slavePath()}.mid(0, readerCount);
    ZelnorSettings().setPorts(ports);
    listedPorts->set(ports);
    window = std::make_unique<MainWindow>();
    // Readers appear some time after the window, and a test may send or expect data only once they
    // are there.
    QTRY_COMPARE(window->readers().size(), readerCount);
}

SeenAlert tst_Alerts::alert(int code)
{
    SeenAlert seen;
    ModalAnswerer answerer([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // Other modal widgets are left alone; only a message box is noted and closed.
        if (!box)
            return;
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.icon = box->iconPixmap().toImage();
        seen.buttons = box->standardButtons();
        seen.staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.parent = box->parentWidget();
        // Read while the box is open, since the window drops its pointer to the box and the sound
        // once the alert has closed.
        seen.heldByWindow = window->endMessageBox == box;
        seen.windowMinimized = window->isMinimized();
        seen.sound = window->endSound ? window->endSound->fileName() : QString();
        // This click ends the box and lets the endProcess() call below return.
        box->button(QMessageBox::Close)->click();
    });
    window->endProcess(code);
    // Kept once set, so that a later alert that closes properly does not hide an earlier one that
    // did not.
    alertLeftOpen = alertLeftOpen || answerer.gaveUp();
    return seen;
}

bool tst_Alerts::bothSilent() const
{
    // Any expected bytes have to be read before this is called, or they would count as noise. Each
    // terminal gets 200 ms to show something.
    return terminalA->receive(1, 200).isEmpty() && terminalB->receive(1, 200).isEmpty();
}

void tst_Alerts::alertShowsTheOutcome_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");

    // The code picks text, title and icon together: 0 is an error, 1 an abort by the user and 2 a
    // completed process.
    QTest::newRow("error") << 0 << "Error in process !" << "Error" << ":/Icons/error.png";
    QTest::newRow("aborted") << 1 << "Process aborted by user." << "Aborted" << ":/Icons/cancel.png";
    QTest::newRow("completed") << 2 << "Process completed." << "End" << ":/Icons/finish.png";
}

void tst_Alerts::alertShowsTheOutcome()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    startWindow(0);
    // Starts minimised so that the alert has to bring the window back, which seen.windowMinimized
    // shows.
    window->showMinimized();

    const SeenAlert seen = alert(code);

    QCOMPARE(seen.text, text);
    QCOMPARE(seen.title, title);
    // Images of different formats do not compare equal, so the expected icon is converted to the
    // format of the one shown.
    QCOMPARE(seen.icon, QImage(icon).convertToFormat(seen.icon.format()));
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Close));
    QVERIFY(seen.staysOnTop);
    QCOMPARE(seen.parent, window.get());
    QVERIFY(seen.heldByWindow);
    QVERIFY(!seen.windowMinimized);
    // No audio output: no sound.
    QVERIFY(seen.sound.isEmpty());
    // With the alert closed, the window neither points to the box nor keeps it as a child.
    QVERIFY(window->endMessageBox.isNull());
    QVERIFY(window->findChildren<QMessageBox *>().isEmpty());
}

void tst_Alerts::alertTextsAreTranslated()
{
    startWindow(0);
    MarkingTranslator translator;
    // Installed after the window is built, so the alert has to look its texts up when it opens.
    // The translator puts the context and a bar in front of the source text.
    QCoreApplication::installTranslator(&translator);
    const SeenAlert seen = alert(1);
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(seen.text, QStringLiteral("MainWindow|Process aborted by user."));
    QCOMPARE(seen.title, QStringLiteral("MainWindow|Aborted"));
}

void tst_Alerts::secondEndWhileOpenIsDropped()
{
    startWindow(0);
    int boxesDuringSecondEnd = 0;
    QString textAfterSecondEnd;
    ModalAnswerer answerer([&](QWidget *modal) {
        // Called from within the first alert, this has to return at once; opening a second box
        // would nest another modal loop.
        window->endProcess(0);
        boxesDuringSecondEnd = window->findChildren<QMessageBox *>().size();
        // The open box must keep the text of code 2. Had the second call taken over, it would read
        // "Error in process !".
        textAfterSecondEnd = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())->text();
        ModalAnswerer::reject(modal);
    });

    window->endProcess(2);

    QCOMPARE(answerer.dialogsSeen(), 1);
    QCOMPARE(boxesDuringSecondEnd, 1);
    QCOMPARE(textAfterSecondEnd, QStringLiteral("Process completed."));
    QVERIFY(window->findChildren<QMessageBox *>().isEmpty());
}

void tst_Alerts::closingStopsTheOnlyIdleDevice_data()
{
    QTest::addColumn<int>("readerCount");
    QTest::addColumn<QByteArray>("sentToA");

    // With a single idle reader, closing the alert sends its device the stop command. With two,
    // neither gets it.
    QTest::newRow("one idle reader") << 1 << stopCommand;
    QTest::newRow("two idle readers") << 2 << QByteArray();
}

void tst_Alerts::closingStopsTheOnlyIdleDevice()
{
    QFETCH(int, readerCount);
    QFETCH(QByteArray, sentToA);
    startWindow(readerCount);

    alert(2);

    // For the row with two readers this asks for 0 bytes and proves nothing; the silence check
    // after it does. In the other row that check shows that the command was sent once only.
    QCOMPARE(terminalA->receive(sentToA.size(), 1000), sentToA);
    QVERIFY(bothSilent());
}

void tst_Alerts::newRunClosesTheAlertWithoutStop()
{
    startWindow(1);
    // Plays the device: once the alert is up, a new run starts; the alert is
    // left for the program to close.
    bool lineSent = false;
    // The flag keeps it to one line however often the answerer calls this, and tries again if
    // sending failed. The box is deliberately not closed here.
    ModalAnswerer answerer([&](QWidget *) {
        if (!lineSent)
            lineSent = terminalA->send(zelnor3Line(10));
    });

    // Returns only because the program closes the alert itself when the device's line arrives.
    window->endProcess(2);

    QVERIFY(lineSent);
    QVERIFY(!answerer.gaveUp());
    QVERIFY(window->endMessageBox.isNull());
    QCOMPARE(window->graphWindows().size(), 1);
    // The reader is busy with the new run, so closing the alert must not send a stop, which would
    // end that run.
    QVERIFY(!window->readers().first()->isIdle());
    QVERIFY(bothSilent());
}

void tst_Alerts::soundWhileOpen_data()
{
    QTest::addColumn<bool>("audioOutput");
    QTest::addColumn<bool>("soundFile");
    QTest::addColumn<QString>("sound");

    // The sound needs both the output and the file; either one missing leaves the alert silent.
    QTest::newRow("audio output and sound file") << true << true << besideProgram("end.wav");
    QTest::newRow("no audio output") << false << true << QString();
    QTest::newRow("no sound file") << true << false << QString();
}

void tst_Alerts::soundWhileOpen()
{
    QFETCH(bool, audioOutput);
    QFETCH(bool, soundFile);
    QFETCH(QString, sound);
    AudioOutput::setAvailabilityCheck([audioOutput] { return audioOutput; });
    if (soundFile)
        QVERIFY(TestSupport::writeSilentWav(besideProgram(QStringLiteral("end.wav"))));
    startWindow(0);

    // alert() notes the file name while the box is open, before closing it ends the sound.
    QCOMPARE(alert(2).sound, sound);
    // Closing the alert stops its sound.
    QVERIFY(window->endSound.isNull());
}

void tst_Alerts::userSoundFollows()
{
    AudioOutput::setAvailabilityCheck([] { return true; });
    QVERIFY(TestSupport::writeSilentWav(besideProgram(QStringLiteral("end.wav"))));
    QVERIFY(TestSupport::writeSilentWav(besideProgram(QStringLiteral("z3_mp3.wav"))));
    startWindow(0);

    // The alert closes at once, so the second sound must not depend on the box still being there.
    alert(2);

    // Some seconds later, also with the alert closed by then.
    QTRY_VERIFY_WITH_TIMEOUT(window->endSound
                                 && window->endSound->fileName() == besideProgram("z3_mp3.wav"),
                             10000);
}

void tst_Alerts::commands_data()
{
    QTest::addColumn<bool>("stop");
    QTest::addColumn<int>("readerCount");
    QTest::addColumn<bool>("liveWindow");
    QTest::addColumn<bool>("fileWindowActive");
    QTest::addColumn<int>("receiver");

    // The live window, when there is one, records from the last reader's port.
    QTest::newRow("stop: live window of the second port") << true << 2 << true << false << 1;
    // The receiver column is a terminal index, or -1 when nothing may be sent. An active live
    // window decides the device; otherwise the only reader gets the command, and with two readers
    // nobody does.
    QTest::newRow("stop: two readers, file window active") << true << 2 << true << true << -1;
    QTest::newRow("stop: one reader, file window active") << true << 1 << false << true << 0;
    QTest::newRow("stop: one reader, no window") << true << 1 << false << false << 0;
    QTest::newRow("time: live window of the second port") << false << 2 << true << false << 1;
    QTest::newRow("time: two readers, file window active") << false << 2 << true << true << -1;
    QTest::newRow("time: one reader, file window active") << false << 1 << false << true << 0;
    QTest::newRow("time: two readers, no window") << false << 2 << false << false << -1;
}

void tst_Alerts::commands()
{
    QFETCH(bool, stop);
    QFETCH(int, readerCount);
    QFETCH(bool, liveWindow);
    QFETCH(bool, fileWindowActive);
    QFETCH(int, receiver);
    startWindow(readerCount);
    if (liveWindow) {
        // One record line makes the program open the live window by itself. With two readers it
        // comes from terminal B, so a command sent to the first reader by mistake would be caught.
        QVERIFY(terminal(readerCount - 1).send(zelnor3Line(10)));
        QTRY_COMPARE(window->graphWindows().size(), 1);
    }
    // A window without a port, made last so that it is the active one and the live window no
    // longer decides.
    if (fileWindowActive)
        window->createGraphWindow();

    (stop ? TestSupport::action(*window, "stopAct") : TestSupport::action(*window, "sendTimeAct"))
        ->trigger();

    if (receiver >= 0) {
        // The time command has 25 bytes: 6 for "#TIME!", 17 for the clock and 2 for the line end.
        const QByteArray sent = terminal(receiver).receive(stop ? 7 : 25, 1000);
        if (stop) {
            QCOMPARE(sent, stopCommand);
        } else {
            QVERIFY2(sent.size() == 25 && sent.startsWith("#TIME!") && sent.endsWith("\r\n"),
                     sent.constData());
            // Cuts the clock out after the 6 leading characters. It runs from seconds to year, and
            // the check is only that it forms a real date and time, not that it matches the
            // present one.
            const QString clock = QString::fromLatin1(sent.mid(6, 17));
            QVERIFY2(QDateTime::fromString(clock, QStringLiteral("ss:mm:HH:dd:MM:yy")).isValid(),
                     qPrintable(clock));
        }
    }
    // After the expected bytes nothing more may come, neither a repeat on the receiver nor a copy
    // on the other terminal.
    QVERIFY(bothSilent());
}

QTEST_MAIN(tst_Alerts)
#include "tst_alerts.moc"
