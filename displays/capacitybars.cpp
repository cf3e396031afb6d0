#include "capacitybars.h"

#include <algorithm>

int CapacityBars::margin(int height)
{
    const double fifth = 0.2 * height;
    return fifth > 30 ? int(fifth) : 30;
}

int CapacityBars::scale(const QList<int> &caps)
{
    int largest = 200;
    for (int cap : caps)
        largest = std::max(largest, cap);
    return largest;
}

int CapacityBars::barTop(int value, int scale, int height)
{
    const int m = margin(height);
    const int barHeight = value == 0 ? 1 : int(double(value) / scale * (height - 2 * m));
    return height - barHeight - m;
}

QList<int> CapacityBars::barTops(const QList<int> &values, int scale, int height)
{
    QList<int> tops;
    tops.reserve(values.size());
    for (int value : values)
        tops << barTop(value, scale, height);
    return tops;
}

QList<int> CapacityBars::gridLines(int height)
{
    const int m = margin(height);
    const int drawingHeight = height - 2 * m;
    return {height - m, m, drawingHeight / 3 + m, 2 * drawingHeight / 3 + m};
}

CapacityBars::Slot CapacityBars::slot(int width, int index)
{
    const int w = width - 60;
    const int gap = int(0.25 * w);
    const int barWidth = int(0.125 * (w - gap));
    const int step = barWidth + gap / 7;
    const int left = 30 + index * step;
    return {left, left + barWidth - 1, barWidth / 2 + 5 + index * step};
}

CapacityBars::Colours CapacityBars::colours(char mode)
{
    switch (mode) {
    case 'C':
        return {QColor(0, 255, 0), QColor(0, 127, 0)};
    case 'D':
        return {QColor(255, 0, 0), QColor(127, 0, 0)};
    default:
        return {QColor(255, 255, 0), QColor(127, 127, 0)};
    }
}

QString CapacityBars::percentText(int inf, int cap)
{
    if (cap == 0)
        return QString();
    return QString::number(double(inf) / cap * 100, 'f', 0) + QLatin1Char('%');
}
