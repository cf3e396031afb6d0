#include "imageexport.h"

#include "mdigraphchild.h"
#include "run.h"
#include "wholefile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>

QSize ImageExport::minimumSize()
{
    return MdiGraphChild::MinimumSize;
}

QSize ImageExport::maximumSize()
{
    return QSize(5000, 5000);
}

std::optional<ImageExport::Format> ImageExport::formatOf(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return Format::Png;
    if (fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return Format::Svg;
    return std::nullopt;
}

ImageExport::ImageExport(MdiGraphChild &window, const QSize &size, bool onWhite)
    : window(window)
    , size(size)
    , onWhite(onWhite)
{
}

QImage ImageExport::image() const
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    window.printer().renderAt(&painter, size, onWhite);
    return picture;
}

Outcome ImageExport::save(const QString &fileName, Format format) const
{
    // The picture is made whole before the file is touched.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    if (format == Format::Png) {
        QImageWriter writer(&encoded, "png");
        if (!writer.write(image()))
            return Outcome::failed(Outcome::CannotWrite, fileName, writer.errorString());
    } else {
        QSvgGenerator drawing;
        drawing.setOutputDevice(&encoded);
        drawing.setSize(size);
        drawing.setViewBox(QRect(QPoint(), size));
        // Text keeps the size it has on screen.
        drawing.setResolution(window.logicalDpiX());
        const Run *run = window.run();
        drawing.setTitle(!run || run->isUntitled() ? tr("ZelnorGraph")
                                                   : QFileInfo(run->fileName()).fileName());
        drawing.setDescription(tr("Drawn by ZelnorGraph"));
        QPainter painter(&drawing);
        window.printer().renderAt(&painter, size, onWhite);
    }

    WholeFile file(fileName);
    const Outcome opened = file.open();
    if (!opened)
        return opened;
    file.write(encoded.data());
    return file.commit();
}
