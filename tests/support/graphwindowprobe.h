#ifndef GRAPHWINDOWPROBE_H
#define GRAPHWINDOWPROBE_H

#include "mdigraphchild.h"
#include "mdigraphchild_p.h"

// Opens a graph window's private state to the tests: what its last paint laid
// out and mapped, the Qwt objects it draws with, and the state that the mouse
// sets. It holds references into the window, so it lives no longer than that.
class GraphWindowProbe
{
public:
    explicit GraphWindowProbe(MdiGraphChild &window);

    // The view options a paint would use now.
    ViewOptions paintOptions() const;

    // What the last paint laid out and mapped.
    const GraphLayout &layout;
    const QwtScaleMap &timeMap, &currentMap, &temperatureMap, &resistanceMap, &voltageMap,
            &deltaVMap, &energyMap, &cellMap, &spreadMap;
    const int (&legendRows)[MdiGraphChild::CellCount + 1];
    const bool &legendShown;
    const QRect &zoomRect;

    // The state that the mouse sets.
    bool (&selectedCells)[MdiGraphChild::CellCount];
    bool &zoomed, &selecting, &panning;
    QPoint &selectionStart, &crossHair;
    QRect &selectionRect;
    const int &zoomTarget;
    const QwtScaleMap &zoomTimeMap, &zoomPrimaryMap, &zoomSecondaryMap, &zoomResistanceMap;
    const QwtScaleDiv &timeDiv, &primaryDiv, &secondaryDiv;
    const int &minorTicks;

    // The curves, scale engine, scale draws and grid.
    const MdiGraphChild::Plot &plot() const { return *window.plot; }
    // Drops what the curves kept from the paints before: the next paint
    // reduces every long curve afresh.
    void forgetReducedCurves() { window.plot->decimators.clear(); }

private:
    MdiGraphChild &window;
};

#endif // GRAPHWINDOWPROBE_H
