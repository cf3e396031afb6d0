#ifndef TIMEAXIS_H
#define TIMEAXIS_H

#include <QString>

// The time axis of every plot: elapsed seconds as they are shown, and the
// narrowest span a zoom shows.

// Seconds as "hh:mm:ss"; hours may take more than two digits.
QString timeToString(double seconds);

// Widens [*min, *max] to a span of at least 30 around its centre, never below 0.
void ensureMinimumSpan(double *min, double *max);

#endif // TIMEAXIS_H
