// What the main window does when a live graph window's records break an alarm
// limit: status bar, title mark, sound, warning log and the notice with its
// stop button, the last on a real pseudo-terminal.
#include "alarmnotice.h"
#include "audiooutput.h"
#include "listedports.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "modalanswerer.h"
#include "pseudoterminal.h"
#include "run.h"
#include "samplerecords.h"
#include "serialreader.h"
#include "testsupport.h"
#include "zelnorsettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSound>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The mark a graph window's title carries in front while an alarm is marked: U+26A0 and one space.
// Titles are compared as whole strings, so the space counts.
const QString warningSign = QString(QChar(0x26A0)) + QLatin1Char(' ');

// A live Zelnor 3 record of a four-cell LiPo charge whose last cell stands
// `spread` mV above the others, at `temperature` tenths of a degree.
Zelnor3Data liveRecord(int time, int spread, int temperature)
{
    // The pack voltage is the sum of the cells set below: with a spread of 180 it is 15600 + 180 =
    // 15780 mV.
    Zelnor3Data record =
        SampleRecords::record(Zelnor3Data::Charge, time, 4 * 3900 + spread, 2000, temperature);
    record.flag5 = 'B';
    for (int cell = 0; cell < record.cellCount; ++cell)
        record.cells[cell].voltage = 3900;
    // The loop has put all cells at 3900, so raising the fourth alone makes highest minus lowest
    // exactly `spread`. The minimum, maximum and average below have to agree with the cells.
    record.cells[3].voltage += spread;
    record.cellVoltageMin = 3900;
    record.cellVoltageMax = 3900 + spread;
    // Integer division: a spread of 180 gives 3945, one of 150 gives 3937.
    record.cellVoltageAvg = 3900 + spread / 4;
    return record;
}

void feed(MdiGraphChild *window, int count, int spread, int temperature)
{
    // The time comes from the number of samples already stored, so a later call carries on where
    // the last one ended: after two records at 0 and 5 the next has time 10. This relies on every
    // record being stored.
    for (int i = 0; i < count; ++i) {
        Zelnor3Data record =
            liveRecord(window->run()->store().sampleCount() * 5, spread, temperature);
        window->run()->addData(record);
    }
}

QList<AlarmNotice *> openNotices(const MainWindow &window)
{
    // The search also returns notices that are closed but not yet deleted. Only visible ones
    // count, so a notice stops counting as soon as it is closed.
    QList<AlarmNotice *> open;
    for (AlarmNotice *notice : window.findChildren<AlarmNotice *>()) {
        if (notice->isVisible())
            open << notice;
    }
    return open;
}

QString noticeLines(const AlarmNotice *notice)
{
    // The label is found by its object name and used without a null check, so renaming it in the
    // notice means renaming it here.
    return notice->findChild<QLabel *>(QStringLiteral("alarmNoticeLines"))->text();
}

QString noticeOutcome(const AlarmNotice *notice)
{
    // An outcome label that is still hidden reads as an empty string, whatever text it holds, so a
    // test sees just what the user would see.
    const auto *outcome = notice->findChild<QLabel *>(QStringLiteral("alarmNoticeOutcome"));
    return outcome->isVisible() ? outcome->text() : QString();
}

QPushButton *stopButton(const AlarmNotice *notice)
{
    return notice->findChild<QPushButton *>(QStringLiteral("alarmNoticeStop"));
}

// The status bar's text pixels: those in the alarm's red and those in the
// dark text colour of the other messages.
struct TextPixels
{
    int red = 0;
    int dark = 0;
};

TextPixels textPixels(QStatusBar *bar)
{
    // Grabbing renders the bar at once, so the count reflects its present state without waiting
    // for a paint event.
    const QImage image = bar->grab().toImage();
    TextPixels pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Smoothed glyph edges blend into the background and may fall in neither class. That
            // is why the tests ask for more than 20 pixels of a colour that must show, but exactly
            // 0 of one that must not.
            if (pixel.red() > 180 && pixel.green() < 80 && pixel.blue() < 80)
                ++pixels.red;
            else if (pixel.lightness() < 60)
                ++pixels.dark;
        }
    }
    return pixels;
}

} // namespace

// Most tests push records straight into a graph window's run and check the main window on the next
// line, with no event loop between, so an alarm has to be handled within addData(). Three records
// in a row over a limit raise it. The two tests of the stop button's device go through
// noticeOfLiveRun() instead, where records travel as text lines over a pseudo-terminal and have to
// be waited for.
class tst_Alarms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test calls the function ending in _data first and then runs the test once per row, with
    // init() and cleanup() around each row.
    void alarmTellsTheUser_data();
    void alarmTellsTheUser();
    void statusBarRedOnlyWhileItShowsTheAlarm();
    void alarmMessageStaysUntilReplaced();
    void alarmRestoresOnlyAMinimisedWindow_data();
    void alarmRestoresOnlyAMinimisedWindow();
    void titleMarkStaysUntilSaved();
    void oneNoticePerWindow();
    void limitsFollowThePreferences();
    void storedLimitsHeldToTheOfferedRange();
    void alarmSound_data();
    void alarmSound();
    void noticeStopsTheDeviceThroughItsWindow_data();
    void noticeStopsTheDeviceThroughItsWindow();
    void returnInTheNoticeClosesItWithoutStopping();
    void noticeClosesWithItsWindow();

private:
    // A main window with a live graph window for the port.
    MdiGraphChild *startWindow(const QString &port = QStringLiteral("COM3"));
    // A main window listening to the terminal, whose run has raised a
    // temperature alarm; its notice.
    AlarmNotice *noticeOfLiveRun(PseudoTerminal &terminal);

    // Declared before the window so that it also outlives it when the members are destroyed, the
    // same order cleanup() keeps.
    std::unique_ptr<ListedPorts> listedPorts;
    std::unique_ptr<MainWindow> window;
};

void tst_Alarms::initTestCase()
{
    TestSupport::prepareApplication();
}

void tst_Alarms::init()
{
    // With the settings cleared the default limits apply, which the expected notices quote as 100
    // mV and 55 °C. A test that needs other settings must write them after this point.
    TestSupport::clearSettings();
    listedPorts = std::make_unique<ListedPorts>();
    // Keeps the tests silent and independent of the machine's audio hardware; alarmSound() puts
    // its own check in place.
    AudioOutput::setAvailabilityCheck([] { return false; });
}

void tst_Alarms::cleanup()
{
    // Runs after a failed check too. The window goes first, then whatever it scheduled for
    // deletion, and only then the port list it was built with.
    window.reset();
    TestSupport::processDeferredDeletes();
    listedPorts.reset();
    AudioOutput::setAvailabilityCheck({});
    // Left in place, the file would give the row without a sound file a sound after all.
    QFile::remove(TestSupport::besideProgram(QStringLiteral("alarm.wav")));
}

MdiGraphChild *tst_Alarms::startWindow(const QString &port)
{
    // Created on the first call only, so a second call adds another graph window to the same main
    // window. Settings written before the first call are in place when the window is built.
    if (!window) {
        window = std::make_unique<MainWindow>();
        window->show();
    }
    MdiGraphChild *graph = window->createGraphWindow();
    // The port name is what the title, the status message and the notice quote. No reader is
    // attached, so the name need not belong to a real device.
    graph->run()->setPortName(port);
    return graph;
}

AlarmNotice *tst_Alarms::noticeOfLiveRun(PseudoTerminal &terminal)
{
    // The port is both chosen in the settings and listed by the enumeration before the main window
    // exists.
    ZelnorSettings().setPorts({terminal.slavePath()});
    listedPorts->set(QStringList{terminal.slavePath()});
    window = std::make_unique<MainWindow>();
    // Records are sent only once a reader is there to take them. Failures return null because
    // QVERIFY returns without a value and cannot be used in this function; the callers check the
    // pointer.
    if (!QTest::qWaitFor([this] { return window->readers().size() == 1; }, 10000))
        return nullptr;
    // Three records, at times 0, 5 and 10, are just enough for an alarm. The 20 mV spread stays
    // under its limit, so 65.0 °C is the only reason for the notice.
    for (int time = 0; time < 15; time += 5) {
        if (!terminal.send(liveRecord(time, 20, 650).toFileLine().toLatin1() + '\n'))
            return nullptr;
    }
    if (!QTest::qWaitFor([this] { return openNotices(*window).size() == 1; }, 10000))
        return nullptr;
    return openNotices(*window).first();
}

void tst_Alarms::alarmTellsTheUser_data()
{
    QTest::addColumn<int>("spread");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("noticeLine");

    // Each row breaks one limit and keeps the other: 180 mV at 30.0 °C, then 20 mV at 61.2 °C. A
    // second line in the notice would therefore be an error.
    QTest::newRow("cell spread") << 180 << 300 << "Alarm on port COM3: cell spread 180 mV"
                                 << "Port COM3, window 1: the cells are 180 mV apart, more than "
                                    "100 mV.";
    QTest::newRow("temperature") << 20 << 612 << "Alarm on port COM3: temperature 61.2 °C"
                                 << "Port COM3, window 1: the temperature is 61.2 °C, more than "
                                    "55 °C.";
}

void tst_Alarms::alarmTellsTheUser()
{
    QFETCH(int, spread);
    QFETCH(int, temperature);
    QFETCH(QString, message);
    QFETCH(QString, noticeLine);
    MdiGraphChild *graph = startWindow();
    // Has to exist before the first record is fed, or the logged warning would be missed.
    const TestSupport::WarningRecorder warnings;

    // Two records over the limit are not enough: no notice, and the title has only the asterisk
    // for unsaved data.
    feed(graph, 2, spread, temperature);
    QVERIFY(openNotices(*window).isEmpty());
    QCOMPARE(graph->windowTitle(), QStringLiteral("No file name COM3*"));

    // The third record in a row raises the alarm, and all its signs have to be there when feed()
    // returns.
    feed(graph, 1, spread, temperature);
    QCOMPARE(window->statusBar()->currentMessage(), message);
    QCOMPARE(warnings.warnings().count(message), 1);
    QCOMPARE(graph->windowTitle(), warningSign + QStringLiteral("No file name COM3*"));
    const QList<AlarmNotice *> notices = openNotices(*window);
    QCOMPARE(notices.size(), 1);
    AlarmNotice *notice = notices.first();
    QCOMPARE(notice->windowTitle(), QStringLiteral("Alarm on port COM3"));
    QCOMPARE(noticeLines(notice), noticeLine);
    // The notice must not block the main window, which goes on recording while it is open.
    QVERIFY(!notice->isModal());
    QVERIFY(!QApplication::activeModalWidget());

    // Raised once: the condition goes on holding.
    feed(graph, 20, spread, temperature);
    // 2 + 1 + 20 records: the alarm does not keep later samples from being stored.
    QCOMPARE(graph->run()->store().sampleCount(), 23);
    QCOMPARE(warnings.warnings().count(message), 1);
    // Compares the pointers, so it has to be the same notice and not a new one with the same text.
    QCOMPARE(openNotices(*window), notices);
    QCOMPARE(noticeLines(notice), noticeLine);
}

void tst_Alarms::statusBarRedOnlyWhileItShowsTheAlarm()
{
    MdiGraphChild *graph = startWindow();
    QStatusBar *bar = window->statusBar();
    // The status bar lays its message out only once the window has settled.
    window->showMessageStatusBar(QStringLiteral("Listening"), 0);
    // Waits until an ordinary message is really drawn. Without this, the later checks for 0 dark
    // pixels could pass on a bar that has not painted any text.
    QTRY_VERIFY(textPixels(bar).dark > 20);
    QCOMPARE(textPixels(bar).red, 0);

    feed(graph, 3, 20, 700);
    QVERIFY(textPixels(bar).red > 20);
    QCOMPARE(textPixels(bar).dark, 0);

    // The red must go with the alarm's text, so the next ordinary message is dark again.
    window->showMessageStatusBar(QStringLiteral("Data saved on disk."), 0);
    QVERIFY(textPixels(bar).dark > 20);
    QCOMPARE(textPixels(bar).red, 0);
}

void tst_Alarms::alarmMessageStaysUntilReplaced()
{
    MdiGraphChild *graph = startWindow();
    // The earlier message has a time limit of its own, which must not carry over to the alarm that
    // replaces it.
    window->showMessageStatusBar(QStringLiteral("Listening"), 5000);
    feed(graph, 3, 150, 250);
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("Alarm on port COM3: cell spread 150 mV"));
    // For a status bar message, a timeout of 0 means that it stays until another one replaces it.
    QCOMPARE(TestSupport::statusTimeout(*window), 0);
}

void tst_Alarms::alarmRestoresOnlyAMinimisedWindow_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    // Only the minimised window changes, to the normal state. The other rows expect the state they
    // started with, so an alarm must not shrink a maximised or full screen window.
    QTest::newRow("minimised") << int(Qt::WindowMinimized) << int(Qt::WindowNoState);
    QTest::newRow("normal") << int(Qt::WindowNoState) << int(Qt::WindowNoState);
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << int(Qt::WindowMaximized);
    QTest::newRow("full screen") << int(Qt::WindowFullScreen) << int(Qt::WindowFullScreen);
}

void tst_Alarms::alarmRestoresOnlyAMinimisedWindow()
{
    QFETCH(int, before);
    QFETCH(int, after);
    MdiGraphChild *graph = startWindow();
    window->setWindowState(Qt::WindowStates(before));
    // Makes sure the platform took the state; otherwise the comparison after the alarm would prove
    // nothing.
    QCOMPARE(int(window->windowState()), before);

    feed(graph, 3, 150, 250);
    QCOMPARE(openNotices(*window).size(), 1);
    QCOMPARE(int(window->windowState()), after);
    QVERIFY(window->isVisible());
}

void tst_Alarms::titleMarkStaysUntilSaved()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("run.zcv"));
    MdiGraphChild *graph = startWindow();
    feed(graph, 3, 150, 250);
    QCOMPARE(graph->windowTitle(), warningSign + QStringLiteral("No file name COM3*"));

    // Saving takes away both the warning mark and the asterisk; the port stays, as the run is
    // still live.
    graph->run()->saveToFile(path);
    QCOMPARE(graph->windowTitle(), path + QStringLiteral(" COM3"));
    // The spread still holds from before the save, so this record brings back the asterisk but not
    // the mark: the alarm is not raised anew.
    feed(graph, 1, 150, 250);
    QCOMPARE(graph->windowTitle(), path + QStringLiteral(" COM3*"));

    // Raised again after the spread has been clear, on the title's own rules.
    feed(graph, 30, 20, 250);
    QCOMPARE(graph->windowTitle(), path + QStringLiteral(" COM3*"));
    feed(graph, 3, 150, 250);
    QCOMPARE(graph->windowTitle(), warningSign + path + QStringLiteral(" COM3*"));
    // Detaching the reader drops the port from the title and leaves the mark and the asterisk.
    // Only the save after it clears them.
    graph->run()->detachReader();
    QCOMPARE(graph->windowTitle(), warningSign + path + QStringLiteral("*"));
    graph->run()->saveToFile(path);
    QCOMPARE(graph->windowTitle(), path);
}

void tst_Alarms::oneNoticePerWindow()
{
    MdiGraphChild *first = startWindow(QStringLiteral("COM3"));
    MdiGraphChild *second = startWindow(QStringLiteral("COM4"));

    feed(second, 3, 150, 250);
    feed(first, 3, 20, 600);
    // The spread alarm of the second window is already raised, so only the temperature is new. It
    // is added as a second line to the notice that is open, not shown in another one.
    feed(second, 3, 150, 600);

    QList<AlarmNotice *> notices = openNotices(*window);
    QCOMPARE(notices.size(), 2);
    // The order in which the notices are found is not relied on; after the swap index 0 belongs to
    // the first window.
    if (notices.first()->run() != first->run())
        notices.swapItemsAt(0, 1);
    QCOMPARE(notices.at(0)->run(), first->run());
    QCOMPARE(noticeLines(notices.at(0)),
             QStringLiteral("Port COM3, window 1: the temperature is 60.0 °C, more than 55 °C."));
    QCOMPARE(notices.at(1)->run(), second->run());
    QCOMPARE(noticeLines(notices.at(1)),
             QStringLiteral("Port COM4, window 2: the cells are 150 mV apart, more than 100 mV.\n"
                            "Port COM4, window 2: the temperature is 60.0 °C, more than 55 °C."));

    // A notice closed by the user makes room for a new one.
    notices.at(1)->close();
    // Thirty records within both limits clear the alarms, so the three that follow can raise the
    // spread again.
    feed(second, 30, 20, 250);
    feed(second, 3, 170, 250);
    notices = openNotices(*window);
    // The first window's notice, still open, and the new one; the closed one is not visible and
    // does not count. The new notice starts empty, without the two earlier lines.
    QCOMPARE(notices.size(), 2);
    const auto secondNotice = std::find_if(notices.cbegin(), notices.cend(), [&](AlarmNotice *n) {
        return n->run() == second->run();
    });
    QVERIFY(secondNotice != notices.cend());
    QCOMPARE(noticeLines(*secondNotice),
             QStringLiteral("Port COM4, window 2: the cells are 170 mV apart, more than 100 mV."));
}

void tst_Alarms::limitsFollowThePreferences()
{
    // A limit of 0 turns that alarm off: even 500 mV and 80.0 °C raise nothing.
    ZelnorSettings().setAlarmLimits({0, 0});
    MdiGraphChild *graph = startWindow();
    feed(graph, 5, 500, 800);
    QVERIFY(openNotices(*window).isEmpty());
    QVERIFY(!graph->windowTitle().startsWith(warningSign));

    // Has to be set up before the action is triggered, because the dialog is modal and trigger()
    // returns only after it has closed.
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([](QDialog *dialog) {
        dialog->findChild<QCheckBox *>(QStringLiteral("cbAlarmTemperature"))->setChecked(true);
        dialog->findChild<QSpinBox *>(QStringLiteral("sbAlarmTemperature"))->setValue(40);
        dialog->findChild<QPushButton *>(QStringLiteral("preferencesButtonOK"))->click();
    }));
    TestSupport::action(*window, "preferencesAct")->trigger();
    QVERIFY(!answerer.gaveUp());
    QCOMPARE(answerer.dialogsSeen(), 1);

    // The window was open before the change, so new limits must reach a run in progress. The
    // spread of 500 mV stays unreported because only the temperature alarm was switched on.
    feed(graph, 3, 500, 450);
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("Alarm on port COM3: temperature 45.0 °C"));
    QCOMPARE(openNotices(*window).size(), 1);
    QCOMPARE(noticeLines(openNotices(*window).first()),
             QStringLiteral("Port COM3, window 1: the temperature is 45.0 °C, more than 40 °C."));
}

void tst_Alarms::storedLimitsHeldToTheOfferedRange()
{
    {
        // Edited by hand: ten times this limit lies past the int range.
        ZelnorSettings settings;
        // The block ends the settings object, and so writes its values out, before the window
        // reads them. 214748365 * 10 is 2147483650, just over the int maximum of 2147483647;
        // wrapped round it would be negative and every temperature would break it.
        settings.setValue("alarm/cellSpread", 5000);
        settings.setValue("alarm/temperature", 214748365);
    }
    MdiGraphChild *graph = startWindow();
    // Below the held limits of 1000 mV and 120 °C, so nothing is raised. With a wrapped limit 22.0
    // °C would already set off the alarm.
    feed(graph, 5, 900, 220);
    QVERIFY(openNotices(*window).isEmpty());

    // Just over both: 1001 against 1000 mV and 120.5 against 120 °C. This shows that values out of
    // range are held to the largest one offered, not ignored.
    feed(graph, 3, 1001, 1205);
    QCOMPARE(openNotices(*window).size(), 1);
    QCOMPARE(noticeLines(openNotices(*window).first()),
             QStringLiteral("Port COM3, window 1: the cells are 1001 mV apart, more than 1000 mV.\n"
                            "Port COM3, window 1: the temperature is 120.5 °C, more than 120 °C."));
}

void tst_Alarms::alarmSound_data()
{
    QTest::addColumn<bool>("audioOutput");
    QTest::addColumn<bool>("soundFile");
    QTest::addColumn<QString>("sound");

    // A sound is expected only when there is both an output to play it and a file beside the
    // program.
    QTest::newRow("audio output and sound file")
        << true << true << TestSupport::besideProgram("alarm.wav");
    QTest::newRow("no sound file") << true << false << QString();
    QTest::newRow("no audio output") << false << true << QString();
}

void tst_Alarms::alarmSound()
{
    QFETCH(bool, audioOutput);
    QFETCH(bool, soundFile);
    QFETCH(QString, sound);
    // Replaces the check from init(), and like the sound file it has to be in place before the
    // alarm is raised.
    AudioOutput::setAvailabilityCheck([audioOutput] { return audioOutput; });
    if (soundFile)
        QVERIFY(TestSupport::writeSilentWav(TestSupport::besideProgram("alarm.wav")));
    MdiGraphChild *graph = startWindow();

    feed(graph, 3, 150, 250);
    // The alarm uses the same endSound member as the end-of-process alert. A null pointer counts
    // as no sound.
    QCOMPARE(window->endSound ? window->endSound->fileName() : QString(), sound);
    // The alarm itself does not wait for the sound.
    QCOMPARE(openNotices(*window).size(), 1);
}

void tst_Alarms::noticeStopsTheDeviceThroughItsWindow_data()
{
    QTest::addColumn<bool>("readerStopped");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("device feeds the window")
        << false << QByteArray("#STOP\r\n") << "The stop command went to the device.";
    QTest::newRow("reader gone") << true << QByteArray()
                                 << "Nothing was sent: no device feeds this window any more.";
}

void tst_Alarms::noticeStopsTheDeviceThroughItsWindow()
{
    QFETCH(bool, readerStopped);
    QFETCH(QByteArray, sent);
    QFETCH(QString, outcome);
    PseudoTerminal terminal;
    QVERIFY(terminal.isValid());
    AlarmNotice *notice = noticeOfLiveRun(terminal);
    QVERIFY(notice);
    QCOMPARE(noticeLines(notice),
             QStringLiteral("Port %1, window 1: the temperature is 65.0 °C, more than 55 °C.")
                 .arg(terminal.slavePath()));
    QVERIFY(stopButton(notice)->isEnabled());
    // Stopped only after the notice is up, so the notice has to find out at the click that no
    // reader is left.
    if (readerStopped)
        window->readers().first()->stop();

    stopButton(notice)->click();
    // Asks for one byte more than expected, 8 for the 7 of the stop command, so that anything sent
    // after it would show. When nothing is expected, a short wait of 200 ms does.
    QCOMPARE(terminal.receive(sent.size() + 1, sent.isEmpty() ? 200 : 2000), sent);
    QCOMPARE(noticeOutcome(notice), outcome);
    // Once the command has gone out the button is disabled; when nothing was sent it stays
    // enabled. The notice stays open in both cases so that the outcome can be read.
    QCOMPARE(stopButton(notice)->isEnabled(), readerStopped);
    QVERIFY(notice->isVisible());
}

void tst_Alarms::returnInTheNoticeClosesItWithoutStopping()
{
    PseudoTerminal terminal;
    QVERIFY(terminal.isValid());
    // A guarded pointer, since closing may delete the notice and it is looked at again afterwards.
    const QPointer<AlarmNotice> notice = noticeOfLiveRun(terminal);
    QVERIFY(notice);
    const auto *buttons = notice->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    // Return presses the default button, so this has to be Close and never the stop button, or a
    // stray key would end a charge.
    QVERIFY(buttons->button(QDialogButtonBox::Close)->isDefault());
    QVERIFY(!stopButton(notice)->isDefault());

    // Typed where the keyboard is in the notice, as a key meant for another window.
    QWidget *focus = notice->focusWidget();
    QTest::keyClick(focus ? focus : notice.data(), Qt::Key_Return);
    QCOMPARE(terminal.receive(1, 200), QByteArray());
    // Deleted or merely hidden, both count as closed. The reader must still be there, as closing
    // the notice leaves the device alone.
    QVERIFY(!notice || !notice->isVisible());
    QCOMPARE(window->readers().size(), 1);
}

void tst_Alarms::noticeClosesWithItsWindow()
{
    MdiGraphChild *graph = startWindow();
    feed(graph, 3, 150, 250);
    QCOMPARE(openNotices(*window).size(), 1);
    const QPointer<AlarmNotice> notice = openNotices(*window).first();

    // Leaves nothing unsaved, so that the close below has no records to ask about.
    graph->run()->discardUnsavedRecords();
    graph->close();
    TestSupport::processDeferredDeletes();
    QVERIFY(window->graphWindows().isEmpty());
    // The first pass destroys the graph window; this one covers a notice that is scheduled for
    // deletion only as a result of that.
    TestSupport::processDeferredDeletes();
    QVERIFY(!notice);
}

// The class is declared in this source file, so the moc output has to be included after it.
QTEST_MAIN(tst_Alarms)
#include "tst_alarms.moc"
