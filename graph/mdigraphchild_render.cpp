#include "mdigraphchild.h"

#include "graphaxes.h"
#include "graphlayout.h"
#include "graphstyle.h"
#include "mainwindow.h"

#include <QAction>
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
    QPainter painter(this);
    // Only a legend that this paint draws can be clicked.
    legendShown = false;
    painter.fillRect(contentsRect(), backgroundColor());
    drawWindowNumber(&painter);
    if (store.records().isEmpty()) {
        drawNoData(&painter, contentsRect(), 40);
        return;
    }
    if (zoomed) {
        drawZoomedView(&painter);
        return;
    }
    drawNormalView(&painter);
}

QString MdiGraphChild::buildHeader() const
{
    const QVector<Zelnor3Data> &records = store.records();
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

void MdiGraphChild::drawCrossHair(QPainter *painter)
{
    painter->save();
    painter->setPen(gridColor());
    if (zoomed) {
        if (zoomRect.contains(crossHair)) {
            painter->drawLine(zoomRect.left(), crossHair.y(), zoomRect.right(), crossHair.y());
            painter->drawLine(crossHair.x(), zoomRect.top(), crossHair.x(), zoomRect.bottom());
        }
    } else if (layout.upperArea.contains(crossHair) || layout.lowerArea.contains(crossHair)) {
        painter->drawLine(layout.upperArea.left(), crossHair.y(), layout.upperArea.right(),
                          crossHair.y());
        painter->drawLine(crossHair.x(), layout.upperTop, crossHair.x(), layout.lowerBottom);
    }
    painter->restore();
}

bool MdiGraphChild::temperatureShown() const
{
    return mainWindow->tempAct->isChecked() && !store.records().isEmpty()
            && firstRecord().temperature != 0;
}

bool MdiGraphChild::resistanceBandShown() const
{
    // The filtered resistance settles only after the warm-up samples, and
    // only a charge measures it.
    return mainWindow->rwAct->isChecked() && store.sampleCount() > GraphStore::WarmUpSamples
            && firstRecord().mode == Zelnor3Data::Charge;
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

const Zelnor3Data &MdiGraphChild::firstRecord() const
{
    return store.records().first();
}

QColor MdiGraphChild::backgroundColor() const
{
    return mainWindow->blackBackground ? Qt::black : Qt::white;
}

QColor MdiGraphChild::textColor() const
{
    return mainWindow->blackBackground ? Qt::white : Qt::black;
}

QColor MdiGraphChild::axisColor() const
{
    return mainWindow->blackBackground ? axisColorOnBlack : axisColorOnWhite;
}

QColor MdiGraphChild::gridColor() const
{
    return mainWindow->blackBackground ? QColor(80, 80, 80) : QColor(215, 215, 215);
}

QPen MdiGraphChild::gridPen() const
{
    return QPen(gridColor(), 1, Qt::DotLine);
}

QColor MdiGraphChild::currentColor() const
{
    return mainWindow->blackBackground ? currentColorOnBlack : currentColorOnWhite;
}

QColor MdiGraphChild::voltageSlopeColor() const
{
    return mainWindow->blackBackground ? QColor(0xFF, 0xFF, 0x00) : QColor(0xFF, 0xD7, 0x00);
}

int MdiGraphChild::curveWidth() const
{
    // Thin lines read well on black; on white (and on paper) they need more ink.
    return mainWindow->blackBackground ? 1 : 2;
}

int MdiGraphChild::cellCurveWidth(bool selected) const
{
    return curveWidth() + (selected ? 1 : 0);
}

void MdiGraphChild::drawWindowNumber(QPainter *painter)
{
    const int h = viewHeight();
    const QRect box(QPoint(1, h - 21), QPoint(nrWin > 9 ? 14 : 10, h - 1));
    painter->fillRect(box, Qt::yellow);
    painter->setPen(Qt::black);
    painter->setFont(GraphStyle::windowNumberFont());
    painter->drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(nrWin));
}

void MdiGraphChild::drawNoData(QPainter *painter, const QRect &area, int pointSize)
{
    painter->save();
    painter->setPen(GraphStyle::noData);
    painter->setFont(GraphStyle::noDataFont(pointSize));
    painter->drawText(area, Qt::AlignCenter, tr("NO DATA"));
    painter->restore();
}

void MdiGraphChild::drawSelectionBox(QPainter *painter)
{
    const QRect box = selectionRect.normalized();
    painter->fillRect(box, GraphStyle::selectionFill);
    painter->setPen(GraphStyle::selectionOutline);
    painter->setBrush(Qt::NoBrush);
    // A stroked rectangle grows by the pen; keep the outline on the box's own pixels.
    painter->drawRect(box.adjusted(0, 0, -1, -1));
}

void MdiGraphChild::drawNormalView(QPainter *painter)
{
    layout = GraphLayout::normalView(viewWidth(), viewHeight(), store.sampleCount());

    if (selecting)
        drawSelectionBox(painter);

    painter->setPen(textColor());
    painter->setFont(GraphStyle::headerFont());
    painter->drawText(QRect(QPoint(0, 0), QPoint(viewWidth(), 21)), Qt::AlignCenter, buildHeader());

    painter->setFont(GraphStyle::axisFont());
    drawTimeAxis(painter);
    drawTimeGrid(painter);
    drawValueFrame(painter, layout.upperTop, layout.upperBottom);
    drawValueFrame(painter, layout.lowerTop, layout.lowerBottom);

    drawCurrent(painter);
    if (temperatureShown())
        drawTemperature(painter);
    if (resistanceBandShown())
        drawResistance(painter);

    if (mainWindow->balancerAct->isChecked()) {
        drawBalancerView(painter);
    } else {
        drawVoltage(painter);
        if (mainWindow->deltaMode == 1 && store.sampleCount() > GraphStore::WarmUpSamples)
            drawVoltageSlope(painter);
        else if (mainWindow->deltaMode == 2)
            drawEnergy(painter);
    }

    drawEndMarker(painter, timeMap,
                  QRect(QPoint(layout.plotLeft, layout.upperTop),
                        QPoint(layout.plotRight, layout.lowerBottom)));
    drawCrossHair(painter);
}

void MdiGraphChild::drawTimeAxis(QPainter *painter)
{
    const int n = store.sampleCount();
    const double *time = store.timeSeries();
    timeMap.setScaleInterval(time[0], time[n - 1]);
    timeMap.setPaintInterval(layout.plotLeft, layout.plotRight);

    painter->setPen(axisColor());
    painter->drawLine(layout.plotLeft, layout.timeAxisY, layout.plotRight, layout.timeAxisY);
    const double step = timeStep(layout.plotLeft, layout.plotRight, layout.timeTicks);
    double x = layout.plotLeft;
    for (int k = 0; k <= layout.timeTicks; ++k, x += step) {
        const int tickX = qRound(x);
        painter->drawLine(tickX, layout.timeAxisY, tickX, layout.timeAxisY + 3);
        // The ends show the exact first and last times.
        const double t = k == 0 ? time[0]
                         : k == layout.timeTicks ? time[n - 1]
                                                 : timeMap.invTransform(tickX);
        painter->drawText(qRound(x - 20), layout.timeAxisY + 18, timeToString(t));
    }
}

void MdiGraphChild::drawTimeGrid(QPainter *painter)
{
    painter->setPen(gridPen());
    const double step = timeStep(layout.plotLeft, layout.plotRight, layout.timeTicks);
    double x = layout.plotLeft;
    for (int k = 0; k <= layout.timeTicks; ++k, x += step)
        painter->drawLine(qRound(x), layout.upperTop, qRound(x), layout.lowerBottom);
}

void MdiGraphChild::drawValueFrame(QPainter *painter, int top, int bottom)
{
    const QPen axisPen(axisColor());
    const QPen dotted = gridPen();
    painter->setPen(axisPen);
    painter->drawLine(layout.plotLeft - 2, top, layout.plotLeft - 2, bottom);
    painter->drawLine(layout.plotRight + 2, top, layout.plotRight + 2, bottom);
    const double step = double(bottom - top) / layout.valueTicks;
    double y = top;
    for (int i = 0; i <= layout.valueTicks; ++i, y += step) {
        const int tickY = qRound(y);
        painter->setPen(axisPen);
        painter->drawLine(layout.plotLeft - 5, tickY, layout.plotLeft - 2, tickY);
        painter->drawLine(layout.plotRight + 2, tickY, layout.plotRight + 5, tickY);
        painter->setPen(dotted);
        painter->drawLine(layout.plotLeft, tickY, layout.plotRight, tickY);
    }
}

void MdiGraphChild::drawCurrent(QPainter *painter)
{
    attachSeries(currentCurve, store.currentSeries());
    const AxisRange range =
            AxisRange::current(AxisRange::extent(store.currentSeries(), 0, store.sampleCount()));
    painter->setPen(currentColor());
    drawValueLabels(painter, range.lo, range.hi, layout.lowerTop, layout.lowerBottom, layout.plotRight + 7,
                    QStringLiteral("%L1"), 5, 2);
    currentMap.setScaleInterval(range.hi, range.lo);
    currentMap.setPaintInterval(layout.lowerTop, layout.lowerBottom);
    drawCurve(painter, currentCurve, QPen(currentColor(), curveWidth()), timeMap, currentMap, layout.lowerArea);
}

void MdiGraphChild::drawTemperature(QPainter *painter)
{
    attachSeries(temperatureCurve, store.temperatureSeries());
    const AxisRange range = AxisRange::temperature(
            AxisRange::extent(store.temperatureSeries(), 0, store.sampleCount()));
    painter->setPen(GraphStyle::temperature);
    drawValueLabels(painter, range.lo, range.hi, layout.lowerTop, layout.lowerBottom, layout.plotLeft - 30,
                    QStringLiteral("%L1"), 4, 1);
    temperatureMap.setScaleInterval(range.hi, range.lo);
    temperatureMap.setPaintInterval(layout.lowerTop, layout.lowerBottom);
    drawCurve(painter, temperatureCurve, QPen(GraphStyle::temperature, curveWidth()), timeMap,
              temperatureMap, layout.lowerArea);
}

void MdiGraphChild::drawResistance(QPainter *painter)
{
    attachSeries(resistanceCurve, store.resistanceSeries());
    const AxisRange range = AxisRange::resistance(
            AxisRange::extent(store.resistanceSeries(), 0, store.sampleCount()));
    const int bandTop = GraphLayout::resistanceBandTop(layout.lowerTop, layout.lowerBottom);
    const int bandBottom = GraphLayout::resistanceBandBottom(layout.lowerTop, layout.lowerBottom);
    resistanceMap.setScaleInterval(range.hi, range.lo);
    resistanceMap.setPaintInterval(bandTop, bandBottom);
    drawCurve(painter, resistanceCurve, QPen(GraphStyle::resistance, curveWidth()), timeMap, resistanceMap,
              QRect(QPoint(layout.plotLeft, bandTop), QPoint(layout.plotRight - 1, bandBottom)),
              GraphStore::WarmUpSamples);
}

void MdiGraphChild::drawVoltage(QPainter *painter)
{
    attachSeries(voltageCurve, store.voltageSeries());
    const Zelnor3Data &first = firstRecord();
    const AxisRange range = AxisRange::packVoltage(
            AxisRange::extent(store.voltageSeries(), 0, store.sampleCount()), first.cellCount,
            first.cellType);
    painter->setPen(GraphStyle::voltage);
    drawValueLabels(painter, range.lo, range.hi, layout.upperTop, layout.upperBottom, layout.plotRight + 7,
                    QStringLiteral("%L1"), 5, 2);
    voltageMap.setScaleInterval(range.hi, range.lo);
    voltageMap.setPaintInterval(layout.upperTop, layout.upperBottom);
    drawCurve(painter, voltageCurve, QPen(GraphStyle::voltage, curveWidth()), timeMap, voltageMap, layout.upperArea);
}

void MdiGraphChild::drawVoltageSlope(QPainter *painter)
{
    attachSeries(deltaVCurve, store.deltaVSeries());
    const AxisRange range = AxisRange::voltageSlope(
            AxisRange::extent(store.deltaVSeries(), 0, store.sampleCount()), firstRecord().mode);
    painter->setPen(voltageSlopeColor());
    drawValueLabels(painter, range.lo, range.hi, layout.upperTop, layout.upperBottom, layout.plotLeft - 37,
                    QStringLiteral("%1"), 5, 0);
    deltaVMap.setScaleInterval(range.hi, range.lo);
    deltaVMap.setPaintInterval(layout.upperTop, layout.upperBottom);
    drawCurve(painter, deltaVCurve, QPen(voltageSlopeColor(), curveWidth()), timeMap, deltaVMap,
              layout.upperArea, GraphStore::WarmUpSamples);
}

void MdiGraphChild::drawEnergy(QPainter *painter)
{
    attachSeries(energyCurve, store.energySeries());
    const AxisRange range =
            AxisRange::energy(AxisRange::extent(store.energySeries(), 0, store.sampleCount()));
    painter->setPen(GraphStyle::energy);
    drawValueLabels(painter, range.lo, range.hi, layout.upperTop, layout.upperBottom, layout.plotLeft - 37,
                    QStringLiteral("%1"), 5, 0);
    energyMap.setScaleInterval(range.hi, range.lo);
    energyMap.setPaintInterval(layout.upperTop, layout.upperBottom);
    drawCurve(painter, energyCurve, QPen(GraphStyle::energy, curveWidth()), timeMap, energyMap, layout.upperArea);
}

void MdiGraphChild::drawEndMarker(QPainter *painter, const QwtScaleMap &time, const QRect &span)
{
    // Index 0 is the run's first record, not an end.
    const int flagged = store.firstFlaggedIndex();
    if (flagged <= 0)
        return;
    // A flagged time far off the shown interval must not overflow the column; one
    // pixel beyond either end of the span is off it just the same.
    const int x = int(qBound(span.left() - 1.0, time.transform(store.records()[flagged].time),
                             span.right() + 1.0));
    if (x < span.left() || x > span.right())
        return;
    painter->setPen(textColor());
    painter->drawLine(x, span.top(), x, span.bottom());
}

void MdiGraphChild::attachSeries(QwtPlotCurve &curve, const double *values)
{
    curve.setRawSamples(store.timeSeries(), values, store.sampleCount());
}

void MdiGraphChild::drawCurve(QPainter *painter, QwtPlotCurve &curve, const QPen &pen,
                              const QwtScaleMap &time, const QwtScaleMap &values, const QRect &clip,
                              int from)
{
    painter->save();
    painter->setClipRect(clip, Qt::IntersectClip);
    painter->setRenderHint(QPainter::Antialiasing,
                           curve.testRenderHint(QwtPlotItem::RenderAntialiased));
    curve.setPen(pen);
    if (from == 0)
        curve.draw(painter, time, values, clip);
    else
        curve.drawSeries(painter, time, values, clip, from, store.sampleCount() - 1);
    painter->restore();
}

void MdiGraphChild::drawValueLabels(QPainter *painter, double lo, double hi, int top, int bottom,
                                    int x, const QString &pattern, int fieldWidth, int precision)
{
    const double valueStep = (hi - lo) / layout.valueTicks;
    const double yStep = double(bottom - top) / layout.valueTicks;
    double value = lo;
    double y = bottom;
    for (int i = 0; i <= layout.valueTicks; ++i, value += valueStep, y -= yStep)
        painter->drawText(x, qRound(y) + 4, pattern.arg(value, fieldWidth, 'F', precision));
}
