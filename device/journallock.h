#ifndef JOURNALLOCK_H
#define JOURNALLOCK_H

#include <QLockFile>
#include <QString>

// The lock file beside a journal: while it is held, a running instance keeps
// the journal. It is a QLockFile holding the holder's process id, and only a
// lock whose process has gone counts as left behind, however old it is.
//
// A journal that a run left must not stay hidden because its lock cannot be
// taken the usual way: a power cut soon after the run started can leave the
// lock empty, and on a full disk there is no room to write a process id. Such
// a lock is taken by holding the file that is there under the system's file
// lock, as every running holder does, without writing to it.
class JournalLock
{
public:
    explicit JournalLock(const QString &path);
    ~JournalLock();
    Q_DISABLE_COPY(JournalLock)

    // Locks a new journal; false when a lock is there already (error() is
    // then LockFailedError) or cannot be made.
    bool lock();
    // Takes the lock of a journal that a run left; false while a running
    // instance may hold it, or when it cannot be taken.
    bool takeLeft();
    // Lets go of the lock and removes its file.
    void unlock();

    QLockFile::LockError error() const { return lockFile.error(); }

private:
    // Holds the lock file as it is, when no running process holds it.
    bool holdLeftFile();
    // Whether the process that wrote the lock file has gone. made: the file
    // was made empty just now, by this lock.
    bool holderHasGone(bool made) const;

    QString m_path;
    QLockFile lockFile;
    // The lock file held as left, or -1.
    int leftHandle = -1;
};

#endif // JOURNALLOCK_H
