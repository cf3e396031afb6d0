#ifndef TESTCOLOURS_H
#define TESTCOLOURS_H

#include <QColor>

// The colours the rendering tests look for in their pixels, written out here
// rather than taken from the program, so that a wrong colour there shows.
namespace TestColours {

inline const QColor black(0, 0, 0);
inline const QColor white(255, 255, 255);
inline const QColor red(255, 0, 0);
inline const QColor green(0, 255, 0);
inline const QColor yellow(255, 255, 0);
inline const QColor cyan(0, 255, 255);
inline const QColor orange(255, 165, 0);
// The scale lines of the tool windows.
inline const QColor grey(127, 127, 127);
// "NO DATA"
inline const QColor noDataGrey(191, 191, 191);
// The dotted grid on a black background.
inline const QColor gridOnBlack(80, 80, 80);
// The cross-hair on a black background.
inline const QColor crossHairOnBlack(150, 150, 150);
// Darker shades of the pale colours, as drawn on white and on paper.
inline const QColor greenOnWhite(0, 143, 0);
inline const QColor goldOnWhite(125, 105, 0);
inline const QColor cyanOnWhite(0, 130, 130);
// What a page is filled with before a window is printed onto it, so that the
// part the window covers shows.
inline const QColor pageGrey(128, 128, 128);

} // namespace TestColours

#endif // TESTCOLOURS_H
