#ifndef RUNJOURNAL_H
#define RUNJOURNAL_H

#include "journallock.h"
#include "outcome.h"

#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class Zelnor3Data;

// The journal of one live run: every record the run stores is appended
// to a telemetry file as it arrives, so that a crash or a power cut loses at
// most the line being written. The file is named by the run's port and start
// time and is a data file like any saved one.
//
// Beside it a lock (JournalLock) marks the journal as in use. A journal whose
// writer has gone without removing it was left by a run that did not end
// cleanly; takeLeftJournals() finds those, and no two instances take the same
// one. Symbolic links in the folder are never followed.
class RunJournal : public QObject
{
    Q_OBJECT

public:
    // The longest a line waits before it is synced to disk.
    static constexpr int SyncIntervalMs = 5000;

    ~RunJournal() override;

    // "journal" in the program's data folder.
    static QString defaultFolder();

    struct Created
    {
        std::unique_ptr<RunJournal> journal; // null when none could be made
        Outcome outcome;
    };
    // A new, empty journal in folder for the run on port that started at start,
    // or why none could be made.
    static Created create(const QString &folder, const QString &port, const QDateTime &start);
    // The journals in folder that no running instance holds, now held by the
    // caller, oldest first. A torn last line is cut off the file; a journal
    // without a single whole record is removed instead. Each is read as a data
    // file: its record count is what it holds, and readOutcome() tells
    // whether it loads.
    static std::vector<std::unique_ptr<RunJournal>> takeLeftJournals(const QString &folder);

    QString filePath() const { return file.fileName(); }
    QString port() const { return m_port; }
    QDateTime startTime() const { return m_startTime; }
    // Records held: counted as their lines are written, or as a data file
    // reads the journal that a run left.
    int recordCount() const { return m_recordCount; }
    // How a journal that a run left reads as a data file.
    Outcome readOutcome() const { return m_readOutcome; }

    // Appends the lines a data file holds for the record. Once a write fails
    // the journal takes nothing more, and every append tells why.
    Outcome append(const Zelnor3Data &record);
    // Appends the cell-resistance line of a record written before, if it has one.
    Outcome appendResistances(const Zelnor3Data &record);
    // Has what was written so far synced to disk now, as when a run ends.
    void sync();
    // Deletes the journal and its lock: the run has been saved or discarded.
    void remove();

    bool hasFailed() const { return failed; }

private:
    RunJournal(const QString &path, const QString &port, const QDateTime &start);

    // The lock file beside a journal.
    static QString lockPath(const QString &journalPath);
    // Cuts a torn last line off a journal that a run left and counts its
    // records; false when it cannot be read.
    bool settleLeftFile();
    Outcome writeLines(const QString &lines, int records);

    QFile file;
    JournalLock lock;
    QString m_port;
    QDateTime m_startTime;
    int m_recordCount = 0;
    Outcome m_readOutcome = Outcome::done();
    // File size after the last whole write; a failed write is cut back to it.
    qint64 writtenSize = 0;
    bool failed = false;
    // The system's reason why the journal's last write failed.
    QString m_writeFailure;
    // Runs while lines wait to be synced.
    QTimer *syncTimer;
};

#endif // RUNJOURNAL_H
