#include "comparisonzoom.h"

#include "timeaxis.h"

#include <QPoint>

#include <qwt_scale_map.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool ComparisonZoom::bandZooms(const QPoint &from, const QPoint &to)
{
    return std::abs(to.x() - from.x()) >= 5 && std::abs(to.y() - from.y()) >= 5;
}

QwtInterval ComparisonZoom::bandTimes(double from, double to)
{
    double low = std::round(std::min(from, to));
    double high = std::round(std::max(from, to));
    ensureMinimumSpan(&low, &high);
    return QwtInterval(low, high);
}

double ComparisonZoom::wheelFactor(int delta)
{
    const int notches = delta / 120;
    const double factor = std::pow(0.9, std::abs(notches));
    return delta > 0 ? 1 / factor : factor;
}

void ComparisonZoom::rescale(QwtScaleMap &map, double factor)
{
    const double centre = (map.s1() + map.s2()) / 2;
    const double half = (map.s2() - map.s1()) / 2 * factor;
    map.setScaleInterval(centre - half, centre + half);
}

void ComparisonZoom::pan(QwtScaleMap &map, double from, double to)
{
    const double shift = map.invTransform(from) - map.invTransform(to);
    map.setScaleInterval(map.s1() + shift, map.s2() + shift);
}
