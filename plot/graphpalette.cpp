#include "graphpalette.h"

// background, text, axis, grid, cross-hair, current, voltage slope, curve width,
// brightest
const GraphPalette GraphPalette::onBlack{ Qt::black,
                                          Qt::white,
                                          QColor(180, 180, 180),
                                          QColor(80, 80, 80),
                                          QColor(150, 150, 150),
                                          QColor(0x00, 0x7A, 0xF5),
                                          QColor(0xFF, 0xFF, 0x00),
                                          1,
                                          1.0 };

const GraphPalette GraphPalette::onWhite{ Qt::white,
                                          Qt::black,
                                          QColor(127, 127, 127),
                                          QColor(215, 215, 215),
                                          QColor(90, 90, 90),
                                          QColor(0, 0, 255),
                                          QColor(0xFF, 0xD7, 0x00),
                                          2,
                                          0.4 };

QColor GraphPalette::ink(const QColor &color) const
{
    // Luma of the gamma-encoded components, as the eye ranks them.
    const double luma = 0.2126 * color.redF() + 0.7152 * color.greenF() + 0.0722 * color.blueF();
    if (luma <= brightest)
        return color;
    const double scale = brightest / luma;
    return QColor::fromRgbF(color.redF() * scale, color.greenF() * scale, color.blueF() * scale);
}
