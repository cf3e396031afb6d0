#ifndef POWERBARGEOMETRY_H
#define POWERBARGEOMETRY_H

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

// Where the bar display draws, worked out from its size alone: the cell
// columns, the level band and the bar of each kind of value with its label.
// Heights are fractions of the widget's height, truncated to whole pixels.
class PowerBarGeometry
{
public:
    // The columns of the cells between the scale labels on the left and the
    // unit captions on the right.
    struct Column
    {
        int left;
        int width;
    };

    // A value's bar: the pixels it fills, the red cap of a bar clipped at the
    // end of its scale and the box of its label.
    struct Bar
    {
        QRect body;
        bool clipped = false;
        QRect cap;       // two rows on the scale's end line
        QRect capLining; // the black row on the inner side of the cap
        QRect label;
        bool labelAtTop = false; // the label hangs below its box's top edge
    };

    // A grid line of a value scale and its label.
    struct ScaleLine
    {
        int row;
        int labelTop;
        int value;
    };

    explicit PowerBarGeometry(const QSize &size);

    // The row at the fraction of the height.
    int row(double fraction) const { return int(fraction * height); }
    // The column x range of the value scales' grid lines and base lines.
    int lineStart() const { return 30; }
    int lineEnd() const { return right - 29; }

    // The columns of count cells; none when the widget is too narrow for them.
    QVector<Column> columns(int count) const;
    // The box of a scale line's label, left of the columns.
    static QRect scaleLabel(const ScaleLine &line) { return QRect(5, line.labelTop, 23, 15); }

    // The base line of the level band and the outline of a level bar on it,
    // with the boxes of the level's number above and the cell number below.
    int levelBase() const { return row(0.9); }
    QRect levelBar(const Column &column, int percent) const;
    QRect levelLabel(const Column &column, int percent) const;
    QRect cellNumberLabel(const Column &column) const;
    QPoint levelCaption() const { return QPoint(right - 29, row(0.7)); }

    // Deviation of a cell's voltage from the mean on a scale of +-100 mV around
    // the zero line.
    int zeroLine() const { return row(0.35); }
    Bar deviationBar(const Column &column, int millivolts) const;
    QVector<ScaleLine> deviationScale() const;
    QPoint deviationCaption() const { return QPoint(right - 29, row(0.075)); }
    // Balancing charge on a scale rising from the charge base line.
    int chargeBase() const { return row(0.65); }
    Bar chargeBar(const Column &column, int milliampHours, int scale) const;
    QPoint chargeCaption() const { return QPoint(right - 39, row(0.1)); }
    // Resistance above the lowest cell's, 100 % being the lowest resistance.
    int excessBase() const { return row(0.6); }
    Bar excessBar(const Column &column, int excess, int scale) const;
    QVector<ScaleLine> excessScale() const;
    QPoint excessCaption() const { return QPoint(right - 39, row(0.075)); }

    // The scale of a charge or resistance view; at least 10, so that an empty
    // scale divides nothing by zero. Both are 64-bit: the size of the smallest
    // int and the percentage of a large excess over a small scale pass an int.
    static qint64 usableScale(int scale);
    // The excess in whole percent of the scale, rounded.
    static qint64 excessPercent(int excess, int scale);

    // The box of "NO DATA" across the middle.
    QRect noDataBox() const;
    // The window number's box in the bottom left corner.
    QRect windowNumberBox(int windowNumber) const;

private:
    // The red cap and its black lining across the column at the line's row;
    // the lining lies below the cap on an upper end and above it on a lower end.
    static void capAt(Bar *bar, const Column &column, int line, bool upperEnd);

    int height;
    int right; // the last pixel column
};

#endif // POWERBARGEOMETRY_H
