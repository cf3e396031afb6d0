#ifndef LISTEDPORTS_H
#define LISTEDPORTS_H

#include "portenumeration.h"

#include <QStringList>

// While it lives, the program's port enumeration lists these ports instead of
// the system's; names of pseudo-terminal paths open like real ports.
class ListedPorts
{
public:
    explicit ListedPorts(const QStringList &names = {});
    ~ListedPorts();
    ListedPorts(const ListedPorts &) = delete;
    ListedPorts &operator=(const ListedPorts &) = delete;

    void set(const QStringList &names);
    void set(const QList<PortEnumeration::Port> &ports);
};

#endif // LISTEDPORTS_H
