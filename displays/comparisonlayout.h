#ifndef COMPARISONLAYOUT_H
#define COMPARISONLAYOUT_H

#include <QRect>

// Pixel layout of the voltage comparison for a contents area of the given width
// and height: the plot with the time axis under it and the voltage axis left of
// it, and the legend column at the right edge.
namespace ComparisonLayout {

constexpr int LegendSpacing = 22;

QRect plotRect(int width, int height);
// Time ticks at most: more on a wide window.
int majorTimeTicks(int width);

// Centre line of the first legend entry: the legend is centred when it fits,
// else it starts near the top.
int legendTop(int height, int entries);
// Clicks at x from here to the right edge go to the legend.
int legendColumnLeft(int width);
// The entry whose row holds y, or -1.
int legendEntryAt(int y, int height, int entries);

} // namespace ComparisonLayout

#endif // COMPARISONLAYOUT_H
