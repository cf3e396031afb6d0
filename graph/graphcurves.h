#ifndef GRAPHCURVES_H
#define GRAPHCURVES_H

#include "zelnorplotcurve.h"

#include <qwt_plot_curve.h>

// The curves a graph window draws its series with. Each series has a curve of
// its own, every cell too, so that each keeps what it drew for the next paint.
struct GraphCurves
{
    static constexpr int CellCount = 16;

    // The current keeps Qwt's own clipping; the others are clipped by the painter.
    QwtPlotCurve current;
    ZelnorPlotCurve temperature;
    ZelnorPlotCurve resistance;
    ZelnorPlotCurve voltage;
    ZelnorPlotCurve deltaV;
    ZelnorPlotCurve energy;
    ZelnorPlotCurve cellMin;
    ZelnorPlotCurve cellMax;
    ZelnorPlotCurve cellAvg;
    ZelnorPlotCurve cellSpread;
    ZelnorPlotCurve cells[CellCount];
};

#endif // GRAPHCURVES_H
