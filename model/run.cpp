#include "run.h"

#include "datafile.h"
#include "runjournal.h"
#include "runregistry.h"
#include "serialreader.h"

#include <QFileInfo>
#include <QStringList>

#include <new>

namespace {
const char RecoveredTimeFormat[] = "yyyy-MM-dd HH:mm:ss";
} // namespace

Run::Run(QObject *parent)
    : QObject(parent)
    , m_title(tr("No file name"))
{
}

Run::~Run()
{
    // A run deleted while its reader still feeds it must not stay the
    // reader's target.
    if (m_reader)
        m_reader->forgetGraphWindow();
}

int Run::number() const
{
    const auto *registry = qobject_cast<const RunRegistry *>(parent());
    return registry ? registry->numberOf(this) : 1;
}

QString Run::title() const
{
    return m_alarmMarked ? QString(QChar(0x26A0)) + QLatin1Char(' ') + m_title : m_title;
}

void Run::setReader(SerialReader *serialReader)
{
    m_reader = serialReader;
}

void Run::setPortName(const QString &port)
{
    m_portName = port;
    if (m_untitled)
        m_title = tr("No file name") + QLatin1Char(' ') + port + QLatin1Char('*');
    emit identityChanged();
}

void Run::detachReader()
{
    m_reader = nullptr;
    m_portName.clear();
    const QString name = m_untitled ? tr("No file name") : m_fileName;
    m_title = m_modified ? name + QLatin1Char('*') : name;
    // The run has ended or stopped: what it wrote goes to disk now.
    if (m_journal)
        m_journal->sync();
    emit identityChanged();
    emit ended();
}

void Run::addData(Zelnor3Data &data)
{
    const QString titleBefore = title();
    const bool modifiedBefore = m_modified;
    const bool started = m_store.addData(data);
    if (started) {
        runPort = m_portName;
        runStart = QDateTime::currentDateTime();
        m_liveData = true;
        m_untitled = true;
        emit deviceAnnounced(data.device);
    }
    const Zelnor3Data &stored = m_store.lastData();
    journalRecord(stored);

    if (!m_untitled)
        m_title = m_fileName + QLatin1Char(' ') + m_portName + QLatin1Char('*');
    m_modified = true;
    if (started || !modifiedBefore || title() != titleBefore)
        emit identityChanged();

    emit recordAdded(stored, m_store.cellResistancesDropped());
    for (const AlarmCheck::Alarm &alarm : alarmCheck.check(stored, alarmLimits))
        emit alarmRaised(alarm);
}

Zelnor3Data &Run::lastData()
{
    return m_store.lastData();
}

void Run::updateRic()
{
    journalResistances();
    emit resistancesUpdated(m_store.lastData());
}

void Run::setAlarmLimits(const AlarmLimits &limits)
{
    alarmLimits = limits;
}

void Run::markAlarm()
{
    m_alarmMarked = true;
    emit identityChanged();
}

bool Run::stopProcess()
{
    if (!m_liveData || !m_reader)
        return false;
    m_reader->write(SerialReader::stopCommand());
    return true;
}

Outcome Run::saveToFile(const QString &fileName)
{
    DataFile file(fileName);
    const Outcome saved = file.write(m_store.records());
    // A failed save leaves the run as it was: unnamed runs stay unnamed and
    // unsaved records keep their "*".
    if (!saved)
        return saved;
    // Saved, the run has had the user's attention: the alarm mark goes.
    m_alarmMarked = false;
    // Only the first save names the run.
    if (m_untitled) {
        m_fileName = fileName;
        m_title = fileName;
    }
    // A run whose reader has gone has no port to name.
    if (m_modified)
        m_title = m_portName.isEmpty() ? m_fileName : m_fileName + QLatin1Char(' ') + m_portName;
    m_modified = false;
    m_untitled = false;
    emit identityChanged();
    return saved;
}

Outcome Run::loadFromFile(const QString &fileName)
{
    // The store derives the series as the records are read.
    DataFile file(fileName, m_store.startLoad());
    file.onRecordSettled([this](Zelnor3Data &record) { m_store.loadSettled(record); });
    const Outcome read = file.read();
    if (!read) {
        m_store.resetStore();
        return read;
    }

    // The series of a very large file may not fit in memory where its records
    // did; the run then stays empty and the program carries on.
    try {
        m_store.finishLoad(file.balanceCharge());
    } catch (const std::bad_alloc &) {
        m_store.resetStore();
        return Outcome::failed(Outcome::OutOfMemory, fileName);
    }
    m_untitled = false;
    m_fileName = fileName;
    m_title = fileName;
    m_modified = false;
    m_liveData = false;
    emit loaded();
    emit identityChanged();
    return read;
}

Outcome Run::recoverJournal(std::unique_ptr<RunJournal> journal)
{
    const Outcome read = loadFromFile(journal->filePath());
    if (!read)
        return read;
    // Not the journal's file: the records still wait for a name of the user's.
    m_fileName.clear();
    m_untitled = true;
    m_modified = true;
    m_title = tr("Recovered %1 %2")
                  .arg(journal->port(),
                       journal->startTime().toString(QLatin1String(RecoveredTimeFormat)))
              + QLatin1Char('*');
    runPort = journal->port();
    runStart = journal->startTime();
    m_journal = std::move(journal);
    emit identityChanged();
    return read;
}

QString Run::runFileName() const
{
    // "/dev/ttyUSB0" and "ttyUSB0" alike; no colons, which not every file
    // system takes.
    QStringList parts;
    const QString port = QFileInfo(runPort).fileName();
    if (!port.isEmpty())
        parts << port;
    const QDateTime start = runStart.isValid() ? runStart : QDateTime::currentDateTime();
    parts << start.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    return parts.join(QLatin1Char('_')) + QStringLiteral(".zcv");
}

bool Run::holdsUnsavedRecords() const
{
    return m_modified && !m_store.records().isEmpty();
}

void Run::discardUnsavedRecords()
{
    m_unsavedDiscarded = true;
}

void Run::close()
{
    // Saved or given up: the journal has nothing left to keep.
    if (m_journal) {
        m_journal->remove();
        m_journal.reset();
    }
    if (m_reader)
        m_reader->forgetGraphWindow();
    m_reader = nullptr;
}

void Run::journalRecord(const Zelnor3Data &stored)
{
    // Only a reader's run has a port to name its journal by.
    if (!m_journal && !journalTried && !m_portName.isEmpty()) {
        journalTried = true;
        RunJournal::Created created =
            RunJournal::create(RunJournal::defaultFolder(), m_portName, runStart);
        m_journal = std::move(created.journal);
        if (!m_journal)
            emit journalFailed(created.outcome);
    }
    if (m_journal && !m_journal->hasFailed()) {
        const Outcome written = m_journal->append(stored);
        if (!written)
            emit journalFailed(written);
    }
}

void Run::journalResistances()
{
    if (m_journal && !m_journal->hasFailed()) {
        const Outcome written = m_journal->appendResistances(m_store.lastData());
        if (!written)
            emit journalFailed(written);
    }
}
