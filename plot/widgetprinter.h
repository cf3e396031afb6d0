#ifndef WIDGETPRINTER_H
#define WIDGETPRINTER_H

#include <QPageLayout>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QRect;
class QSize;
class QWidget;

// Prints a window the way every window of the program prints: the user picks a
// printer (in screen resolution) in the print dialog, and the window is drawn
// 50 pixels in from the page's corner, resized to the page less 100 pixels each
// way, on white with its children, then given back its size and window state.
// Each window hands out its own, and the print commands, the picture export
// and the tests print through it.
class WidgetPrinter
{
public:
    // Puts the window into its paper look (true) for the page and back into its
    // screen look (false) afterwards.
    using PaperSwitch = std::function<void(bool onPaper)>;
    // Runs the drawing of a page or a picture, which resizes the window for a
    // moment, and puts back afterwards what the resizing changed in the window.
    using Keeper = std::function<void(const std::function<void()> &draw)>;

    WidgetPrinter(QWidget *window, PaperSwitch paperSwitch, Keeper keeper = Keeper());

    // The switch of a tool window that keeps its background colour itself:
    // *isBlack tells the colour, setBlackBackground() and setWhiteBackground()
    // change it.
    template<typename Window>
    static PaperSwitch ownBackgroundSwitch(Window *window, const bool *isBlack)
    {
        return [window, isBlack, screenOnBlack = false](bool onPaper) mutable {
            if (onPaper)
                screenOnBlack = *isBlack;
            if (onPaper || !screenOnBlack)
                window->setWhiteBackground();
            else
                window->setBlackBackground();
        };
    }

    // The page orientation the print dialog offers first; portrait unless set.
    void setPageOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    QPageLayout::Orientation pageOrientation() const { return m_orientation; }

    // Runs the print dialog over the window; prints when the user accepts.
    void print() const;
    // Draws the window onto the current page of the device.
    void printOn(QPagedPaintDevice *device) const;
    // The drawing of printOn onto an open painter, for a page of the given
    // printable rectangle (device pixels). The painter comes back unchanged.
    void renderPage(QPainter *painter, const QRect &pageRect) const;
    // Draws the window at the size onto an open painter, from the painter's
    // origin, in its paper look or as the screen shows it; then gives the
    // window back its size and window state.
    void renderAt(QPainter *painter, const QSize &size, bool onPaper) const;

private:
    QWidget *window;
    PaperSwitch paperSwitch;
    Keeper keeper;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
};

#endif // WIDGETPRINTER_H
