#ifndef RENDERPROBE_H
#define RENDERPROBE_H

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

// Paints widgets into images and looks for colours in them.
namespace RenderProbe {

// The widget resized to size and rendered into an image of that size.
QImage paint(QWidget &widget, QSize size = QSize(550, 350));
// True when some pixel inside area has exactly the colour.
bool contains(const QImage &image, const QRect &area, const QColor &color);
// Number of pixels of the colour inside area.
int count(const QImage &image, const QRect &area, const QColor &color);
// True when some pixel inside area shows the colour laid over the background
// with at least 60 % cover, as the smoothed edges and strokes of text do.
bool containsShade(const QImage &image, const QRect &area, const QColor &color,
                   const QColor &background);
// Number of separate stretches of the colour along row y from x0 to x1.
int runs(const QImage &image, int y, int x0, int x1, const QColor &color);

} // namespace RenderProbe

#endif // RENDERPROBE_H
