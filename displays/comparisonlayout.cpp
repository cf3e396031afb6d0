#include "comparisonlayout.h"

#include <cstdlib>

QRect ComparisonLayout::plotRect(int width, int height)
{
    return QRect(QPoint(55, 32), QPoint(width - 40, height - 30));
}

int ComparisonLayout::majorTimeTicks(int width)
{
    return width > 499 ? 8 : 4;
}

int ComparisonLayout::legendTop(int height, int entries)
{
    const int legendHeight = LegendSpacing * entries;
    return legendHeight <= height - 1 ? (height - legendHeight) / 2 : 16;
}

int ComparisonLayout::legendColumnLeft(int width)
{
    return width - 39;
}

int ComparisonLayout::legendEntryAt(int y, int height, int entries)
{
    const int top = legendTop(height, entries);
    for (int i = 0; i < entries; ++i) {
        if (std::abs(y - (top + i * LegendSpacing)) <= LegendSpacing / 2)
            return i;
    }
    return -1;
}
