#include "niceticks.h"

#include <cmath>
#include <initializer_list>

NiceTicks NiceTicks::covering(double lo, double hi, int intervals)
{
    if (!(hi > lo) || intervals <= 0)
        return { lo, hi, intervals > 0 ? (hi - lo) / intervals : 0.0 };

    // Rounding slack, so that a bound already on a multiple of the step stays there.
    const double slack = 1e-9 * (hi - lo);
    // Lowering the start to a multiple of the step can call for larger steps,
    // a single interval across zero for any: that range is kept.
    constexpr int decades = 12;
    double decade = std::pow(10.0, std::floor(std::log10((hi - lo) / intervals)));
    for (int d = 0; d < decades; ++d, decade *= 10) {
        for (const double mantissa : { 1.0, 2.0, 5.0 }) {
            const double step = mantissa * decade;
            double first = std::round(lo / step) * step;
            if (first > lo + slack)
                first -= step;
            if (first + intervals * step >= hi - slack)
                return { first, first + intervals * step, step };
        }
    }
    return { lo, hi, (hi - lo) / intervals };
}
