#ifndef RUN_H
#define RUN_H

#include "alarmcheck.h"
#include "capacityentry.h"
#include "graphstore.h"
#include "outcome.h"
#include "runfeed.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>

class RunJournal;

// One device run or one data file: its records and the series derived from
// them, the journal that keeps a live run safe on disk, the alarm check of
// its records, and what tells it apart: file name, port, title, whether it
// holds records not saved. A serial reader feeds it record by record; a data
// file or a journal fills it at once. Windows show it; the program's runs are
// listed by a RunRegistry, which gives each its number.
class Run : public QObject, public RunFeed
{
    Q_OBJECT

public:
    explicit Run(QObject *parent = nullptr);
    ~Run() override;

    const GraphStore &store() const { return m_store; }
    // The run's entry in the capacity comparison.
    CapacityEntry capacityEntry() const { return m_store.capacityEntry(); }

    // 1, 2, 3 ... in the order the registry's runs were made; 1 for a run
    // that belongs to no registry.
    int number() const;
    // The title of the run's window, with the alarm mark when it has one.
    QString title() const;
    QString fileName() const { return m_fileName; }
    // The port whose reader feeds the run; empty for a data file and once
    // released.
    QString portName() const { return m_portName; }
    // True while the run has no file name.
    bool isUntitled() const { return m_untitled; }
    // The run holds records that were not saved since they arrived.
    bool isModified() const { return m_modified; }
    // A reader has fed the run a record.
    bool hasLiveData() const { return m_liveData; }
    // The reader that feeds the run; null for a data file or once released.
    SerialReader *reader() const { return m_reader; }

    // What the reader calls.
    QObject *runFeedObject() override { return this; }
    void setReader(SerialReader *serialReader) override;
    void setPortName(const QString &port) override;
    void detachReader() override;
    void addData(Zelnor3Data &data) override;
    // The newest record; a shared default record while the run is empty.
    Zelnor3Data &lastData() override;
    void updateRic() override;

    // What the records of a live run are checked against from now on.
    void setAlarmLimits(const AlarmLimits &limits);
    // Puts a warning sign before the title until the run is next saved.
    void markAlarm();
    // Asks the device to stop; false when no device feeds the run.
    bool stopProcess();

    // Writes every record to a telemetry file; the first save names the run.
    // A failed save leaves the run as it was.
    Outcome saveToFile(const QString &fileName);
    // Replaces the records by those of a data file, when it holds at least
    // two; the run stays empty otherwise.
    Outcome loadFromFile(const QString &fileName);
    // Fills the run from a journal that a run left when it did not end
    // cleanly, and keeps the journal until the records are saved or given
    // up. When the journal does not load it stays on disk.
    Outcome recoverJournal(std::unique_ptr<RunJournal> journal);
    // A name for a new file of the run's records, without a folder: the base
    // name of the port and the time the run began, as in
    // "ttyUSB0_2024-05-01_14-03-22.zcv".
    QString runFileName() const;

    // Records that arrived live or were recovered and have not been saved since.
    bool holdsUnsavedRecords() const;
    // The user gave up the unsaved records: its window closes without asking.
    void discardUnsavedRecords();
    bool unsavedRecordsDiscarded() const { return m_unsavedDiscarded; }

    // The run's window has closed: no reader feeds the run any more, and its
    // journal goes, for its records were saved or given up.
    void close();

signals:
    // A live record was stored, as stored. cellResistancesDropped: a balancer
    // record lost the cell resistances that the one before it carried.
    void recordAdded(const Zelnor3Data &record, bool cellResistancesDropped);
    // The reader completed the newest record with its cell resistances.
    void resistancesUpdated(const Zelnor3Data &record);
    // The records were replaced by those of a file or a journal.
    void loaded();
    // Its title, file name, port or modified state changed.
    void identityChanged();
    // The reader let go of the run: it ended, changed or stopped.
    void ended();
    // The first record named the device.
    void deviceAnnounced(int device);
    // A record broke a limit of the alarm check.
    void alarmRaised(const AlarmCheck::Alarm &alarm);
    // The run's journal could not be made or written; no more is tried.
    void journalFailed(const Outcome &outcome);

private:
    void journalRecord(const Zelnor3Data &stored);
    void journalResistances();

    GraphStore m_store;
    AlarmCheck alarmCheck;
    AlarmLimits alarmLimits;

    QString m_fileName;
    QString m_portName;
    bool m_untitled = true;
    bool m_modified = false;
    bool m_liveData = false;
    // The title without the alarm mark.
    QString m_title;
    bool m_alarmMarked = false;
    SerialReader *m_reader = nullptr;

    std::unique_ptr<RunJournal> m_journal;
    // Set once a journal was tried, so that a failure is reported once.
    bool journalTried = false;
    // The port and the start of the live or recovered run; they name its
    // journal and the file Save as proposes.
    QString runPort;
    QDateTime runStart;
    bool m_unsavedDiscarded = false;
};

#endif // RUN_H
