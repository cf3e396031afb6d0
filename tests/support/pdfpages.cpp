#include "pdfpages.h"

#include <QFile>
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
    QFile pdf(path);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray contents = pdf.readAll();
    if (!contents.startsWith("%PDF-"))
        return -1;
    return contents.count("/Type /Page\n");
}
