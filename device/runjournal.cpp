#include "runjournal.h"

#include "datafile.h"
#include "wholefile.h"
#include "zelnor3data.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A journal's name: start time, port, and a number when two runs on one port
// start in the same millisecond, as in 20260301-102205-120_COM3.zcv. The port
// is percent-encoded, "_" included, so that a device path makes a file name
// and the parts can be told apart again.
const char TimeFormat[] = "yyyyMMdd-HHmmss-zzz";
const char Extension[] = ".zcv";
const QChar Separator = QLatin1Char('_');
// Journal names tried for one port and start time.
const int MaxRunsAtOnce = 100;

QString journalName(const QString &port, const QDateTime &start, int number)
{
    QString name = start.toString(QLatin1String(TimeFormat)) + Separator
                   + QString::fromLatin1(QUrl::toPercentEncoding(port, QByteArray(), "_"));
    if (number > 1)
        name += Separator + QString::number(number);
    return name + QLatin1String(Extension);
}

bool readJournalName(const QString &fileName, QString *port, QDateTime *start)
{
    if (!fileName.endsWith(QLatin1String(Extension)))
        return false;
    const QStringList parts =
        fileName.left(fileName.size() - int(qstrlen(Extension))).split(Separator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    *start = QDateTime::fromString(parts.at(0), QLatin1String(TimeFormat));
    *port = QUrl::fromPercentEncoding(parts.at(1).toLatin1());
    return start->isValid() && !port->isEmpty();
}

// Opens a journal that a run left, to be read and cut, but never a link or
// anything else put in its place.
bool openLeftFile(QFile &file)
{
#ifdef Q_OS_UNIX
    const int handle =
        ::open(QFile::encodeName(file.fileName()).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return false;
    struct stat status;
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)
        || !file.open(handle, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return false;
    }
    return true;
#else
    return !QFileInfo(file.fileName()).isSymLink() && file.open(QIODevice::ReadWrite);
#endif
}

// Syncs the file to disk on a worker thread, which can take long on a busy
// disk. The duplicate descriptor keeps the file open there however soon the
// journal closes it.
void syncInBackground(int handle)
{
#ifdef Q_OS_UNIX
    const int copy = ::dup(handle);
    if (copy < 0)
        return;
    QThreadPool::globalInstance()->start([copy] {
        ::fdatasync(copy);
        ::close(copy);
    });
#else
    // Elsewhere the system writes the lines out in its own time.
    Q_UNUSED(handle)
#endif
}

} // namespace

RunJournal::RunJournal(const QString &path, const QString &port, const QDateTime &start)
    : file(path)
    , lock(lockPath(path))
    , m_port(port)
    , m_startTime(start)
    , syncTimer(new QTimer(this))
{
    syncTimer->setObjectName(QStringLiteral("syncTimer"));
    syncTimer->setSingleShot(true);
    syncTimer->setInterval(SyncIntervalMs);
    connect(syncTimer, &QTimer::timeout, this, &RunJournal::sync);
}

RunJournal::~RunJournal() = default;

QString RunJournal::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QLatin1String("/journal");
}

QString RunJournal::lockPath(const QString &journalPath)
{
    return journalPath + QLatin1String(".lock");
}

RunJournal::Created RunJournal::create(const QString &folder, const QString &port,
                                       const QDateTime &start)
{
    if (!QDir().mkpath(folder))
        return {nullptr, Outcome::failed(Outcome::CannotMakeFolder, folder)};
    for (int number = 1; number <= MaxRunsAtOnce; ++number) {
        const QString path = folder + QLatin1Char('/') + journalName(port, start, number);
        std::unique_ptr<RunJournal> journal(new RunJournal(path, port, start));
        // The lock comes first, so that no instance ever sees the journal unheld.
        if (!journal->lock.lock()) {
            if (journal->lock.error() == QLockFile::LockFailedError)
                continue;
            return {nullptr, Outcome::failed(Outcome::CannotLock, lockPath(path))};
        }
        // Only a file made here: an entry of that name, a link too, is left alone.
        if (journal->file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return {std::move(journal), Outcome::done()};
        const QFileInfo taken(path);
        if (!taken.exists() && !taken.isSymLink())
            return {nullptr,
                    Outcome::failed(Outcome::CannotOpen, path, journal->file.errorString())};
    }
    return {nullptr, Outcome::failed(Outcome::TooManyJournals, port)};
}

std::vector<std::unique_ptr<RunJournal>> RunJournal::takeLeftJournals(const QString &folder)
{
    std::vector<std::unique_ptr<RunJournal>> journals;
    const QDir dir(folder);
    // A link is no run's journal: what it points to is none of the program's.
    const QStringList names = dir.entryList({QLatin1Char('*') + QLatin1String(Extension)},
                                            QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : names) {
        QString port;
        QDateTime start;
        if (!readJournalName(name, &port, &start))
            continue;
        std::unique_ptr<RunJournal> journal(new RunJournal(dir.filePath(name), port, start));
        if (!journal->lock.takeLeft() || !journal->settleLeftFile())
            continue;
        if (journal->m_recordCount == 0) {
            journal->remove();
            continue;
        }
        // Offered with what it holds as a data file, or with why it does not load.
        DataFile data(journal->filePath());
        journal->m_readOutcome = data.read();
        journal->m_recordCount = data.records().size();
        journals.push_back(std::move(journal));
    }
    return journals;
}

bool RunJournal::settleLeftFile()
{
    // A file opened by its handle forgets its name.
    const QString path = file.fileName();
    if (!openLeftFile(file))
        return false;
    // Only whole lines count: the last one may have been cut short by a power
    // cut and must not be read as a record.
    qint64 wholeSize = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (!line.endsWith('\n'))
            break;
        wholeSize += line.size();
        if (line.startsWith('#'))
            ++m_recordCount;
    }
    if (wholeSize < file.size())
        file.resize(wholeSize);
    file.close();
    file.setFileName(path);
    return true;
}

Outcome RunJournal::append(const Zelnor3Data &record)
{
    return writeLines(DataFile::recordLines(record), 1);
}

Outcome RunJournal::appendResistances(const Zelnor3Data &record)
{
    if (!record.resistancesValid)
        return Outcome::done();
    return writeLines(record.toResistanceLine() + QLatin1Char('\n'), 0);
}

Outcome RunJournal::writeLines(const QString &lines, int records)
{
    if (failed || !file.isOpen())
        return Outcome::failed(Outcome::CannotWrite, file.fileName(), m_writeFailure);
    // Unbuffered: the lines go to the system in this call.
    const QByteArray bytes = lines.toLatin1();
    if (!WholeFile::writeAll(file, bytes)) {
        failed = true;
        m_writeFailure = file.errorString();
        // A part of a line would run into the next one written.
        file.resize(writtenSize);
        file.close();
        return Outcome::failed(Outcome::CannotWrite, file.fileName(), m_writeFailure);
    }
    writtenSize += bytes.size();
    m_recordCount += records;
    if (!syncTimer->isActive())
        syncTimer->start();
    return Outcome::done();
}

void RunJournal::sync()
{
    syncTimer->stop();
    if (file.isOpen())
        syncInBackground(file.handle());
}

void RunJournal::remove()
{
    syncTimer->stop();
    file.close();
    file.remove();
    lock.unlock();
}
