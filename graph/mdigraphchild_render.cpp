#include "mdigraphchild.h"

#include "axisunit.h"
#include "graphaxes.h"
#include "graphlayout.h"
#include "graphpalette.h"
#include "graphstyle.h"
#include "mdigraphchild_p.h"
#include "niceticks.h"
#include "seriessamples.h"
#include "timeaxis.h"
#include "viewstate.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

namespace {

// Distance of the time ticks; a single sample has no interval to divide.
double timeStep(int plotLeft, int plotRight, int timeTicks)
{
    return timeTicks > 0 ? double(plotRight - plotLeft) / timeTicks : 0.0;
}

} // namespace

void MdiGraphChild::paintEvent(QPaintEvent *)
{
    const ViewOptions view = paintOptions();
    const GraphPalette &palette = GraphPalette::forBackground(view.blackBackground);
    QPainter painter(this);
    // Only a legend that this paint draws can be clicked.
    legendShown = false;
    painter.fillRect(contentsRect(), palette.background);
    drawWindowNumber(&painter);
    if (store().records().isEmpty()) {
        drawNoData(&painter, contentsRect(), 40);
        return;
    }
    if (zoomed)
        drawZoomedView(&painter, view, palette);
    else
        drawNormalView(&painter, view, palette);
    drawMeasuringMarkers(&painter, palette);
}

ViewOptions MdiGraphChild::paintOptions() const
{
    return printOptions ? *printOptions : viewState->options();
}

QString MdiGraphChild::buildHeader() const
{
    const RecordList &records = store().records();
    if (records.isEmpty() || records.first().cellCount == 0
            || records.first().mode == Zelnor3Data::NoMode)
        return QString();

    const Zelnor3Data &last = records.last();
    const QChar degree(0x00B0);
    const QString temperature = last.temperature == 0
            ? QStringLiteral("--%1- %2C").arg(QLocale::system().decimalPoint()).arg(degree)
            : QStringLiteral("%L1 %2C").arg(last.temperature / 10.0, 4, 'f', 1).arg(degree);
    const QString separator = QStringLiteral("  ");
    return QStringLiteral("%1 %2x%3")
                   .arg(Zelnor3Data::modeName(last.mode))
                   .arg(last.cellCount, 2)
                   .arg(Zelnor3Data::cellTypeName(last.cellType))
            + separator + QStringLiteral("%L1 V").arg(last.voltage / 1000.0, 5, 'f', 2)
            + separator + QStringLiteral("%L1 A").arg(last.current / 1000.0, 5, 'f', 2)
            + separator + temperature
            + separator
            + QStringLiteral("%L1 Ah").arg(last.energy / 1000.0, 5, 'f', last.energy < 100000 ? 3 : 2)
            + separator
            + QStringLiteral("%1:%2:%3")
                      .arg(last.hour, 2, 10, QLatin1Char('0'))
                      .arg(last.minute, 2, 10, QLatin1Char('0'))
                      .arg(last.second, 2, 10, QLatin1Char('0'));
}

void MdiGraphChild::drawCrossHair(QPainter *painter, const GraphPalette &palette)
{
    if (zoomed) {
        zoomedPlot.drawCrossHair(painter, m_crossHair, palette.crossHair);
        return;
    }
    // One line across the plot width, the other down through both plots.
    if (!m_layout.upperArea.contains(m_crossHair) && !m_layout.lowerArea.contains(m_crossHair))
        return;
    painter->save();
    painter->setPen(palette.crossHair);
    painter->drawLine(m_layout.upperArea.left(), m_crossHair.y(), m_layout.upperArea.right(),
                      m_crossHair.y());
    painter->drawLine(m_crossHair.x(), m_layout.upperTop, m_crossHair.x(), m_layout.lowerBottom);
    painter->restore();
}

bool MdiGraphChild::temperatureShown(const ViewOptions &view) const
{
    return view.showTemperature && !store().records().isEmpty() && firstRecord().temperature != 0;
}

bool MdiGraphChild::resistanceBandShown(const ViewOptions &view) const
{
    // The filtered resistance settles only after the warm-up samples, and
    // only a charge measures it.
    return view.showResistance && store().sampleCount() > GraphStore::WarmUpSamples
            && firstRecord().mode == Zelnor3Data::Charge;
}

bool MdiGraphChild::voltageSlopeShown(const ViewOptions &view) const
{
    return view.deltaMode == 1 && store().sampleCount() > GraphStore::WarmUpSamples;
}

std::optional<MdiGraphChild::Series> MdiGraphChild::secondarySeries(int target,
                                                                   const ViewOptions &view) const
{
    switch (target) {
    case 1:
        return temperatureShown(view) ? std::optional(Series::Temperature) : std::nullopt;
    case 2:
        if (voltageSlopeShown(view))
            return Series::VoltageSlope;
        return view.deltaMode == 2 ? std::optional(Series::Energy) : std::nullopt;
    default:
        // The balancer view always has its cell spread.
        return Series::CellSpread;
    }
}

int MdiGraphChild::viewWidth() const
{
    const QRect contents = contentsRect();
    return contents.right() - contents.left();
}

int MdiGraphChild::viewHeight() const
{
    const QRect contents = contentsRect();
    return contents.bottom() - contents.top();
}

Zelnor3Data MdiGraphChild::firstRecord() const
{
    return store().records().first();
}

void MdiGraphChild::drawWindowNumber(QPainter *painter)
{
    const int h = viewHeight();
    const int shown = number();
    const QRect box(QPoint(1, h - 21), QPoint(shown > 9 ? 14 : 10, h - 1));
    painter->fillRect(box, GraphStyle::windowNumberFill);
    painter->setPen(GraphStyle::windowNumberText);
    painter->setFont(GraphStyle::windowNumberFont());
    painter->drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(shown));
}

void MdiGraphChild::drawNoData(QPainter *painter, const QRect &area, int pointSize)
{
    painter->save();
    painter->setPen(GraphStyle::noData);
    painter->setFont(GraphStyle::noDataFont(pointSize));
    painter->drawText(area, Qt::AlignCenter, tr("NO DATA"));
    painter->restore();
}

void MdiGraphChild::drawDragBoxes(QPainter *painter)
{
    // A drag begun in the normal view may go on in the zoomed one.
    for (const PlotArea *area : { &upperPlot, &lowerPlot, &zoomedPlot })
        area->drawDragBox(painter);
}

void MdiGraphChild::drawNormalView(QPainter *painter, const ViewOptions &view,
                                   const GraphPalette &palette)
{
    m_layout = GraphLayout::normalView(viewWidth(), viewHeight(), store().sampleCount());
    upperPlot.setRect(m_layout.upperArea);
    const QRect band(
            QPoint(m_layout.plotLeft,
                   GraphLayout::resistanceBandTop(m_layout.lowerTop, m_layout.lowerBottom)),
            QPoint(m_layout.plotRight - 1,
                   GraphLayout::resistanceBandBottom(m_layout.lowerTop, m_layout.lowerBottom)));
    lowerPlot.setRect(m_layout.lowerArea, band);

    drawDragBoxes(painter);

    painter->setPen(palette.text);
    painter->setFont(GraphStyle::headerFont());
    painter->drawText(QRect(QPoint(0, 0), QPoint(viewWidth(), 21)), Qt::AlignCenter, buildHeader());

    painter->setFont(GraphStyle::axisFont());
    drawTimeAxis(painter, palette);
    drawTimeGrid(painter, palette);
    drawValueFrame(painter, m_layout.upperTop, m_layout.upperBottom, palette);
    drawValueFrame(painter, m_layout.lowerTop, m_layout.lowerBottom, palette);

    QVector<Series> lower{ Series::Current };
    if (const std::optional<Series> secondary = secondarySeries(1, view))
        lower << *secondary;
    if (resistanceBandShown(view))
        lower << Series::Resistance;
    lowerPlot.beginCurves(!drawingPage);
    for (const Series series : lower)
        drawSeries(painter, series, lowerPlot, palette);
    lowerPlot.endCurves(painter);
    drawCurveLegend(painter, m_layout.lowerArea, lower, palette);

    if (view.balancerView) {
        drawBalancerView(painter, view, palette);
    } else {
        QVector<Series> upper{ Series::Voltage };
        if (const std::optional<Series> secondary = secondarySeries(2, view))
            upper << *secondary;
        upperPlot.beginCurves(!drawingPage);
        for (const Series series : upper)
            drawSeries(painter, series, upperPlot, palette);
        upperPlot.endCurves(painter);
        drawCurveLegend(painter, m_layout.upperArea, upper, palette);
    }

    drawEndMarker(painter, upperPlot.timeMap(),
                  QRect(QPoint(m_layout.plotLeft, m_layout.upperTop),
                        QPoint(m_layout.plotRight, m_layout.lowerBottom)),
                  palette);
    drawCrossHair(painter, palette);
}

void MdiGraphChild::drawCurveLegend(QPainter *painter, const QRect &plot,
                                    const QVector<Series> &series, const GraphPalette &palette)
{
    constexpr int lineLength = 12;
    constexpr int lineGap = 3;
    constexpr int entryGap = 10;
    const QFontMetrics metrics(painter->font());
    int width = 0;
    for (const Series s : series)
        width += lineLength + lineGap + metrics.horizontalAdvance(seriesStyle(s, palette).name)
                + entryGap;
    // Over the curves, between the units in the corners.
    int x = plot.left() + (plot.width() - width + entryGap) / 2;
    const int baseline = plot.top() + 1 + metrics.ascent();
    const int lineY = baseline - metrics.ascent() / 2;
    painter->save();
    for (const Series s : series) {
        const SeriesStyle style = seriesStyle(s, palette);
        const QColor color = palette.ink(style.color);
        painter->setPen(QPen(color, 2));
        painter->drawLine(x, lineY, x + lineLength - 1, lineY);
        x += lineLength + lineGap;
        painter->setPen(color);
        painter->drawText(x, baseline, style.name);
        x += metrics.horizontalAdvance(style.name) + entryGap;
    }
    painter->restore();
}

void MdiGraphChild::drawTimeAxis(QPainter *painter, const GraphPalette &palette)
{
    const int n = store().sampleCount();
    const SampleSeries &time = store().timeSeries();
    const QwtInterval runTime(time[0], time[n - 1]);
    upperPlot.setTimeSpan(runTime);
    lowerPlot.setTimeSpan(runTime);
    const QwtScaleMap &timeMap = upperPlot.timeMap();

    painter->setPen(palette.axis);
    painter->drawLine(m_layout.plotLeft, m_layout.timeAxisY, m_layout.plotRight, m_layout.timeAxisY);
    const double step = timeStep(m_layout.plotLeft, m_layout.plotRight, m_layout.timeTicks);
    double x = m_layout.plotLeft;
    for (int k = 0; k <= m_layout.timeTicks; ++k, x += step) {
        const int tickX = qRound(x);
        painter->drawLine(tickX, m_layout.timeAxisY, tickX, m_layout.timeAxisY + 3);
        // The ends show the exact first and last times.
        const double t = k == 0 ? time[0]
                         : k == m_layout.timeTicks ? time[n - 1]
                                                 : timeMap.invTransform(tickX);
        painter->drawText(qRound(x - 20), m_layout.timeAxisY + 18, timeToString(t));
    }
}

void MdiGraphChild::drawTimeGrid(QPainter *painter, const GraphPalette &palette)
{
    painter->setPen(palette.gridPen());
    const double step = timeStep(m_layout.plotLeft, m_layout.plotRight, m_layout.timeTicks);
    double x = m_layout.plotLeft;
    for (int k = 0; k <= m_layout.timeTicks; ++k, x += step)
        painter->drawLine(qRound(x), m_layout.upperTop, qRound(x), m_layout.lowerBottom);
}

void MdiGraphChild::drawValueFrame(QPainter *painter, int top, int bottom,
                                   const GraphPalette &palette)
{
    const QPen axisPen(palette.axis);
    const QPen dotted = palette.gridPen();
    painter->setPen(axisPen);
    painter->drawLine(m_layout.plotLeft - 2, top, m_layout.plotLeft - 2, bottom);
    painter->drawLine(m_layout.plotRight + 2, top, m_layout.plotRight + 2, bottom);
    const double step = double(bottom - top) / m_layout.valueTicks;
    double y = top;
    for (int i = 0; i <= m_layout.valueTicks; ++i, y += step) {
        const int tickY = qRound(y);
        painter->setPen(axisPen);
        painter->drawLine(m_layout.plotLeft - 5, tickY, m_layout.plotLeft - 2, tickY);
        painter->drawLine(m_layout.plotRight + 2, tickY, m_layout.plotRight + 5, tickY);
        painter->setPen(dotted);
        painter->drawLine(m_layout.plotLeft, tickY, m_layout.plotRight, tickY);
    }
}

void MdiGraphChild::drawMeasuringMarkers(QPainter *painter, const GraphPalette &palette)
{
    if (markers.isEmpty())
        return;
    const QRect span = zoomed ? zoomedPlot.rect()
                              : QRect(QPoint(m_layout.plotLeft, m_layout.upperTop),
                                      QPoint(m_layout.plotRight, m_layout.lowerBottom));
    const QwtScaleMap &time = zoomed ? zoomedPlot.timeMap() : upperPlot.timeMap();
    painter->save();
    painter->setPen(QPen(palette.text, 1, Qt::DashLine));
    painter->setFont(GraphStyle::axisFont());
    const QString names[] = { QStringLiteral("A"), QStringLiteral("B") };
    for (int i = 0; i < markers.size(); ++i) {
        // A marker off the shown times is not drawn, however far off it is.
        const double x = time.transform(markers[i]);
        if (x < span.left() || x > span.right())
            continue;
        const int column = int(x);
        painter->drawLine(column, span.top(), column, span.bottom());
        painter->drawText(column + 3, span.top() + 10, names[i]);
    }
    painter->restore();
}

void MdiGraphChild::drawEndMarker(QPainter *painter, const QwtScaleMap &time, const QRect &span,
                                  const GraphPalette &palette)
{
    // Index 0 is the run's first record, not an end.
    const int flagged = store().firstFlaggedIndex();
    if (flagged <= 0)
        return;
    // A flagged time far off the shown interval must not overflow the column; one
    // pixel beyond either end of the span is off it just the same.
    const int x = int(qBound(span.left() - 1.0, time.transform(store().records()[flagged].time),
                             span.right() + 1.0));
    if (x < span.left() || x > span.right())
        return;
    painter->setPen(palette.text);
    painter->drawLine(x, span.top(), x, span.bottom());
}

MdiGraphChild::SeriesStyle MdiGraphChild::seriesStyle(Series series, const GraphPalette &palette)
{
    // Label columns: right of the plot or left, distance, "%L1" or "%1", field
    // width, precision.
    const LabelColumn right{ true, 7, true, 5, 2 };
    const LabelColumn wholeNumbers{ false, 37, false, 5, 0 };
    const int warmUp = GraphStore::WarmUpSamples;
    GraphCurves &c = *curves;
    const GraphStore &s = store();
    switch (series) {
    case Series::Current:
        return { c.current, PlotArea::Primary, s.currentSeries(), palette.current, tr("Current"),
                 AxisUnit::amperes(), right, 0, [this](const AxisRange &data) {
                     return onNiceTicks(AxisRange::current(data));
                 } };
    case Series::Temperature:
        return { c.temperature, PlotArea::Secondary, s.temperatureSeries(), GraphStyle::temperature,
                 tr("Temperature"), AxisUnit::degreesCelsius(), LabelColumn{ false, 30, true, 4, 1 }, 0,
                 [this](const AxisRange &data) {
                     return onNiceTicks(AxisRange::temperature(data));
                 } };
    case Series::Resistance:
        // A band that shows only the shape of the resistance: no labels.
        return { c.resistance, PlotArea::Band, s.resistanceSeries(), GraphStyle::resistance,
                 tr("Resistance"), AxisUnit::milliohms(), std::nullopt, warmUp, AxisRange::resistance };
    case Series::Voltage:
        return { c.voltage, PlotArea::Primary, s.voltageSeries(), GraphStyle::voltage,
                 tr("Voltage"), AxisUnit::volts(), right, 0, [this](const AxisRange &data) {
                     const Zelnor3Data &first = firstRecord();
                     return AxisRange::packVoltage(data, first.cellCount, first.cellType);
                 } };
    case Series::VoltageSlope:
        return { c.deltaV, PlotArea::Secondary, s.deltaVSeries(), palette.voltageSlope,
                 tr("dV/dt"), AxisUnit::millivoltsPerMinute(), wholeNumbers, warmUp, [this](const AxisRange &data) {
                     return onNiceTicks(AxisRange::voltageSlope(data, firstRecord().mode));
                 } };
    case Series::Energy:
        return { c.energy, PlotArea::Secondary, s.energySeries(), GraphStyle::energy,
                 tr("Charge"), AxisUnit::milliampereHours(), wholeNumbers, 0, AxisRange::energy };
    case Series::CellSpread:
        return { c.cellSpread, PlotArea::Secondary, s.cellSpreadSeries(), GraphStyle::cellSpread,
                 QStringLiteral("Delta"), AxisUnit::volts(), LabelColumn{ false, 32, true, 5, 3 }, 0,
                 [](const AxisRange &data) { return AxisRange::cellSpread(data.hi); } };
    }
    Q_UNREACHABLE();
}

AxisRange MdiGraphChild::onNiceTicks(const AxisRange &range) const
{
    const NiceTicks ticks = NiceTicks::covering(range.lo, range.hi, m_layout.valueTicks);
    return { ticks.lo, ticks.hi };
}

void MdiGraphChild::drawSeries(QPainter *painter, Series series, PlotArea &area,
                               const GraphPalette &palette)
{
    const SeriesStyle style = seriesStyle(series, palette);
    const AxisRange range = style.axisRange(style.values.extent());
    area.setValueSpan(style.axis, QwtInterval(range.lo, range.hi));
    const QColor color = palette.ink(style.color);
    if (style.labels) {
        drawValueLabels(painter, range, area.axisRect(style.axis), *style.labels, color);
        area.drawValueUnit(painter, style.axis, style.unit, color);
    }
    drawCurve(painter, style.curve, style.values, QPen(color, palette.curveWidth), area,
              style.axis, style.from);
}

void MdiGraphChild::drawCurve(QPainter *painter, QwtPlotCurve &curve, const SampleSeries &values,
                              const QPen &pen, PlotArea &area, PlotArea::Axis axis, int from)
{
    curve.setPen(pen);
    auto *samples = new SeriesSamples(store().timeSeries(), values, store().sampleCount());
    curve.setData(samples);
    area.drawCurve(painter, curve, *samples, axis, from);
}

void MdiGraphChild::drawValueLabels(QPainter *painter, const AxisRange &range, const QRect &plot,
                                    const LabelColumn &column, const QColor &color)
{
    painter->setPen(color);
    const int x = column.rightOfPlot ? plot.right() + column.distance
                                     : plot.left() - column.distance;
    const QString pattern = column.localized ? QStringLiteral("%L1") : QStringLiteral("%1");
    const double valueStep = (range.hi - range.lo) / m_layout.valueTicks;
    const double yStep = double(plot.bottom() - plot.top()) / m_layout.valueTicks;
    double value = range.lo;
    double y = plot.bottom();
    for (int i = 0; i <= m_layout.valueTicks; ++i, value += valueStep, y -= yStep) {
        painter->drawText(x, qRound(y) + 4,
                          pattern.arg(value, column.fieldWidth, 'F', column.precision));
    }
}
