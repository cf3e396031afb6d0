#include "alarmtext.h"

namespace {

// Tenths of a degree with one decimal, in the user's notation.
QString degrees(qint64 tenths)
{
    return QStringLiteral("%L1").arg(tenths / 10.0, 0, 'f', 1);
}

} // namespace

QString AlarmText::message(const QString &portName, const AlarmCheck::Alarm &alarm)
{
    if (alarm.kind == AlarmCheck::CellSpread)
        return tr("Alarm on port %1: cell spread %2 mV").arg(portName).arg(alarm.value);
    return tr("Alarm on port %1: temperature %2 °C").arg(portName, degrees(alarm.value));
}

QString AlarmText::noticeLine(const QString &portName, int windowNumber,
                              const AlarmCheck::Alarm &alarm)
{
    if (alarm.kind == AlarmCheck::CellSpread)
        return tr("Port %1, window %2: the cells are %3 mV apart, more than %4 mV.")
            .arg(portName)
            .arg(windowNumber)
            .arg(alarm.value)
            .arg(alarm.limit);
    return tr("Port %1, window %2: the temperature is %3 °C, more than %4 °C.")
        .arg(portName)
        .arg(windowNumber)
        .arg(degrees(alarm.value))
        .arg(alarm.limit);
}
