#ifndef GRAPHLAYOUT_H
#define GRAPHLAYOUT_H

#include <QRect>

// Pixel layout of a graph window: two stacked plot areas over one time axis in
// the normal view, the enlarged plot of the zoomed view and the legend column.
// Width and height are those of the contents rectangle measured as
// right - left and bottom - top.
struct GraphLayout
{
    int plotLeft = 0;
    int plotRight = 0;
    int timeAxisY = 0;
    int upperTop = 0;
    int upperBottom = 0;
    int lowerTop = 0;
    int lowerBottom = 0;
    QRect upperArea;
    QRect lowerArea;
    int timeTicks = 0;  // intervals of the time axis
    int valueTicks = 0; // intervals of each value axis

    static GraphLayout normalView(int width, int height, int sampleCount);

    // Thin band in the middle of the lower area that shows the shape of the
    // internal resistance.
    static int resistanceBandTop(int lowerTop, int lowerBottom);
    static int resistanceBandBottom(int lowerTop, int lowerBottom);

    // The zoomed plot; a balancer target leaves room for the legend column.
    static QRect zoomRect(int width, int height, bool balancerTarget);

    // Baseline of the first legend line, centring the legend in the window
    // when there is room for it.
    static int cellLegendTop(int height, int cellCount);
    static int statisticsLegendTop(int height);
    // Left end of the legend lines and left edge of the legend texts.
    static int legendLineLeft(int width) { return width - 54; }
    static int legendLineRight(int width) { return width - 41; }
    static int legendTextLeft(int width) { return width - 38; }
};

#endif // GRAPHLAYOUT_H
