#include "graphpalette.h"

// background, text, axis, grid, current, voltage slope, curve width
const GraphPalette GraphPalette::onBlack{
    Qt::black, Qt::white, QColor(180, 180, 180), QColor(80, 80, 80),
    QColor(0x00, 0x7A, 0xF5), QColor(0xFF, 0xFF, 0x00), 1 };

const GraphPalette GraphPalette::onWhite{
    Qt::white, Qt::black, QColor(127, 127, 127), QColor(215, 215, 215),
    QColor(0, 0, 255), QColor(0xFF, 0xD7, 0x00), 2 };
