#ifndef CAPACITYBARS_H
#define CAPACITYBARS_H

#include <QColor>
#include <QList>
#include <QString>

// Geometry, colours and texts of the capacity comparison's bars, for a window
// of the given size. Heights and tops are in pixels from the window's top edge.
namespace CapacityBars {

constexpr int SlotCount = 8;

// Space kept free above and below the bars: a fifth of the height, at least 30.
int margin(int height);
// The capacity that fills the drawing height: the largest one, at least 200 mAh.
int scale(const QList<int> &caps);
// Top edge of a bar of the value on that scale; a value of 0 still gets a
// one-pixel bar, standing on the line height - margin.
int barTop(int value, int scale, int height);
QList<int> barTops(const QList<int> &values, int scale, int height);
// The four grey lines: the bars' foot, their full height and two thirds between.
QList<int> gridLines(int height);

// Horizontal place of one of the eight bar slots.
struct Slot
{
    int left;
    int right; // last pixel column of the bar
    int reference; // 25 pixels left of the bar's centre; the labels hang off it
};
Slot slot(int width, int index);

// A charge draws green, a discharge red and any other run yellow.
struct Colours
{
    QColor light; // outline, partial bar
    QColor dark; // capacity bar
};
Colours colours(char mode);

// The partial capacity as a whole percentage of the capacity; empty when the
// capacity is 0 and there is no share to tell.
QString percentText(int inf, int cap);

} // namespace CapacityBars

#endif // CAPACITYBARS_H
