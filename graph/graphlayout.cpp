#include "graphlayout.h"

#include <algorithm>

GraphLayout GraphLayout::normalView(int width, int height, int sampleCount)
{
    GraphLayout layout;
    const int half = (height + 1 - 22) / 2;
    layout.plotLeft = 40;
    layout.plotRight = width - 99;
    layout.timeAxisY = height - 24;
    layout.upperTop = 22;
    layout.upperBottom = half;
    layout.lowerTop = half + 15;
    layout.lowerBottom = 2 * half - 7;
    layout.upperArea = QRect(QPoint(layout.plotLeft, layout.upperTop),
                             QPoint(layout.plotRight, layout.upperBottom));
    layout.lowerArea = QRect(QPoint(layout.plotLeft, layout.lowerTop),
                             QPoint(layout.plotRight, layout.lowerBottom));
    layout.timeTicks = width >= 500 ? 8 : 4;
    // Fewer samples than intervals: one interval per pair of samples.
    if (sampleCount <= layout.timeTicks)
        layout.timeTicks = std::max(0, sampleCount - 1);
    layout.valueTicks = (layout.upperBottom - layout.upperTop) / 40 + 1;
    return layout;
}

int GraphLayout::resistanceBandTop(int lowerTop, int lowerBottom)
{
    const int h = lowerBottom - lowerTop;
    const int s = h / 6;
    return lowerTop + (h - s) / 2;
}

int GraphLayout::resistanceBandBottom(int lowerTop, int lowerBottom)
{
    const int h = lowerBottom - lowerTop;
    const int s = h / 6;
    return lowerTop - 1 + s + (h - s) / 2;
}

QRect GraphLayout::zoomRect(int width, int height, bool balancerTarget)
{
    const int right = balancerTarget ? width - 109 : width - 49;
    return QRect(QPoint(50, 12), QPoint(right, height - 31));
}

int GraphLayout::cellLegendTop(int height, int cellCount)
{
    const int block = 9 * cellCount + 27;
    return height < 2 * block ? 16 : (height + 1 - 2 * block) / 2;
}

int GraphLayout::statisticsLegendTop(int height)
{
    return height <= 71 ? 16 : (height - 71) / 2;
}
