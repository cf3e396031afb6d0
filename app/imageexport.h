#ifndef IMAGEEXPORT_H
#define IMAGEEXPORT_H

#include "outcome.h"

#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

class MdiGraphChild;

// A picture of a graph window, drawn by the window's own paint at a chosen
// size, on white or on the background the screen shows, as a PNG image or an
// SVG drawing. The window keeps its size and its view, zoom included.
class ImageExport
{
    Q_DECLARE_TR_FUNCTIONS(ImageExport)

public:
    enum class Format { Png, Svg };

    // The sizes a picture can take: the window's smallest size up to a size
    // that still fits in memory.
    static QSize minimumSize();
    static QSize maximumSize();
    // The format a file name asks for by its suffix (".png", ".svg", in any case).
    static std::optional<Format> formatOf(const QString &fileName);

    ImageExport(MdiGraphChild &window, const QSize &size, bool onWhite);

    QImage image() const;
    // Writes the picture to the file. The file appears, or replaces the one
    // there, only once it is complete; on failure nothing is left behind.
    Outcome save(const QString &fileName, Format format) const;

private:
    MdiGraphChild &window;
    QSize size;
    bool onWhite;
};

#endif // IMAGEEXPORT_H
