#ifndef PRINTEDPAGES_H
#define PRINTEDPAGES_H

#include <QImage>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QRect;

// Pages as a window prints them: drawn into an image, or printed into a PDF
// file as a user's printer would get it.
namespace PrintedPages {

struct Page
{
    QImage image;
    // The painter handed to the drawing came back with the transform it had.
    bool painterRestored = false;
};

// A page of 800 x 1100 pixels filled with TestColours::pageGrey, onto which
// render draws with a painter of the page and the page's rectangle.
Page render(const std::function<void(QPainter *painter, const QRect &pageRect)> &render);

// Hands a screen-resolution printer that writes a temporary PDF file to print
// and returns the number of pages the file holds; -1 when no PDF came out.
int pdfPageCount(const std::function<void(QPagedPaintDevice *printer)> &print);

} // namespace PrintedPages

#endif // PRINTEDPAGES_H
