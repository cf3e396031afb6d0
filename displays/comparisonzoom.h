#ifndef COMPARISONZOOM_H
#define COMPARISONZOOM_H

#include <qwt_interval.h>

class QPoint;
class QwtScaleMap;

// What the rubber band, the wheel and the right-button pan of the voltage
// comparison do to the intervals of its axis maps. A value map may hold its
// top value first; every operation keeps that order.
namespace ComparisonZoom {

// A drag from one corner to the other zooms once it spans 5 pixels each way;
// anything smaller is a click.
bool bandZooms(const QPoint &from, const QPoint &to);
// The time interval between two times: whole seconds, and at least the
// graph window's minimum span around its centre.
QwtInterval bandTimes(double from, double to);

// The wheel zooms in by 0.9 for each notch turned towards the user and out
// by as much away from the user; delta is in eighths of a degree.
double wheelFactor(int delta);
// Shrinks (factor < 1) or widens the interval about its centre.
void rescale(QwtScaleMap &map, double factor);
// Moves the interval so that the value under the pixel from comes under to.
void pan(QwtScaleMap &map, double from, double to);

} // namespace ComparisonZoom

#endif // COMPARISONZOOM_H
