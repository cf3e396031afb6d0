#ifndef VALUERANGE_H
#define VALUERANGE_H

// The smallest and the largest of some values.
struct ValueRange
{
    double lo = 0.0;
    double hi = 0.0;
};

#endif // VALUERANGE_H
