#ifndef MDIGRAPHCHILD_P_H
#define MDIGRAPHCHILD_P_H

// The graph window's private drawing parts, shared by its source files only.

#include "curvedecimator.h"
#include "graphaxes.h"
#include "graphstore.h"
#include "mdigraphchild.h"
#include "scaledrawtime.h"
#include "zelnorplotcurve.h"

#include <QColor>

#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_engine.h>

#include <functional>
#include <optional>
#include <unordered_map>

// The Qwt objects the window draws with.
struct MdiGraphChild::Plot
{
    Plot();

    QwtPlotCurve currentCurve;
    ZelnorPlotCurve temperatureCurve;
    ZelnorPlotCurve resistanceCurve;
    ZelnorPlotCurve voltageCurve;
    ZelnorPlotCurve deltaVCurve;
    ZelnorPlotCurve energyCurve;
    ZelnorPlotCurve cellMinCurve;
    ZelnorPlotCurve cellMaxCurve;
    ZelnorPlotCurve cellAvgCurve;
    ZelnorPlotCurve cellSpreadCurve;
    // One curve object for every single-cell curve in turn.
    ZelnorPlotCurve cellCurve;

    // What each series drew the last time, for the next paint.
    std::unordered_map<const SampleSeries *, CurveDecimator> decimators;

    QwtLinearScaleEngine scaleEngine;
    // The axes and grid of the zoomed view.
    ScaleDrawTime timeScaleDraw;
    QwtScaleDraw leftScaleDraw;
    QwtScaleDraw rightScaleDraw;
    QwtPlotGrid grid;
};

// A column of value labels beside a plot, one label per value tick.
struct MdiGraphChild::LabelColumn
{
    bool rightOfPlot; // right of the plot at plotRight + distance, else at plotLeft - distance
    int distance;
    bool localized;   // "%L1" rather than "%1"
    int fieldWidth;
    int precision;
};

// One row of the style table: what a value series is drawn with.
struct MdiGraphChild::SeriesStyle
{
    QwtPlotCurve &curve;
    QwtScaleMap &map; // its axis in the normal view
    const SampleSeries &values;
    QColor color;
    std::optional<LabelColumn> labels;
    int from; // first sample drawn: filtered series settle only after the warm-up
    // The axis range the normal view gives the data's extent.
    std::function<AxisRange(const AxisRange &data)> axis;
};

#endif // MDIGRAPHCHILD_P_H
