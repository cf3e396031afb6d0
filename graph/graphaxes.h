#ifndef GRAPHAXES_H
#define GRAPHAXES_H

#include "valuerange.h"

// Value range of one axis of the graph window, and the rules that widen the
// range of the plotted data into the range the axis shows.
struct AxisRange
{
    AxisRange() = default;
    AxisRange(double lo, double hi) : lo(lo), hi(hi) {}
    // The range of the data itself.
    AxisRange(const ValueRange &data) : lo(data.lo), hi(data.hi) {}

    double lo = 0.0;
    double hi = 0.0;

    // Current in A: some headroom above the data; a flat or nearly flat
    // current gets a fixed margin.
    static AxisRange current(const AxisRange &data);
    // Temperature in deg C: at least 3.5 degrees, on whole degrees with a
    // margin of one degree below and two above.
    static AxisRange temperature(const AxisRange &data);
    // Internal resistance: the data; a flat series gets 100 on either side.
    static AxisRange resistance(const AxisRange &data);
    // Pack voltage in V: at least the chemistry's whole range for the pack.
    static AxisRange packVoltage(const AxisRange &data, int cellCount, int cellType);
    // Single-cell voltage in V: at least the chemistry's whole range per cell.
    static AxisRange cellVoltage(const AxisRange &data, int cellType);
    // Voltage slope in mV/min: -100 .. 100 for a small slope, else widened so
    // that a charge's slope keeps clear of the voltage curve above it (and a
    // discharge's below).
    static AxisRange voltageSlope(const AxisRange &data, int mode);
    // Energy in mAh: the top rounded up to the next step of 50, 500 or 5000.
    static AxisRange energy(const AxisRange &data);
    // Cell spread in V from 0: the spread fills about the lower 30 % of the area.
    static AxisRange cellSpread(double largestSpread);
};

#endif // GRAPHAXES_H
