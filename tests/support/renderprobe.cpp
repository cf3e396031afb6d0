#include "renderprobe.h"

#include <QWidget>

#include <cmath>
#include <cstdlib>

namespace {

bool isShade(QRgb pixel, const QColor &color, const QColor &background)
{
    const int wanted[] = { color.red(), color.green(), color.blue() };
    const int under[] = { background.red(), background.green(), background.blue() };
    const int seen[] = { qRed(pixel), qGreen(pixel), qBlue(pixel) };
    // The cover follows from the channel in which colour and background differ most.
    int strongest = 0;
    for (int i = 1; i < 3; ++i) {
        if (std::abs(wanted[i] - under[i]) > std::abs(wanted[strongest] - under[strongest]))
            strongest = i;
    }
    const int contrast = wanted[strongest] - under[strongest];
    if (contrast == 0)
        return false;
    const double cover = double(seen[strongest] - under[strongest]) / contrast;
    if (cover < 0.6 || cover > 1.0)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(seen[i] - (under[i] + cover * (wanted[i] - under[i]))) > 3)
            return false;
    }
    return true;
}

} // namespace

QImage RenderProbe::paint(QWidget &widget, QSize size)
{
    widget.resize(size);
    QImage image(size, QImage::Format_RGB32);
    // A colour the program never paints, so that unpainted pixels stand out.
    image.fill(QColor(1, 2, 3));
    widget.render(&image);
    return image;
}

int RenderProbe::count(const QImage &image, const QRect &area, const QColor &color)
{
    const QRect inside = area.intersected(image.rect());
    const QRgb wanted = color.rgb();
    int found = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixel(x, y) == wanted)
                ++found;
        }
    }
    return found;
}

bool RenderProbe::contains(const QImage &image, const QRect &area, const QColor &color)
{
    return count(image, area, color) > 0;
}

int RenderProbe::runs(const QImage &image, int y, int x0, int x1, const QColor &color)
{
    const QRgb wanted = color.rgb();
    int stretches = 0;
    bool inside = false;
    for (int x = x0; x <= x1; ++x) {
        const bool match = image.pixel(x, y) == wanted;
        if (match && !inside)
            ++stretches;
        inside = match;
    }
    return stretches;
}

bool RenderProbe::containsShade(const QImage &image, const QRect &area, const QColor &color,
                                const QColor &background)
{
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (isShade(image.pixel(x, y), color, background))
                return true;
        }
    }
    return false;
}
