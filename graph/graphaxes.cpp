#include "graphaxes.h"

#include "zelnor3data.h"

#include <algorithm>
#include <cmath>

AxisRange AxisRange::current(const AxisRange &data)
{
    AxisRange range = data;
    const double span = data.hi - data.lo;
    if (span >= 0.25) {
        range.hi = data.hi * 1.1;
    } else if (span >= 0.001) {
        range.hi = data.hi + 0.125;
        range.lo = std::max(0.0, data.lo - 0.125);
    } else {
        range.lo = 0.0;
        range.hi = data.hi >= 0.25 ? data.hi * 1.1 : data.hi + 0.125;
    }
    return range;
}

AxisRange AxisRange::temperature(const AxisRange &data)
{
    double lo = data.lo;
    double hi = data.hi;
    const double span = hi - lo;
    if (span < 3.5) {
        lo -= (3.5 - span) / 2;
        hi += (3.5 - span) / 2;
    }
    return { std::floor(lo) - 1, std::floor(hi) + 2 };
}

AxisRange AxisRange::resistance(const AxisRange &data)
{
    if (data.hi == data.lo)
        return { data.lo - 100, data.hi + 100 };
    return data;
}

AxisRange AxisRange::packVoltage(const AxisRange &data, int cellCount, int cellType)
{
    return { std::min(data.lo, cellCount * Zelnor3Data::chemistryVoltageLow(cellType) / 1000.0),
             std::max(data.hi, cellCount * Zelnor3Data::chemistryVoltageHigh(cellType) / 1000.0) };
}

AxisRange AxisRange::cellVoltage(const AxisRange &data, int cellType)
{
    return packVoltage(data, 1, cellType);
}

AxisRange AxisRange::voltageSlope(const AxisRange &data, int mode)
{
    const double span = data.hi - data.lo;
    if (span < 50)
        return { -100, 100 };
    const double above = mode == Zelnor3Data::Discharge ? 1.0 : 0.7;
    const double below = mode == Zelnor3Data::Charge ? 1.0 : 0.7;
    return { data.lo - below * span, data.hi + above * span };
}

AxisRange AxisRange::energy(const AxisRange &data)
{
    const double top = data.hi;
    const double step = top > 10000 ? 5000 : top > 1000 ? 500 : 50;
    return { data.lo, (std::trunc(top / step) + 1) * step };
}

AxisRange AxisRange::cellSpread(double largestSpread)
{
    return { 0.0, largestSpread > 0.13 ? 3.5 * largestSpread : 0.26 };
}
