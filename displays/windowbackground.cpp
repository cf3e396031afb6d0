#include "windowbackground.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

void fillWindowBackground(QWidget *window, const QColor &colour)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}
