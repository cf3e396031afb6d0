#include "toolwindowplacement.h"

#include <algorithm>
#include <limits>

namespace {

// How much of a title bar a screen must show for the window to be taken hold of.
constexpr int GraspWidth = 48;
constexpr int GraspHeight = 24;
// The offset between windows that had to overlap.
constexpr int CascadeStep = 24;

// `rect` moved, not resized, to lie inside `area` as far as its size allows;
// its top left corner stays inside.
QRect movedInside(QRect rect, const QRect &area)
{
    rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() - rect.width() + 1)));
    rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() - rect.height() + 1)));
    return rect;
}

qint64 squaredDistance(const QPoint &a, const QPoint &b)
{
    const qint64 dx = a.x() - b.x();
    const qint64 dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

} // namespace

ToolWindowPlacement::ToolWindowPlacement(const QRect &available, const QRect &mainBars)
    : m_available(available)
    , m_mainBars(mainBars)
{
}

QVector<QRect> ToolWindowPlacement::place(const QVector<QSize> &sizes) const
{
    QVector<QRect> placed;
    int columnRight = m_available.right();
    int columnLeft = columnRight + 1;
    int y = m_available.top();
    int cascade = 0;
    for (const QSize &size : sizes) {
        bool fits = false;
        while (!fits && columnRight - size.width() + 1 >= m_available.left()) {
            QRect candidate(QPoint(columnRight - size.width() + 1, y), size);
            if (candidate.intersects(m_mainBars))
                candidate.moveTop(m_mainBars.bottom() + 1);
            fits = candidate.bottom() <= m_available.bottom();
            if (fits) {
                placed.append(candidate);
                columnLeft = std::min(columnLeft, candidate.left());
                y = candidate.bottom() + 1;
            } else {
                // An empty column is as wide as the window that did not fit.
                columnRight = std::min(columnLeft, candidate.left()) - 1;
                columnLeft = columnRight + 1;
                y = m_available.top();
            }
        }
        if (!fits)
            placed.append(cascaded(size, cascade++));
    }
    return placed;
}

QRect ToolWindowPlacement::cascaded(const QSize &size, int step) const
{
    QRect area = m_available;
    if (m_mainBars.intersects(m_available))
        area.setTop(std::min(m_mainBars.bottom() + 1, m_available.bottom()));
    const QRect rect(QPoint(area.right() - size.width() + 1 - step * CascadeStep,
                            area.top() + step * CascadeStep),
                     size);
    return movedInside(rect, area);
}

QRect ToolWindowPlacement::keptOnScreen(const QRect &stored, const QVector<QRect> &screens)
{
    const QRect titleBar(stored.topLeft(), QSize(stored.width(), GraspHeight));
    const QRect *nearest = nullptr;
    qint64 nearestDistance = std::numeric_limits<qint64>::max();
    for (const QRect &screen : screens) {
        const QRect shown = titleBar.intersected(screen);
        if (shown.width() >= std::min(GraspWidth, stored.width()) && !shown.isEmpty())
            return stored;
        const qint64 distance = squaredDistance(screen.center(), stored.center());
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &screen;
        }
    }
    return nearest ? movedInside(stored, *nearest) : stored;
}
