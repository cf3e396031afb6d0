#include "voltagecomparison.h"

#include "comparisonlayout.h"
#include "comparisonzoom.h"
#include "timeaxis.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

// Legend picks, rubber-band zoom, pan, wheel and the readout.

void VoltageComparison::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = event->pos();
    if (event->button() == Qt::LeftButton
        && position.x() >= ComparisonLayout::legendColumnLeft(contentsRect().width())) {
        pickLegendEntry(position, event->modifiers());
        return;
    }
    if (!plotRect().contains(position))
        return;
    if (event->button() == Qt::LeftButton) {
        dragging = true;
        bandStart = bandEnd = position;
        markedPoint = position;
        update();
    } else if (event->button() == Qt::RightButton) {
        panning = true;
        panLast = position;
        setCursor(Qt::ClosedHandCursor);
    }
}

void VoltageComparison::pickLegendEntry(const QPoint &position, Qt::KeyboardModifiers modifiers)
{
    const int entry =
        ComparisonLayout::legendEntryAt(position.y(), contentsRect().height(), curveCount);
    if (entry >= 0 && modifiers & Qt::ControlModifier) {
        selected[entry] = !selected[entry];
    } else {
        std::fill(std::begin(selected), std::end(selected), false);
        if (entry >= 0)
            selected[entry] = true;
    }
    update();
}

void VoltageComparison::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = event->pos();
    if (dragging && event->buttons() & Qt::LeftButton) {
        const QRect plot = plotRect();
        bandEnd = QPoint(std::clamp(position.x(), plot.left(), plot.right()),
                         std::clamp(position.y(), plot.top(), plot.bottom()));
        markedPoint = QPoint();
        update();
    } else if (panning && event->buttons() & Qt::RightButton) {
        ComparisonZoom::pan(xMap, panLast.x(), position.x());
        ComparisonZoom::pan(yMap, panLast.y(), position.y());
        panLast = position;
        rebuildDivisions();
    } else if (event->buttons() == Qt::NoButton && plotRect().contains(position)) {
        showReadout(position);
    }
}

void VoltageComparison::showReadout(const QPoint &position)
{
    readoutLabel->setText(QStringLiteral("%1  %L2V")
                              .arg(timeToString(xMap.invTransform(position.x())))
                              .arg(yMap.invTransform(position.y()), 0, 'f', 3));
    // A wider font than the label was laid out for must not cut the voltage off.
    readoutLabel->resize(std::max(ReadoutWidth, readoutLabel->sizeHint().width()),
                         readoutLabel->height());
}

void VoltageComparison::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && dragging) {
        dragging = false;
        if (ComparisonZoom::bandZooms(bandStart, bandEnd))
            zoomToBand();
        update();
    } else if (event->button() == Qt::RightButton && panning) {
        panning = false;
        setCursor(Qt::CrossCursor);
    }
}

void VoltageComparison::zoomToBand()
{
    const QRect band = QRect(bandStart, bandEnd).normalized();
    yMap.setScaleInterval(yMap.invTransform(band.top()), yMap.invTransform(band.bottom()));
    const QwtInterval times =
        ComparisonZoom::bandTimes(xMap.invTransform(band.left()), xMap.invTransform(band.right()));
    xMap.setScaleInterval(times.minValue(), times.maxValue());
    markedPoint = QPoint();
    rebuildDivisions();
}

void VoltageComparison::mouseDoubleClickEvent(QMouseEvent *event)
{
    markedPoint = QPoint();
    if (event->button() == Qt::LeftButton)
        oneCell(showsCellVoltage());
    else
        update();
}

void VoltageComparison::wheelEvent(QWheelEvent *event)
{
    const double factor = ComparisonZoom::wheelFactor(event->angleDelta().y());
    ComparisonZoom::rescale(xMap, factor);
    ComparisonZoom::rescale(yMap, factor);
    rebuildDivisions();
}

void VoltageComparison::enterEvent(QEvent *)
{
    setCursor(Qt::CrossCursor);
}

void VoltageComparison::leaveEvent(QEvent *)
{
    readoutLabel->clear();
    unsetCursor();
}
