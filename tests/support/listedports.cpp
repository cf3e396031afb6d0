#include "listedports.h"

ListedPorts::ListedPorts(const QStringList &names)
{
    set(names);
}

ListedPorts::~ListedPorts()
{
    PortEnumeration::setLister({});
}

void ListedPorts::set(const QStringList &names)
{
    QList<PortEnumeration::Port> ports;
    for (const QString &name : names) {
        PortEnumeration::Port port;
        port.name = name;
        ports << port;
    }
    set(ports);
}

void ListedPorts::set(const QList<PortEnumeration::Port> &ports)
{
    PortEnumeration::setLister([ports] { return ports; });
}
