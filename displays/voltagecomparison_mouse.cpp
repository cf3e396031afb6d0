#include "voltagecomparison.h"

#include "comparisonlayout.h"
#include "run.h"
#include "runregistry.h"
#include "timeaxis.h"

#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

// Legend picks, the readout, and the plot's rubber-band zoom, pan and wheel.

namespace {

// A rubber band zooms once it reaches this far from its start each way;
// anything shorter is a click.
constexpr int BandZoomDistance = 5;

} // namespace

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
        m_plot.startDrag(position);
        markedPoint = position;
        update();
    } else if (event->button() == Qt::RightButton) {
        m_plot.startPan(position);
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

bool VoltageComparison::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const int entry = help->pos().x() >= ComparisonLayout::legendColumnLeft(contentsRect().width())
            ? ComparisonLayout::legendEntryAt(help->pos().y(), contentsRect().height(), curveCount)
            : -1;
    if (entry < 0) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), legendToolTip(entry), this);
    }
    return true;
}

QString VoltageComparison::legendToolTip(int entry) const
{
    const Run *run = runs->run(entry);
    const QString source = !run->isUntitled() && !run->fileName().isEmpty()
            ? QDir::toNativeSeparators(run->fileName())
            : run->portName();
    return source.isEmpty() ? tr("Window %1").arg(windowNumbers[entry])
                            : tr("Window %1: %2").arg(windowNumbers[entry]).arg(source);
}

void VoltageComparison::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = event->pos();
    if (m_plot.isDragging() && event->buttons() & Qt::LeftButton) {
        m_plot.dragTo(position);
        markedPoint = QPoint();
        update();
    } else if (m_plot.isPanning() && event->buttons() & Qt::RightButton) {
        m_plot.panTo(position, PlotArea::PrimaryAxis, {});
        zoomed = true;
        update();
    } else if (event->buttons() == Qt::NoButton && plotRect().contains(position)) {
        showReadout(position);
    }
}

void VoltageComparison::showReadout(const QPoint &position)
{
    readoutLabel->setText(
        QStringLiteral("%1  %L2V")
            .arg(timeToString(m_plot.timeMap().invTransform(position.x())))
            .arg(m_plot.valueMap(PlotArea::Primary).invTransform(position.y()), 0, 'f', 3));
    // A wider font than the label was laid out for must not cut the voltage off.
    readoutLabel->resize(std::max(ReadoutWidth, readoutLabel->sizeHint().width()),
                         readoutLabel->height());
}

void VoltageComparison::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_plot.isDragging()) {
        const QRect band = m_plot.endDrag();
        if (band.width() - 1 >= BandZoomDistance && band.height() - 1 >= BandZoomDistance) {
            // Whole seconds, and at least the minimum span.
            m_plot.zoomInto(m_plot, band, PlotArea::PrimaryAxis, {});
            zoomed = true;
            markedPoint = QPoint();
        }
        update();
    } else if (event->button() == Qt::RightButton && m_plot.isPanning()) {
        m_plot.endPan();
        setCursor(Qt::CrossCursor);
    }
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
    m_plot.scaleBy(PlotArea::wheelFactor(event->angleDelta().y()), PlotArea::PrimaryAxis);
    zoomed = true;
    update();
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
