#include "portenumeration.h"

#include "diagnostics.h"
#include "serialreader.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace {

QList<PortEnumeration::Port> systemPorts()
{
    QList<PortEnumeration::Port> ports;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos) {
        PortEnumeration::Port port;
        port.name = info.portName();
        port.description = info.description();
        port.manufacturer = info.manufacturer();
        port.serialNumber = info.serialNumber();
        port.hasUsbIds = info.hasVendorIdentifier() && info.hasProductIdentifier();
        port.vendorId = info.vendorIdentifier();
        port.productId = info.productIdentifier();
        ports << port;
    }
    return ports;
}

PortEnumeration::Lister &currentLister()
{
    static PortEnumeration::Lister lister = systemPorts;
    return lister;
}

QString hex4(quint16 id)
{
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}

} // namespace

QList<PortEnumeration::Port> PortEnumeration::availablePorts()
{
    return currentLister()();
}

QList<PortEnumeration::Port> PortEnumeration::offeredPorts()
{
    const QList<Port> available = availablePorts();
    // The reader owns the rule of which names are offered, and their order.
    const QStringList offered = SerialReader::offeredPorts(names(available));
    qCDebug(lcSerial) << "List of ports:" << offered;

    QList<Port> ports;
    for (const QString &name : offered) {
        for (const Port &port : available) {
            if (port.name == name) {
                ports << port;
                break;
            }
        }
    }
    return ports;
}

QStringList PortEnumeration::names(const QList<Port> &ports)
{
    QStringList names;
    for (const Port &port : ports)
        names << port.name;
    return names;
}

QString PortEnumeration::details(const Port &port)
{
    QStringList lines;
    if (!port.description.isEmpty())
        lines << tr("Description: %1").arg(port.description);
    if (!port.manufacturer.isEmpty())
        lines << tr("Manufacturer: %1").arg(port.manufacturer);
    if (!port.serialNumber.isEmpty())
        lines << tr("Serial number: %1").arg(port.serialNumber);
    if (port.hasUsbIds)
        lines << tr("USB id: %1:%2").arg(hex4(port.vendorId), hex4(port.productId));
    if (lines.isEmpty())
        return tr("%1: the system tells nothing more of this port.").arg(port.name);
    lines.prepend(port.name);
    return lines.join(QLatin1Char('\n'));
}

bool PortEnumeration::isDevicePath(const QString &name)
{
    return QDir::isAbsolutePath(name);
}

bool PortEnumeration::isPresent(const QString &name, const QStringList &listed)
{
    return listed.contains(name) || (isDevicePath(name) && QFileInfo::exists(name));
}

PortEnumeration::Port PortEnumeration::devicePort(const QString &path)
{
    Port port;
    port.name = path;
    port.description = tr("Added by its device path");
    return port;
}

void PortEnumeration::setLister(Lister lister)
{
    currentLister() = lister ? std::move(lister) : Lister(systemPorts);
}
