#ifndef WINDOWBACKGROUND_H
#define WINDOWBACKGROUND_H

class QColor;
class QWidget;

// Fills the window's whole background with the colour, as the tool windows
// paint their figures on black or white.
void fillWindowBackground(QWidget *window, const QColor &colour);

#endif // WINDOWBACKGROUND_H
