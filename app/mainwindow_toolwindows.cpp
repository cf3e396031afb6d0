// Where the tool windows open: out of the way of the main window's menus and
// tool bars and of each other, and never out of sight.
#include "mainwindow.h"
#include "capacitydisplay.h"
#include "datadisplay.h"
#include "powerdisplay.h"
#include "toolwindowplacement.h"
#include "voltagecomparison.h"
#include "zelnorsettings.h"

#include <QGuiApplication>
#include <QScreen>

void MainWindow::restoreToolWindowPosition(QWidget *window, const QString &key)
{
    ZelnorSettings settings;
    if (!settings.contains(key)) {
        m_unplacedToolWindows.insert(window);
        return;
    }
    QVector<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QRect stored(settings.value(key).toPoint(), window->frameGeometry().size());
    window->move(ToolWindowPlacement::keptOnScreen(stored, screens).topLeft());
}

void MainWindow::storeToolWindowPosition(QWidget *window, const QString &key) const
{
    // A window never shown has no place yet, and takes one at its first showing.
    if (m_unplacedToolWindows.contains(window))
        return;
    ZelnorSettings settings;
    settings.setValue(key, window->pos());
}

// The tool windows come back in their normal state, not minimized.
void MainWindow::showToolWindow(QWidget *window, bool shown)
{
    if (!shown) {
        window->hide();
        return;
    }
    if (m_unplacedToolWindows.remove(window))
        placeToolWindow(window);
    window->showNormal();
}

void MainWindow::placeToolWindow(QWidget *window)
{
    // Each tool window has its own place in the column, whichever opens first.
    const QVector<const QWidget *> order = {m_dataDisplay, m_capacityDisplay, m_powerDisplay,
                                            m_voltageComparison};
    // The window manager's frame around the main window, as the tool windows
    // will get one alike before they are shown.
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize();
    QVector<QSize> sizes;
    for (const QWidget *toolWindow : order) {
        const QWidget *sized = toolWindow ? toolWindow : window;
        sizes.append(sized->size() + frame);
    }
    // The title bar too: a window over it hides the main window's own buttons.
    const QRect outer = frameGeometry();
    const int barsBottom = centralWidget()->mapToGlobal(QPoint(0, 0)).y();
    const QRect mainBars(outer.topLeft(), QPoint(outer.right(), barsBottom - 1));
    const QRect available = screen()->availableGeometry();
    const QVector<QRect> places = ToolWindowPlacement(available, mainBars).place(sizes);
    window->move(places.at(order.indexOf(window)).topLeft());
}
