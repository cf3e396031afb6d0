#ifndef GRAPHSTYLE_H
#define GRAPHSTYLE_H

#include <QColor>
#include <QFont>

// Colours that do not change with the background, and the fonts of the graph
// window, which the bar display shares where it draws alike. The background's
// own colours are in GraphPalette.
namespace GraphStyle {

inline const QColor noData(191, 191, 191);
inline const QColor selectionFill(63, 63, 63);
inline const QColor selectionOutline(127, 127, 127);
inline const QColor windowNumberFill(Qt::yellow);
inline const QColor windowNumberText(Qt::black);
inline const QColor temperature(255, 0, 0);
inline const QColor resistance(0xC7, 0x15, 0x85);
inline const QColor voltage(0x00, 0xFF, 0x00);
inline const QColor energy(255, 127, 0);
// Labels of the single-cell voltage axis.
inline const QColor cellVoltage(0x00, 0xFF, 0x00);

// Curves of cells 1 to 16.
inline const QColor cellColors[16] = {
    { 255, 0, 0 },    { 0, 127, 0 },     { 255, 255, 0 }, { 0, 0, 255 },
    { 255, 127, 0 },  { 127, 127, 127 }, { 255, 0, 127 }, { 0, 255, 127 },
    { 210, 105, 30 }, { 127, 0, 0 },     { 0, 255, 0 },   { 255, 255, 255 },
    { 127, 0, 255 },  { 228, 203, 173 }, { 0, 127, 127 }, { 250, 128, 114 }
};
// The balancer's statistics: highest, lowest and mean cell voltage, and the
// spread between the highest and the lowest.
inline const QColor cellMax(Qt::yellow);
inline const QColor cellMin(Qt::red);
inline const QColor cellAvg(Qt::green);
inline const QColor cellSpread(0x00, 0xFF, 0xFF);

// Axis labels, legends and the zoomed scales.
inline QFont axisFont()
{
    return QFont(QStringLiteral("Arial"), 8);
}

inline QFont windowNumberFont()
{
    return QFont(QStringLiteral("Times"), 10);
}

inline QFont headerFont()
{
    return QFont(QStringLiteral("Arial"), 9);
}

// "NO DATA" over a whole window (40) or over one plot (20).
inline QFont noDataFont(int pointSize)
{
    return QFont(QStringLiteral("Arial"), pointSize);
}

} // namespace GraphStyle

#endif // GRAPHSTYLE_H
