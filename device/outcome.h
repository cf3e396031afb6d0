#ifndef OUTCOME_H
#define OUTCOME_H

#include <QString>

// How an operation that can fail ended: done, or why not. A failure names its
// kind, what it concerns (a file, a folder or a port) and the system's own
// words when the system gave any, such as "No space left on device". The
// operations make no text of it: the caller decides whether the user reads it
// in the status bar, in a box or on the terminal, and how.
class Outcome
{
public:
    enum Failure {
        NoFailure,
        CannotOpen,       // the file or the port would not open
        CannotWrite,      // the file could not be written
        OutOfMemory,      // the records of the file do not fit in memory
        HeaderError,      // the file's first line is of no kind the program reads
        DataError,        // a later line of the file does not read
        NoData,           // the file holds fewer than two records
        CannotMakeFolder, // the folder could not be made
        CannotLock,       // the lock file could not be made
        TooManyJournals,  // every journal name of the port's run is taken
    };

    // Done.
    Outcome() = default;
    // Done; a table read may have left some of its rows out.
    static Outcome done(int rowsLeftOut = 0)
    {
        Outcome outcome;
        outcome.m_rowsLeftOut = rowsLeftOut;
        return outcome;
    }
    static Outcome failed(Failure failure, const QString &subject,
                          const QString &systemReason = QString())
    {
        Outcome outcome;
        outcome.m_failure = failure;
        outcome.m_subject = subject;
        outcome.m_systemReason = systemReason;
        return outcome;
    }

    bool ok() const { return m_failure == NoFailure; }
    explicit operator bool() const { return ok(); }

    Failure failure() const { return m_failure; }
    // The file, folder or port the failure concerns.
    QString subject() const { return m_subject; }
    // Empty when the system gave no reason.
    QString systemReason() const { return m_systemReason; }
    // The rows of a table file that a read left out, because no device line
    // carries their values.
    int rowsLeftOut() const { return m_rowsLeftOut; }

private:
    Failure m_failure = NoFailure;
    QString m_subject;
    QString m_systemReason;
    int m_rowsLeftOut = 0;
};

#endif // OUTCOME_H
