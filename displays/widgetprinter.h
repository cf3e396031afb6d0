#ifndef WIDGETPRINTER_H
#define WIDGETPRINTER_H

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QRect;
class QWidget;

// Prints a window the way every window of the program prints: the user picks a
// printer (in screen resolution) in the print dialog, and the window is drawn
// 50 pixels in from the page's corner, resized to the page less 100 pixels each
// way, on white with its children, then given back its size.
class WidgetPrinter
{
public:
    // Gives the window a black (true) or a white (false) background and returns
    // whether it had a black one, so that the screen colours can come back.
    using BackgroundSwitch = std::function<bool(bool black)>;

    WidgetPrinter(QWidget *window, BackgroundSwitch setBlackBackground);

    // The switch of a window that paints by a background flag alone.
    static BackgroundSwitch flagSwitch(bool *blackBackground);
    // The switch of a tool window that keeps its background colour itself:
    // *isBlack tells the colour, setBlackBackground() and setWhiteBackground()
    // change it.
    template<typename Window>
    static BackgroundSwitch ownBackgroundSwitch(Window *window, const bool *isBlack)
    {
        return [window, isBlack](bool black) {
            const bool wasBlack = *isBlack;
            if (black)
                window->setBlackBackground();
            else
                window->setWhiteBackground();
            return wasBlack;
        };
    }

    // Runs the print dialog over the window; prints when the user accepts.
    void print() const;
    // Draws the window onto the current page of the device.
    void printOn(QPagedPaintDevice *device) const;
    // The drawing of printOn onto an open painter, for a page of the given
    // printable rectangle (device pixels). The painter comes back unchanged.
    void renderPage(QPainter *painter, const QRect &pageRect) const;

private:
    QWidget *window;
    BackgroundSwitch setBlackBackground;
};

#endif // WIDGETPRINTER_H
