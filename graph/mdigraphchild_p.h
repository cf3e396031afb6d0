#ifndef MDIGRAPHCHILD_P_H
#define MDIGRAPHCHILD_P_H

// The graph window's private drawing parts, shared by its source files only.

#include "graphaxes.h"
#include "graphcurves.h"
#include "graphstore.h"
#include "mdigraphchild.h"

#include <QColor>

#include <functional>
#include <optional>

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
    PlotArea::Axis axis; // in the normal and in the zoomed view
    const SampleSeries &values;
    QColor color;
    QString name; // in the curve legend
    QString unit; // named at the top of the series' axis
    std::optional<LabelColumn> labels;
    int from; // first sample drawn: filtered series settle only after the warm-up
    // The axis range the normal view gives the data's extent.
    std::function<AxisRange(const AxisRange &data)> axisRange;
};

#endif // MDIGRAPHCHILD_P_H
