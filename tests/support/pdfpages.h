#ifndef PDFPAGES_H
#define PDFPAGES_H

#include <functional>

class QPagedPaintDevice;

// Prints into a PDF file, as a user's printer would get it.
namespace PdfPages {

// Hands a screen-resolution printer that writes a temporary PDF file to print
// and returns the number of pages the file holds; -1 when no PDF came out.
int count(const std::function<void(QPagedPaintDevice *printer)> &print);

} // namespace PdfPages

#endif // PDFPAGES_H
