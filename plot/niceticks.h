#ifndef NICETICKS_H
#define NICETICKS_H

// Ticks a reader takes in at a glance: a value range widened so that a given
// number of equal intervals covers it, each interval a step of 1, 2 or 5 times
// a power of ten, and both ends on multiples of the step.
struct NiceTicks
{
    double lo = 0.0;
    double hi = 0.0;
    double step = 0.0;

    // The smallest such step that covers lo .. hi. An empty or reversed range
    // or no interval is kept as it is.
    static NiceTicks covering(double lo, double hi, int intervals);
};

#endif // NICETICKS_H
