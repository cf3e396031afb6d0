#ifndef GRAPHCOLORS_H
#define GRAPHCOLORS_H

#include <QColor>

// Colours of the graph window that do not change with the background.
namespace GraphColors {

inline const QColor noData(191, 191, 191);
inline const QColor selectionFill(63, 63, 63);
inline const QColor selectionOutline(127, 127, 127);
inline const QColor temperature(255, 0, 0);
inline const QColor resistance(0xC7, 0x15, 0x85);
inline const QColor voltage(0x00, 0xFF, 0x00);
inline const QColor energy(255, 127, 0);
// Labels of the single-cell voltage axis.
inline const QColor cellVoltage(0x00, 0xFF, 0x00);

} // namespace GraphColors

#endif // GRAPHCOLORS_H
