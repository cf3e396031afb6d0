#ifndef GRAPHPALETTE_H
#define GRAPHPALETTE_H

#include <QColor>
#include <QPen>

// The colours that follow the chosen background, for the graph windows and the
// tool windows alike, with the curve pen width that goes with them: thin lines
// read well on black, white (and paper) needs more ink. The colours of
// GraphStyle are the same on both backgrounds, drawn through ink().
struct GraphPalette
{
    QColor background;
    QColor text;         // header, legends, end marker
    QColor axis;         // axis lines, ticks and time labels
    QColor grid;         // dotted grid lines
    QColor crossHair;
    QColor current;      // current curve and its labels
    QColor voltageSlope; // voltage-slope curve and its labels
    int curveWidth;      // every curve; a selected one is a pixel wider
    // The brightest a curve or label may be drawn (luma from 0 to 1): pale
    // colours fade on white, so they are drawn in darker shades of their hue.
    double brightest;

    QPen gridPen() const { return QPen(grid, 1, Qt::DotLine); }
    // A curve's pen, a pixel wider for a curve picked out.
    QPen curvePen(const QColor &color, bool wider = false) const
    {
        return QPen(color, curveWidth + (wider ? 1 : 0));
    }

    // A curve's or label's colour as drawn on this background.
    QColor ink(const QColor &color) const;

    static const GraphPalette onBlack;
    static const GraphPalette onWhite;
    static const GraphPalette &forBackground(bool black) { return black ? onBlack : onWhite; }
};

#endif // GRAPHPALETTE_H
