#include "zelnorsettings.h"

#include "alarmcheck.h"
#include "portenumeration.h"

#include <QCoreApplication>

namespace {
const char portsKey[] = "ports";
const char sendTimeKey[] = "sendTime";
const char cellSpreadKey[] = "alarm/cellSpread";
const char temperatureKey[] = "alarm/temperature";

// A limit edited by hand past the highest one the user can choose is held
// there: the wish for a high limit is clear, and the preferences show it.
int limitValue(const QSettings &settings, const char *key, int defaultValue, int highest)
{
    bool ok = false;
    const qint64 value = settings.value(key, defaultValue).toLongLong(&ok);
    if (!ok || value < 0)
        return defaultValue;
    return int(qMin<qint64>(value, highest));
}
} // namespace

ZelnorSettings::ZelnorSettings(QObject *parent)
    : QSettings(QSettings::IniFormat, QSettings::UserScope,
                QCoreApplication::organizationName(), QCoreApplication::applicationName(), parent)
{
}

QStringList ZelnorSettings::ports() const
{
    return value(portsKey).toStringList();
}

QStringList ZelnorSettings::presentPorts() const
{
    const QStringList stored = ports();
    const QStringList listed = PortEnumeration::names(PortEnumeration::availablePorts());
    QStringList present = presentAmong(stored, listed);
    for (const QString &port : stored) {
        if (!present.contains(port) && PortEnumeration::isPresent(port, listed))
            present << port;
    }
    return present;
}

void ZelnorSettings::setPorts(const QStringList &ports)
{
    setValue(portsKey, ports);
    sync();
}

bool ZelnorSettings::sendTime() const
{
    return value(sendTimeKey, false).toBool();
}

void ZelnorSettings::setSendTime(bool send)
{
    setValue(sendTimeKey, send);
    sync();
}

AlarmLimits ZelnorSettings::alarmLimits() const
{
    const AlarmLimits defaults;
    return {limitValue(*this, cellSpreadKey, defaults.cellSpread, AlarmLimits::MaxCellSpread),
            limitValue(*this, temperatureKey, defaults.temperature, AlarmLimits::MaxTemperature)};
}

void ZelnorSettings::setAlarmLimits(const AlarmLimits &limits)
{
    setValue(cellSpreadKey, limits.cellSpread);
    setValue(temperatureKey, limits.temperature);
    sync();
}

QStringList ZelnorSettings::presentAmong(const QStringList &stored, const QStringList &available)
{
    QStringList present;
    for (const QString &name : available) {
        if (stored.contains(name))
            present << name;
    }
    return present;
}
