#include "powerdisplay.h"

#include "graphpalette.h"
#include "graphstyle.h"
#include "powerbargeometry.h"
#include "viewstate.h"
#include "windowbackground.h"
#include "zelnor3data.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace {

// Extreme readings give values past the int range; they stay at its ends, which
// draw as clipped bars.
int clampedToInt(double value)
{
    return int(qBound(double(INT_MIN), value, double(INT_MAX)));
}

const QColor scaleGrey(127, 127, 127);
const QColor green(0, 255, 0);
const QColor red(255, 0, 0);
const QColor orange(255, 165, 0);

void paintScale(QPainter &painter, const PowerBarGeometry &geometry,
                const QVector<PowerBarGeometry::ScaleLine> &scale)
{
    painter.setPen(scaleGrey);
    for (const PowerBarGeometry::ScaleLine &line : scale) {
        painter.drawLine(geometry.lineStart(), line.row, geometry.lineEnd(), line.row);
        painter.drawText(PowerBarGeometry::scaleLabel(line), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(line.value));
    }
}

} // namespace

PowerDisplay::PowerDisplay(const ViewState *viewState, QWidget *parent)
    : QWidget(parent)
    , viewState(viewState)
{
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowIcon(QIcon(QStringLiteral(":/Icons/wykbar.png")));
    setWindowTitle(tr("Zelnor - bar display"));
    showBackground(true);
    setMinimumSize(470, 280);
    connect(viewState, &ViewState::changed, this, [this](const ViewOptions &options) {
        if (options.blackBackground != blackBackground)
            showBackground(options.blackBackground);
    });
}

QSize PowerDisplay::sizeHint() const
{
    return QSize(470, 280);
}

QFont PowerDisplay::labelFont()
{
    return GraphStyle::axisFont();
}

void PowerDisplay::updateData(const Zelnor3Data &data, int nrWin, bool updateRic)
{
    int cellLevels[CellCount] = {};
    int cellValues[CellCount] = {};
    windowNumber = nrWin;

    if (data.cellCount <= 0 || data.mode == Zelnor3Data::NoMode || data.flag5 != 'B') {
        noData = true;
        update();
        return;
    }

    noData = false;
    // A record never describes more cells than it carries.
    const int cells = std::min(data.cellCount, int(CellCount));
    columnCount = cells;

    switch (viewState->options().cellValueView) {
    case 0:
        scaleMin = -100;
        scaleMax = 100;
        for (int i = 0; i < cells; ++i) {
            cellLevels[i] = data.cells[i].balanceLevel;
            cellValues[i] = clampedToInt(double(data.cells[i].voltage) - data.cellVoltageAvg);
        }
        setData(VoltageDeviation, cellLevels, cellValues);
        break;
    case 1:
        scaleMin = 0;
        scaleMax = data.balanceCharge;
        for (int i = 0; i < cells; ++i) {
            cellLevels[i] = data.cells[i].balanceLevel;
            cellValues[i] = data.cells[i].balanceCharge / 360000; // mAh
        }
        setData(BalancingCharge, cellLevels, cellValues);
        break;
    default: {
        // A resistance update keeps the bars of the last full record; only the
        // window number may have changed.
        if (updateRic) {
            update();
            break;
        }
        int lowest = 99000; // micro-ohm
        for (int i = 0; i < cells; ++i) {
            const double resistance = data.cells[i].resistance * 1000;
            if (resistance < lowest)
                lowest = clampedToInt(resistance);
        }
        scaleMin = 0;
        scaleMax = lowest;
        for (int i = 0; i < cells; ++i) {
            cellLevels[i] = data.cells[i].balanceLevel;
            cellValues[i] = clampedToInt(data.cells[i].resistance * 1000 - lowest);
        }
        setData(ResistanceExcess, cellLevels, cellValues);
        break;
    }
    }
}

void PowerDisplay::setData(int kind, const int newLevels[CellCount], const int newValues[CellCount])
{
    valueKind = kind;
    std::copy(newLevels, newLevels + CellCount, levels);
    std::copy(newValues, newValues + CellCount, values);
    update();
}

void PowerDisplay::setNoData(bool noData)
{
    this->noData = noData;
    update();
}

void PowerDisplay::setWhiteBackground()
{
    showBackground(false);
}

void PowerDisplay::setBlackBackground()
{
    showBackground(true);
}

void PowerDisplay::showBackground(bool black)
{
    fillWindowBackground(this, GraphPalette::forBackground(black).background);
    blackBackground = black;
    update();
}

WidgetPrinter PowerDisplay::printer()
{
    return WidgetPrinter(this, WidgetPrinter::ownBackgroundSwitch(this, &blackBackground));
}

QColor PowerDisplay::textColour() const
{
    return GraphPalette::forBackground(blackBackground).text;
}

void PowerDisplay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(labelFont());
    const PowerBarGeometry geometry(size());
    if (noData) {
        paintNoData(painter, geometry);
    } else {
        paintLevels(painter, geometry);
        switch (valueKind) {
        case VoltageDeviation:
            paintDeviations(painter, geometry);
            break;
        case BalancingCharge:
            paintCharges(painter, geometry);
            break;
        default:
            paintExcesses(painter, geometry);
            break;
        }
    }
    paintWindowNumber(painter, geometry);
}

void PowerDisplay::paintLevels(QPainter &painter, const PowerBarGeometry &geometry) const
{
    painter.setPen(scaleGrey);
    painter.drawLine(geometry.lineStart(), geometry.levelBase(), geometry.lineEnd(),
                     geometry.levelBase());
    painter.setPen(red);
    painter.drawText(geometry.levelCaption(), tr("[%]"));

    const QVector<PowerBarGeometry::Column> columns = geometry.columns(columnCount);
    for (int c = 0; c < columns.size(); ++c) {
        const PowerBarGeometry::Column &column = columns.at(c);
        painter.setPen(red);
        painter.setBrush(Qt::NoBrush);
        // The outline's right and bottom edges are drawn a pixel past the rectangle.
        painter.drawRect(geometry.levelBar(column, levels[c]).adjusted(0, 0, -1, -1));
        painter.setPen(textColour());
        painter.drawText(geometry.levelLabel(column, levels[c]), Qt::AlignHCenter | Qt::AlignBottom,
                         QString::number(levels[c]));
        painter.drawText(geometry.cellNumberLabel(column), Qt::AlignCenter, QString::number(c + 1));
    }
}

void PowerDisplay::paintBars(QPainter &painter, const PowerBarGeometry &geometry,
                             const QColor &colour, const BarOf &barOf, const LabelOf &labelOf) const
{
    const QVector<PowerBarGeometry::Column> columns = geometry.columns(columnCount);
    for (int c = 0; c < columns.size(); ++c) {
        const PowerBarGeometry::Bar bar = barOf(columns.at(c), values[c]);
        painter.fillRect(bar.body, colour);
        if (bar.clipped) {
            painter.fillRect(bar.cap, red);
            painter.fillRect(bar.capLining, Qt::black);
        }
        painter.setPen(textColour());
        const Qt::Alignment edge = bar.labelAtTop ? Qt::AlignTop : Qt::AlignBottom;
        const qint64 label = labelOf ? labelOf(values[c]) : values[c];
        painter.drawText(bar.label, Qt::AlignHCenter | edge, QString::number(label));
    }
}

void PowerDisplay::paintDeviations(QPainter &painter, const PowerBarGeometry &geometry) const
{
    paintScale(painter, geometry, geometry.deviationScale());
    painter.setPen(green);
    painter.drawText(geometry.deviationCaption(), tr("[mV]"));

    paintBars(painter, geometry, green, [&](const PowerBarGeometry::Column &column, int value) {
        return geometry.deviationBar(column, value);
    });
}

void PowerDisplay::paintCharges(QPainter &painter, const PowerBarGeometry &geometry) const
{
    painter.setPen(scaleGrey);
    painter.drawLine(geometry.lineStart(), geometry.chargeBase(), geometry.lineEnd(),
                     geometry.chargeBase());
    painter.setPen(red);
    painter.drawText(geometry.chargeCaption(), tr("[mAh]"));

    paintBars(painter, geometry, red, [&](const PowerBarGeometry::Column &column, int value) {
        return geometry.chargeBar(column, value, scaleMax);
    });
}

void PowerDisplay::paintExcesses(QPainter &painter, const PowerBarGeometry &geometry) const
{
    painter.setPen(orange);
    painter.drawText(geometry.excessCaption(), tr("[Ri %]"));
    paintScale(painter, geometry, geometry.excessScale());

    paintBars(
            painter, geometry, orange,
            [&](const PowerBarGeometry::Column &column, int value) {
                return geometry.excessBar(column, value, scaleMax);
            },
            [this](int value) { return PowerBarGeometry::excessPercent(value, scaleMax); });
}

void PowerDisplay::paintNoData(QPainter &painter, const PowerBarGeometry &geometry) const
{
    painter.setPen(GraphStyle::noData);
    painter.setFont(GraphStyle::noDataFont(20));
    painter.drawText(geometry.noDataBox(), Qt::AlignCenter, tr("NO DATA"));
}

void PowerDisplay::paintWindowNumber(QPainter &painter, const PowerBarGeometry &geometry) const
{
    // Before any graph window has shown a record there is no number to show.
    if (windowNumber < 0)
        return;
    const QRect box = geometry.windowNumberBox(windowNumber);
    painter.setPen(GraphStyle::windowNumberText);
    painter.setBrush(GraphStyle::windowNumberFill);
    painter.setFont(GraphStyle::windowNumberFont());
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawText(box, Qt::AlignCenter, QString::number(windowNumber));
}

void PowerDisplay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    emit visibilityChanged(true);
}

void PowerDisplay::closeEvent(QCloseEvent *event)
{
    emit visibilityChanged(false);
    QWidget::closeEvent(event);
}
