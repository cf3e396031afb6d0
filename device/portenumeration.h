#ifndef PORTENUMERATION_H
#define PORTENUMERATION_H

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The serial ports present now, as the system lists them. Every part of the
// program that asks which ports exist asks here, so that one lister can be
// replaced, for instance by pseudo-terminals in the tests.
class PortEnumeration
{
    Q_DECLARE_TR_FUNCTIONS(PortEnumeration)

public:
    // What the system tells of one port. The name is what a reader opens.
    struct Port
    {
        QString name;
        QString description;
        QString manufacturer;
        QString serialNumber;
        bool hasUsbIds = false;
        quint16 vendorId = 0;
        quint16 productId = 0;
    };
    using Lister = std::function<QList<Port>()>;

    // Every port present, in the system's order.
    static QList<Port> availablePorts();
    // The ports the program offers to listen on, sorted by name; logged.
    static QList<Port> offeredPorts();
    static QStringList names(const QList<Port> &ports);
    // A few lines that tell identical adapters apart, for a tool tip.
    static QString details(const Port &port);

    // A port named by its device file, such as /dev/rfcomm0 or a symbolic link
    // to one, for the devices the system does not list.
    static bool isDevicePath(const QString &name);
    // Whether a reader may open the port now: it is among the ports the system
    // lists, or it is a device path whose file exists.
    static bool isPresent(const QString &name, const QStringList &listed);
    // The port of a device path, as the preferences list it.
    static Port devicePort(const QString &path);

    // Replaces the system's enumeration; an empty lister brings it back.
    static void setLister(Lister lister);
};

#endif // PORTENUMERATION_H
