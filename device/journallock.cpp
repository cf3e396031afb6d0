#include "journallock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// QLockFile writes the process id as soon as it has made the file. A lock
// without one after this long lost it: the run was cut short before the lock
// reached the disk.
const qint64 WritingTimeMs = 10000;

#ifdef Q_OS_UNIX
// Whether the open file is still the one at path, not one put in its place.
bool isFileAt(int handle, const QByteArray &path)
{
    struct stat opened;
    struct stat named;
    return ::fstat(handle, &opened) == 0 && ::lstat(path.constData(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}
#endif

} // namespace

JournalLock::JournalLock(const QString &path)
    : m_path(path)
    , lockFile(path)
{
    // A lock counts as left only when its process is gone, however old it is.
    lockFile.setStaleLockTime(0);
}

JournalLock::~JournalLock()
{
    unlock();
}

bool JournalLock::lock()
{
    return lockFile.tryLock(0);
}

bool JournalLock::takeLeft()
{
    if (lockFile.tryLock(0))
        return true;
    // QLockFile leaves alone a lock whose process id it cannot read, and one
    // it has no room to replace with its own.
    return lockFile.error() != QLockFile::PermissionError && holdLeftFile();
}

bool JournalLock::holdLeftFile()
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(m_path);
    bool made = false;
    int handle = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0 && errno == ENOENT) {
        handle =
            ::open(name.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        made = handle >= 0;
    }
    if (handle < 0)
        return false;
    // A running holder keeps its lock file under the system's lock.
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0 || !isFileAt(handle, name)
        || !holderHasGone(made)) {
        ::close(handle);
        return false;
    }
    leftHandle = handle;
    return true;
#else
    return false;
#endif
}

bool JournalLock::holderHasGone(bool made) const
{
    if (made)
        return true;
#ifdef Q_OS_UNIX
    qint64 pid = 0;
    QString host;
    QString application;
    if (lockFile.getLockInfo(&pid, &host, &application) && pid > 0
        && pid <= std::numeric_limits<pid_t>::max()) {
        // The processes of another computer sharing the folder cannot be seen.
        if (!host.isEmpty() && host != QSysInfo::machineHostName())
            return false;
        return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    }
#endif
    // No process id: either its holder is writing it right now, or it never
    // reached the disk.
    const QDateTime modified = QFileInfo(m_path).lastModified();
    return qAbs(modified.msecsTo(QDateTime::currentDateTime())) > WritingTimeMs;
}

void JournalLock::unlock()
{
#ifdef Q_OS_UNIX
    if (leftHandle >= 0) {
        // Removed while still held, so that it cannot be another holder's file.
        ::unlink(QFile::encodeName(m_path).constData());
        ::close(leftHandle);
        leftHandle = -1;
        return;
    }
#endif
    lockFile.unlock();
}
