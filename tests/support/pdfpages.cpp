#include "pdfpages.h"
#include "testsupport.h"

#include <QPrinter>
#include <QTemporaryDir>

int PdfPages::count(const std::function<void(QPagedPaintDevice *printer)> &print)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return -1;
    const QString path = folder.filePath(QStringLiteral("printed.pdf"));
    {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        print(&printer);
    }
    return TestSupport::pdfPageCount(path);
}
