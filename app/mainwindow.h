#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "alarmcheck.h"
#include "runhost.h"
#include "viewoptions.h"
#include "zelnor3data.h"

#include <QCache>
#include <QList>
#include <QMap>
#include <QMainWindow>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QString>

class CapacityDisplay;
class DataDisplay;
class FrameCoalescer;
class MdiGraphChild;
class Outcome;
class PortReconnector;
class PowerDisplay;
class Run;
class RunRegistry;
class SerialReader;
class ViewState;
class VoltageComparison;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QMessageBox;
class QSound;
class QToolBar;

// The program's frame: the MDI area with a graph window for each run, the
// actions, menus and tool bars, the tool windows, the status bar. It owns the
// runs and the view state, opens a run for each device run that a serial
// reader starts, and tells the user what the runs report.
class MainWindow : public QMainWindow, public RunHost
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    MdiGraphChild *activeMdiChild() const;
    // The run of the active graph window; null when there is none.
    Run *activeRun() const;
    // A new run, shown in a new and active graph window.
    MdiGraphChild *createGraphWindow();
    QList<MdiGraphChild *> graphWindows() const;
    // The active run's number, 0 when there is none.
    int activeWindowNumber() const;
    // The device clock as the set-time command carries it: "ss:mm:HH:dd:MM:yy".
    QString timeCommandText() const override;

    // The view switches that the actions set and every window draws after.
    ViewState *viewState() const { return m_viewState; }
    // The runs of the program, one for each graph window.
    RunRegistry *runs() const { return m_runs; }

    // The tool windows; the voltage comparison only while it is open.
    DataDisplay *dataDisplay() const { return m_dataDisplay; }
    CapacityDisplay *capacityDisplay() const { return m_capacityDisplay; }
    PowerDisplay *powerDisplay() const { return m_powerDisplay; }
    VoltageComparison *voltageComparison() const;

    // One running reader per listened port, in the order they were opened.
    const QList<SerialReader *> &readers() const { return m_readers; }
    // The port whose reader the Recording action stopped; empty when none is paused.
    QString pausedPort() const { return m_pausedPort; }
    // The record last shown and the number of the window it came from, -1 for
    // none; the switches show it again.
    const Zelnor3Data &shownData() const { return m_shownData; }
    int shownWindowNumber() const { return m_shownWindowNumber; }

    // Ports already sent the clock when a run started and when a run ended;
    // each port gets each at most once per program run. Kept by the claims of
    // the readers' clock.
    QMap<QString, bool> clockSentAtStart;
    QMap<QString, bool> clockSentAtEnd;

    // The open end-of-process message and the sound played last; either may
    // go while endProcess() waits for the message, hence the guards.
    QPointer<QMessageBox> endMessageBox;
    QPointer<QSound> endSound;

    // Held for the whole of updateData; not recursive, so nothing reached from
    // there may call updateData again.
    QMutex dataMutex;

public slots:
    void setWhiteBack();
    void setBlackBack();
    void updateMenus();
    void updateWindowMenu();
    void repaintAllWindows();
    void renumerateWindows();
    // Shows the record in the data tool bar, the data display and the bar display.
    void updateData(const Zelnor3Data &data, int nrWin = -1, bool updateRic = false);
    void showMessageStatusBar(const QString &message, int timeout = 0);
    // The end-of-process alert for a reader's device; 0 error, 1 aborted by the
    // user, 2 completed. With the run that ended, the alert also names its
    // window and port and sums it up.
    void endProcess(int mPlayEndId) { endProcess(mPlayEndId, QString(), nullptr); }
    void endProcess(int mPlayEndId, const QString &portName, QObject *endedRun) override;
    // Closes the end-of-process alert; a reader calls it when a new run starts.
    void endProcessMessage() override;
    // The user's own sound, played a few seconds after an alert.
    void onPlayUserMP3();
    // Opens a reader for every stored port and every port of this run that is
    // present and not open yet.
    void startRecording();
    // Adds ports to listen on for this run only, as the command line names
    // them; the start-up opens them with the stored ones, so call it before the
    // event loop runs.
    void listenForThisRun(const QStringList &ports);

signals:
    void toolBarChanged();
    // Emitted by endProcess() and by endProcessMessage().
    void processEnded(int mPlayEndId);
    void endProcessMessageClosed();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Data files dropped on the window open as the open command opens them.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private slots:
    void toolBarData(bool checked);
    void toolBarBarGraph(bool checked);
    void toolBarGraph(bool checked);
    void toolBarTemp(bool checked);
    void toolBarDelta(bool checked);
    void toolBarRw(bool checked);
    void toolBarBalancer(bool checked);
    void toolBarAvg(bool checked);
    void toolBarSelectedCells();
    void toolBarPower(bool checked);
    void toolBarEnergy(bool checked);

    void about();

    void recordingOnStart();
    // Pauses the port of the active window, or resumes the paused port.
    void recording();
    // Runs the preferences and opens and closes readers to match.
    void preferences();

    void toolBarStop();
    void sendTime();

private:
    // The actions, menus, tool bars and readouts carry their member's name as
    // their object name.
    QMdiArea *mdiArea = nullptr;

    QMenu *fileMenu = nullptr;
    QMenu *recentFilesMenu = nullptr;
    QMenu *windowMenu = nullptr;
    QMenu *printMenu = nullptr;
    QMenu *helpMenu = nullptr;
    QMenu *backgroundMenu = nullptr;
    QToolBar *mainToolBar = nullptr;
    QToolBar *dataToolBar = nullptr;

    QAction *openAct = nullptr;
    QAction *saveInPlaceAct = nullptr;
    QAction *saveAct = nullptr;
    QAction *preferencesAct = nullptr;
    QAction *sendTimeAct = nullptr;
    QAction *exitAct = nullptr;
    QAction *recordingAct = nullptr;
    QAction *whiteAct = nullptr;
    QAction *blackAct = nullptr;
    QAction *closeAct = nullptr;
    QAction *closeAllAct = nullptr;
    QAction *tileAct = nullptr;
    QAction *cascadeAct = nullptr;
    QAction *nextAct = nullptr;
    QAction *previousAct = nullptr;
    QAction *separatorAct = nullptr;
    QAction *printCapCompAct = nullptr;
    QAction *printVolCompAct = nullptr;
    QAction *printBarDisplayAct = nullptr;
    QAction *printActivePlotAct = nullptr;
    QAction *aboutAct = nullptr;
    QAction *stopAct = nullptr;
    QAction *dataAct = nullptr;
    QAction *graphAct = nullptr;
    QAction *barGraphAct = nullptr;
    QAction *tempAct = nullptr;
    QAction *deltaAct = nullptr;
    QAction *rwAct = nullptr;
    QAction *balancerAct = nullptr;
    QAction *avgAct = nullptr;
    QAction *selectedCellsAct = nullptr;
    QAction *powerAct = nullptr;
    QAction *energyAct = nullptr;

    QLabel *modeReadout = nullptr;
    QLabel *voltageReadout = nullptr;
    QLabel *currentReadout = nullptr;
    QLabel *temperatureReadout = nullptr;
    QLabel *energyReadout = nullptr;
    QLabel *timeReadout = nullptr;

    DataDisplay *m_dataDisplay = nullptr;
    CapacityDisplay *m_capacityDisplay = nullptr;
    PowerDisplay *m_powerDisplay = nullptr;
    QPointer<VoltageComparison> m_voltageComparison;
    // Tool windows with no stored position take their place when first shown.
    QSet<const QWidget *> m_unplacedToolWindows;

    QList<SerialReader *> m_readers;
    // Ports listened to for this run only, besides the stored ones; never stored.
    QStringList sessionPorts;
    QString m_pausedPort;

    Zelnor3Data m_shownData;
    int m_shownWindowNumber = -1;
    // The readouts show shownData at most once a frame.
    FrameCoalescer *readoutsFrame = nullptr;

    RunFeed *openRun() override;
    void keepInterruptedRun(const QString &portName, RunFeed *run) override;
    RunFeed *takeInterruptedRun(const QString &portName) override;
    bool claimClockAtStart(const QString &portName) override;
    bool claimClockAtEnd(const QString &portName) override;

    void createActions();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void readSettings();
    void writeSettings();
    void restoreToolWindowPosition(QWidget *window, const QString &key);
    void storeToolWindowPosition(QWidget *window, const QString &key) const;
    void showToolWindow(QWidget *window, bool shown);
    void placeToolWindow(QWidget *window);
    void disableViewActions();
    void arrangeOpenedWindows(int opened);
    void openVoltageComparison();
    void closeVoltageComparison();

    // A started reader for the port, kept in readers; null when the port would
    // not open (the reader has told the user why).
    SerialReader *openReader(const QString &portName);
    SerialReader *findReader(const QString &portName) const;
    void forgetLostReader(SerialReader *reader);
    // Tells the user that a port would not open: its name and the system's
    // reason in the status bar and in a box.
    void reportOpenFailure(const Outcome &outcome);
    // A stored port or one of this run, and not paused.
    bool isListenedPort(const QString &portName) const;
    // Opens a reader for a lost port once it is present again, without the
    // warning box of a port that does not open.
    bool reopenLostPort(const QString &portName);

    void createReconnector();
    // The switch actions follow the view state, whoever changes it.
    void bindViewState();
    void showViewState(const ViewOptions &options);

    ViewState *m_viewState;
    RunRegistry *m_runs;

    // Tries the lost ports that are still listened to until they come back.
    PortReconnector *reconnector = nullptr;
    // By port, the run that the loss of the port cut off.
    QMap<QString, QPointer<Run>> interruptedRuns;
    // Set while a lost port is tried: a port that does not open is no news.
    bool quietOpenFailures = false;

    void stopSound();
    // Plays the file as the end-of-process sound; nothing when path is empty.
    void playSound(const QString &path);

    // --- file and print commands (mainwindow_files.cpp) ---
public:
    // The summary of a data file that the open dialog shows after its name,
    // empty when the file yields none; kept in summaryCache.
    QString fileSummary(const QString &path);
    // Opens each file into a graph window of its own, as the open command does;
    // a file that does not load is skipped, its reason left in the status bar.
    // Returns one line for each file skipped, naming it and the reason.
    QStringList openFiles(const QStringList &paths);
    // Opens the files the program was started with, as openFiles() does, and
    // lists those that did not open, with the reasons, in a box that waits
    // for the user: the start-up's own messages would soon replace the
    // status bar's.
    void openStartFiles(const QStringList &paths);

    // Summaries by file path, emptied each time the open dialog opens.
    QCache<QString, QString> summaryCache{100};

public slots:
    void printCapComp();
    void printVolComp();
    void printBarDisplay();
    void printActivePlot();

private slots:
    void openFile();
    // One entry for each recent file, which opens it.
    void fillRecentFilesMenu();
    // Saves the active window to its own file; a window without one is saved as.
    void saveInPlace();
    void saveFile();

public:
    // "Save as" for the run: asks for a file name and saves; false when the
    // user cancelled or the file was not written.
    bool saveRunAs(Run *run);

private:
    // Writes the run to the file, says how that went and remembers the file;
    // false when it was not written.
    bool saveRunTo(Run *run, const QString &fileName);

private:
    // Tells the user what the run reports: its records in the readouts and
    // displays while its window is the active one, its device, its journal
    // and its alarms.
    void watchRun(Run *run);
    // Puts a graph window of the run into the MDI area and makes it the
    // active one; the run goes when its window does.
    MdiGraphChild *showRun(Run *run);
    // The displays show the run's last record, whichever window is active.
    void showLastRecord(const Run *run);
    // updateData, or for a live run's records, whose pace nobody reads at, the
    // same with the readouts and the data display following at the next frame.
    enum class Showing { Now, AtNextFrame };
    void relayData(const Zelnor3Data &data, int nrWin, bool updateRic, Showing showing);
    // The readouts of shownData.
    void showReadouts();
    // A run's window may close once its records are saved or given up; asks
    // the user when they are neither.
    bool mayCloseRun(Run *run);
    // --- end of file and print commands ---

    // --- journals of live runs and windows with unsaved records (mainwindow_journal.cpp) ---
public slots:
    // Offers the runs whose journals were left by an instance that did not end
    // cleanly; main() calls it once the window is shown.
    void offerRecovery();

private:
    // One question for every window with unsaved records before the program
    // ends: Save them all, Discard them all, or Cancel; true when it may end.
    bool settleUnsavedWindows();
    // --- end of journals ---

    // --- safety alarms (mainwindow_alarms.cpp) ---
public:
    // Tells the user at once that a record of the live run broke a limit:
    // a red status-bar message, the run's title mark, the alarm sound, the
    // warning log and the run's alarm notice. Sends nothing to the device.
    void raiseAlarm(Run *run, const AlarmCheck::Alarm &alarm);

private slots:
    // The status bar's text is red only while it shows the alarm message.
    void endAlarmColour(const QString &message);

private:
    void readAlarmLimits();
    void showAlarmNotice(Run *run, const QString &line);

    QString alarmMessage;
    // --- end of safety alarms ---

    // --- exports of the active window (mainwindow_export.cpp) ---
private slots:
    void exportCsv();
    void exportImage();

private:
    QAction *exportCsvAct = nullptr;
    QAction *exportImageAct = nullptr;

    void createExportActions();
    // Remembers the folder of a written export and says where it went.
    void exportWritten(const char *folderKey, const QString &fileName);
    void reportExportFailure(const QString &fileName, const QString &reason);
    // --- end of exports ---
};

#endif // MAINWINDOW_H
