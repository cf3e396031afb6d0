#ifndef ZOOMSTATE_H
#define ZOOMSTATE_H

class MdiGraphChild;

// Puts a graph window into the zoomed view the way the mouse zoom leaves it:
// the zoom maps hold the given intervals (value intervals top value first) and
// the divisions come from the window's scale engine.
struct ZoomState
{
    int target = 1;
    double timeFrom = 0;
    double timeTo = 0;
    double primaryTop = 0;
    double primaryBottom = 0;
    double secondaryTop = 0;
    double secondaryBottom = 0;
    double resistanceTop = 0;
    double resistanceBottom = 0;

    void applyTo(MdiGraphChild &window) const;
};

#endif // ZOOMSTATE_H
