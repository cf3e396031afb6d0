#include "runregistry.h"

#include "run.h"

RunRegistry::RunRegistry(QObject *parent)
    : QAbstractListModel(parent)
{
}

int RunRegistry::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_runs.size();
}

QVariant RunRegistry::data(const QModelIndex &index, int role) const
{
    const Run *run = index.isValid() ? m_runs.value(index.row()) : nullptr;
    if (!run)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return run->title();
    case NumberRole:
        return index.row() + 1;
    case CapacityRole:
        return QVariant::fromValue(run->capacityEntry());
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> RunRegistry::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(NumberRole, "number");
    names.insert(CapacityRole, "capacity");
    return names;
}

Run *RunRegistry::createRun()
{
    auto *run = new Run;
    addRun(run);
    return run;
}

void RunRegistry::addRun(Run *run)
{
    const int row = m_runs.size();
    beginInsertRows(QModelIndex(), row, row);
    run->setParent(this);
    run->setAlarmLimits(m_alarmLimits);
    m_runs.append(run);
    connect(run, &Run::recordAdded, this, [this, run] { changed(run, {CapacityRole}); });
    connect(run, &Run::identityChanged, this, [this, run] { changed(run, {Qt::DisplayRole}); });
    endInsertRows();
}

void RunRegistry::removeRun(Run *run)
{
    const int row = rowOf(run);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_runs.removeAt(row);
    run->disconnect(this);
    endRemoveRows();
    // Everything that shows the run has let go of it by now.
    delete run;
    // The runs after it moved up.
    if (row < m_runs.size())
        emit dataChanged(index(row), index(m_runs.size() - 1), {NumberRole});
}

int RunRegistry::rowOf(const Run *run) const
{
    return m_runs.indexOf(const_cast<Run *>(run));
}

void RunRegistry::setAlarmLimits(const AlarmLimits &limits)
{
    m_alarmLimits = limits;
    for (Run *run : qAsConst(m_runs))
        run->setAlarmLimits(limits);
}

void RunRegistry::changed(const Run *run, const QVector<int> &roles)
{
    const QModelIndex at = index(rowOf(run));
    emit dataChanged(at, at, roles);
}
