#ifndef TELEMETRYSOURCE_H
#define TELEMETRYSOURCE_H

#include "zelnor3data.h"

// Where the simulator's records come from: a modelled run or a replayed file.
// A source starts before its first record; each moveToNext() makes the next
// record current.
class TelemetrySource
{
public:
    virtual ~TelemetrySource() = default;

    // True once the current record is the last one.
    virtual bool atEnd() const = 0;
    // Simulated seconds from the current record (or the start) to the next.
    virtual double secondsToNext() const = 0;
    virtual void moveToNext() = 0;
    // The record as the device reports it now.
    virtual Zelnor3Data current() const = 0;
};

#endif // TELEMETRYSOURCE_H
