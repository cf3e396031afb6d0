#include "powerbargeometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The pixel rows first..last, both included, in either order, across the column.
QRect rows(const PowerBarGeometry::Column &column, int first, int last)
{
    return QRect(column.left, std::min(first, last), column.width, std::abs(last - first) + 1);
}

} // namespace

PowerBarGeometry::PowerBarGeometry(const QSize &size)
    : height(size.height())
    , right(size.width() - 1)
{
}

QVector<PowerBarGeometry::Column> PowerBarGeometry::columns(int count) const
{
    QVector<Column> result;
    if (count <= 0 || right <= 78)
        return result;
    const int room = right - 79;
    const int gaps = int(room * 0.2);
    const int width = (room - gaps) / count;
    if (width <= 0)
        return result;

    // The pixels that whole column widths leave over go one by one between the
    // first columns.
    const int limit = right - 39 - gaps;
    int last = 0;
    if (limit >= 40) {
        for (int x = 39; x < limit; x += width)
            last = x;
    }
    int spare = right - last - 39 - gaps;
    const int gap = count > 1 ? gaps / (count - 1) : gaps;

    int x = 39;
    for (int c = 0; c < count && x < right - 39; ++c) {
        result.append({x, width});
        if (spare > 0) {
            --spare;
            ++x;
        }
        x += width + gap;
    }
    return result;
}

QRect PowerBarGeometry::levelBar(const Column &column, int percent) const
{
    const int barHeight = int(percent * height * 0.15 / 100);
    return rows(column, levelBase() - barHeight, levelBase());
}

QRect PowerBarGeometry::levelLabel(const Column &column, int percent) const
{
    return QRect(column.left, levelBar(column, percent).top() - 15, column.width, 15);
}

QRect PowerBarGeometry::cellNumberLabel(const Column &column) const
{
    return QRect(column.left, levelBase(), column.width, 15);
}

void PowerBarGeometry::capAt(Bar *bar, const Column &column, int line, bool upperEnd)
{
    bar->clipped = true;
    if (upperEnd) {
        bar->cap = rows(column, line - 1, line);
        bar->capLining = rows(column, line + 1, line + 1);
    } else {
        bar->cap = rows(column, line, line + 1);
        bar->capLining = rows(column, line - 1, line - 1);
    }
}

PowerBarGeometry::Bar PowerBarGeometry::deviationBar(const Column &column, int millivolts) const
{
    Bar bar;
    const int zero = zeroLine();
    const int fullScale = row(0.25);
    if (millivolts > 100) {
        bar.body = rows(column, zero, zero - fullScale);
        capAt(&bar, column, zero - fullScale, true);
        bar.label = QRect(column.left, zero - fullScale - 16, column.width, 15);
    } else if (millivolts < -100) {
        bar.body = rows(column, zero, zero + fullScale);
        capAt(&bar, column, zero + fullScale, false);
        bar.label = QRect(column.left, zero + fullScale, column.width, 15);
        bar.labelAtTop = true;
    } else {
        const int length = int(millivolts / 100.0 * 0.25 * height);
        bar.body = rows(column, zero, zero - length);
        if (millivolts >= 0) {
            bar.label = QRect(column.left, zero - 15 - length, column.width, 15);
        } else {
            bar.label = QRect(column.left, zero - length, column.width, 15);
            bar.labelAtTop = true;
        }
    }
    return bar;
}

QVector<PowerBarGeometry::ScaleLine> PowerBarGeometry::deviationScale() const
{
    return {
        {zeroLine(), zeroLine() - 8, 0},
        {row(0.1) - 1, row(0.1) - 8, 100},
        {row(0.6) + 1, row(0.6) - 7, -100},
        {row(0.225) - 1, row(0.225) - 8, 50},
        {row(0.475) + 1, row(0.475) - 7, -50},
    };
}

PowerBarGeometry::Bar PowerBarGeometry::chargeBar(const Column &column, int milliampHours,
                                                  int scale) const
{
    Bar bar;
    const qint64 usable = usableScale(scale);
    const double fullScale = 0.5 * height;
    const double barHeight =
            milliampHours > usable ? fullScale : milliampHours / double(usable) * fullScale;
    // A bar of nothing still shows as a line on the base.
    const int top = chargeBase() - int(barHeight);
    bar.body = QRect(column.left, top, column.width, int(barHeight + 1.5));
    bar.label = QRect(column.left - 5, top - 15, column.width + 10, 15);
    return bar;
}

PowerBarGeometry::Bar PowerBarGeometry::excessBar(const Column &column, int excess,
                                                  int scale) const
{
    Bar bar;
    const qint64 usable = usableScale(scale);
    const int base = excessBase() + 1;
    if (excess > usable) {
        const int fullScale = row(0.1);
        bar.body = rows(column, base, fullScale);
        capAt(&bar, column, fullScale, true);
        bar.label = QRect(column.left, fullScale - 18, column.width, 15);
    } else {
        const int length = int(excess / double(usable) * 0.5 * height);
        bar.body = rows(column, base, base - length);
        bar.label = QRect(column.left, excessBase() - 15 - length, column.width, 15);
    }
    return bar;
}

QVector<PowerBarGeometry::ScaleLine> PowerBarGeometry::excessScale() const
{
    return {
        {row(0.35), row(0.35) - 8, 50},
        {row(0.1) - 1, row(0.1) - 8, 100},
        {excessBase(), excessBase() - 7, 0},
        {row(0.225) - 1, row(0.225) - 8, 75},
        {row(0.475) + 1, row(0.475) - 7, 25},
    };
}

qint64 PowerBarGeometry::usableScale(int scale)
{
    return std::max(qAbs(qint64(scale)), qint64(10));
}

qint64 PowerBarGeometry::excessPercent(int excess, int scale)
{
    return qint64(excess * 100.0 / usableScale(scale) + 0.5);
}

QRect PowerBarGeometry::noDataBox() const
{
    return QRect(QPoint(0, height / 2 - 15), QPoint(right, height / 2 + 14));
}

QRect PowerBarGeometry::windowNumberBox(int windowNumber) const
{
    const int bottom = height - 2;
    return QRect(QPoint(1, bottom - 20), QPoint(windowNumber > 9 ? 14 : 10, bottom));
}
