#include "timeaxis.h"

#include <algorithm>
#include <limits>

QString timeToString(double seconds)
{
    if (!(seconds >= 0)) // negative or not a number
        return QStringLiteral("        ");
    const int t = int(std::min(seconds, double(std::numeric_limits<int>::max())));
    return QStringLiteral("%1:%2:%3")
        .arg(t / 3600, 2, 10, QLatin1Char('0'))
        .arg((t % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(t % 60, 2, 10, QLatin1Char('0'));
}

void ensureMinimumSpan(double *min, double *max)
{
    if (*max - *min >= 30)
        return;
    *max = (*max + *min) / 2 + 15;
    *min = *max - 30;
    if (*min < 0) {
        *min = 0;
        *max = 30;
    }
}
