#include "zelnorsettings.h"

#include <QCoreApplication>
#include <QSerialPortInfo>

namespace {
const char portsKey[] = "ports";
const char sendTimeKey[] = "sendTime";
}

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
    QStringList available;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        available << info.portName();
    return presentAmong(ports(), available);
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

QStringList ZelnorSettings::presentAmong(const QStringList &stored, const QStringList &available)
{
    QStringList present;
    for (const QString &name : available) {
        if (stored.contains(name))
            present << name;
    }
    return present;
}
