#ifndef TOOLWINDOWPLACEMENT_H
#define TOOLWINDOWPLACEMENT_H

#include <QRect>
#include <QSize>
#include <QVector>

// Where the tool windows go on a screen: in a column at the right edge of the
// screen's free area, each under the one before, clear of the main window's
// menu and tool bars; a full column starts another to its left. When no column
// is left, as on a small screen, the rest overlap in a cascade, still below the
// bars. Rectangles are whole windows, frames included; needs no widget.
class ToolWindowPlacement
{
public:
    // `available` is the screen's area free of task bars, `mainBars` the main
    // window's menu and tool bars in screen coordinates.
    ToolWindowPlacement(const QRect &available, const QRect &mainBars);

    // One rectangle for each size, in the order given.
    QVector<QRect> place(const QVector<QSize> &sizes) const;

    // `stored` itself while a screen shows enough of its title bar to take
    // hold of it, else moved inside the available area of the nearest screen.
    static QRect keptOnScreen(const QRect &stored, const QVector<QRect> &screens);

private:
    QRect cascaded(const QSize &size, int step) const;

    QRect m_available;
    QRect m_mainBars;
};

#endif // TOOLWINDOWPLACEMENT_H
