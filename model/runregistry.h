#ifndef RUNREGISTRY_H
#define RUNREGISTRY_H

#include "alarmcheck.h"

#include <QAbstractListModel>
#include <QList>

class Run;

// The runs of the program, in the order they were made: one row each, whose
// number (row + 1) the run's window shows; when a run goes, those after it
// move up. The registry owns its runs and hands each the alarm limits. A run's
// row changes (dataChanged) with every record it takes and with its title.
class RunRegistry : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        // Qt::DisplayRole: the run's title
        NumberRole = Qt::UserRole + 1, // int
        CapacityRole,                  // CapacityEntry
    };

    explicit RunRegistry(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A new, empty run in the last row.
    Run *createRun();
    // Takes over a run made elsewhere, such as one filled from a file before
    // it is shown, and puts it in the last row.
    void addRun(Run *run);
    // Takes the run out and deletes it.
    void removeRun(Run *run);

    Run *run(int row) const { return m_runs.value(row); }
    // The run's row, -1 for a run of another registry or none.
    int rowOf(const Run *run) const;
    // The run's number, 0 for a run of another registry or none.
    int numberOf(const Run *run) const { return rowOf(run) + 1; }

    // What the records of every live run are checked against.
    void setAlarmLimits(const AlarmLimits &limits);

private:
    void changed(const Run *run, const QVector<int> &roles);

    QList<Run *> m_runs;
    AlarmLimits m_alarmLimits;
};

#endif // RUNREGISTRY_H
