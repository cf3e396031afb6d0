#ifndef CAPACITYENTRY_H
#define CAPACITYENTRY_H

#include <QMetaType>

// A run's entry in the capacity comparison.
struct CapacityEntry
{
    int cap = 0;     // charge reached, mAh
    char mode = 'C'; // 'C' charge, 'D' discharge, ' ' any other run
    int inf = 0;     // partial charge, mAh
};

Q_DECLARE_METATYPE(CapacityEntry)

#endif // CAPACITYENTRY_H
