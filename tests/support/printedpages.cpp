#include "printedpages.h"

#include "testcolours.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

PrintedPages::Page
PrintedPages::render(const std::function<void(QPainter *painter, const QRect &pageRect)> &render)
{
    Page page;
    page.image = QImage(800, 1100, QImage::Format_RGB32);
    page.image.fill(TestColours::pageGrey);
    QPainter painter(&page.image);
    render(&painter, page.image.rect());
    page.painterRestored = painter.transform().isIdentity();
    return page;
}

int PrintedPages::pdfPageCount(const std::function<void(QPagedPaintDevice *printer)> &print)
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
