#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include "zelnor3data.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>

class CheckBoxComPort;
class MainWindow;
class MdiGraphChild;
class QAction;
class QDialog;
class QLabel;
class QMainWindow;
class QMdiArea;
class QMenu;
class QPoint;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QWidget;
class ViewState;

namespace TestSupport {

// Test-mode settings location and the program's identity, as the program has
// them; no journal of an earlier run is left.
void prepareApplication();
// Deletes the journals of live runs, which the windows of earlier tests left.
void removeJournals();
// The journals of live runs on disk now, by full path, the oldest run first.
QStringList journalPaths();
// Removes every stored setting, so that the next reader sees the defaults.
void clearSettings();
// Runs the deletions that closed windows scheduled.
void processDeferredDeletes();
// Writes the bytes as the whole contents of the file; false when that fails.
bool writeFile(const QString &path, const QByteArray &contents);
// A short silent sound as a WAV file; false when it cannot be written.
bool writeSilentWav(const QString &path);
// The path of a file next to the test program, in the system's notation, where
// the program looks for its sounds.
QString besideProgram(const QString &name);
// The whole contents of the file; empty when it cannot be read.
QByteArray readFile(const QString &path);
// Every entry of the folder, hidden ones (such as unfinished copies) included.
QStringList folderEntries(const QString &path);
// The time-out of the status bar's current message in ms; 0 while it stays.
int statusTimeout(const QMainWindow &window);
// The main window's action, menu, tool bar or readout that carries the name of
// its member, and its MDI area; null when there is none.
QAction *action(const QMainWindow &window, const QString &name);
QMenu *menu(const QMainWindow &window, const QString &name);
QToolBar *toolBar(const QMainWindow &window, const QString &name);
QLabel *readout(const QMainWindow &window, const QString &name);
QMdiArea *mdiArea(const QMainWindow &window);
// The numbers of the main window's graph windows, in the order they were made.
QList<int> windowNumbers(const MainWindow &window);
// A graph window of a run of its own, which goes with the window, drawn after
// the view state; the run belongs to no main window.
MdiGraphChild *newGraphWindow(const ViewState *viewState, QWidget *parent = nullptr);
// The colour of a label's text.
QColor textColour(const QLabel *label);
// Turns the mouse wheel over the point of the widget by delta eighths of a degree,
// positive away from the user.
void turnWheel(QWidget *widget, const QPoint &position, int delta);
// Runs work with writes limited to files of `bytes` bytes, as a full disk
// would stop them (the limit holds for root too); a write past it fails
// instead of ending the process. False when the limit cannot be set.
bool underFileSizeLimit(qint64 bytes, const std::function<void()> &work);
// The boxes of the ports in the preferences, as shown, top to bottom.
QList<CheckBoxComPort *> portBoxes(const QDialog &preferences);
// The list of journals of the dialog that offers to recover them, and its
// button of that name: "recoverButton", "discardButton" or "laterButton".
QTreeWidget *journalList(const QDialog &recovery);
QPushButton *recoveryButton(const QDialog &recovery, const QString &name);
// A journal left by a run whose writer has gone, holding the records; its
// path, empty when it could not be made.
QString leaveJournal(const QString &folder, const QString &port, const QDateTime &start,
                     const QVector<Zelnor3Data> &records);

// Collects the warnings logged while it lives.
class WarningRecorder
{
public:
    WarningRecorder();
    ~WarningRecorder();
    QStringList warnings() const;
};

} // namespace TestSupport

#endif // TESTSUPPORT_H
