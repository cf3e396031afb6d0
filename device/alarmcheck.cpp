#include "alarmcheck.h"

#include "zelnor3data.h"

#include <QtGlobal>

bool AlarmCheck::Condition::observe(bool holds)
{
    if (!holds) {
        heldFor = 0;
        if (raised && ++clearFor >= ClearRecords)
            raised = false;
        return false;
    }
    clearFor = 0;
    heldFor = qMin(heldFor + 1, HoldRecords);
    if (raised || heldFor < HoldRecords)
        return false;
    raised = true;
    return true;
}

QVector<AlarmCheck::Alarm> AlarmCheck::check(const Zelnor3Data &record, const AlarmLimits &limits)
{
    QVector<Alarm> alarms;
    // The cell statistics are only valid on records with balancer data.
    if (record.flag5 == 'B' && record.cellCount > 0) {
        const qint64 cellSpread = qint64(record.cellVoltageMax) - record.cellVoltageMin;
        if (spread.observe(limits.cellSpread > 0 && cellSpread > limits.cellSpread))
            alarms.append({CellSpread, cellSpread, limits.cellSpread});
    }
    // 0 is the devices' "no reading".
    if (record.temperature != 0) {
        const bool tooHot =
            limits.temperature > 0 && record.temperature > qint64(limits.temperature) * 10;
        if (temperature.observe(tooHot))
            alarms.append({Temperature, record.temperature, limits.temperature});
    }
    return alarms;
}
