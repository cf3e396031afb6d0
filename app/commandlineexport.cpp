#include "commandlineexport.h"

#include "commandline.h"
#include "csvexport.h"
#include "imageexport.h"
#include "mainwindow.h"
#include "mdigraphchild.h"

#include <QFile>
#include <QStatusBar>

bool CommandLineExport::run(const CommandLineOptions &options, QStringList *errors)
{
    const QString source = options.files.constFirst();
    // The file reader only tells that a file would not open; the system tells why.
    QFile probe(source);
    if (!probe.open(QIODevice::ReadOnly)) {
        *errors << tr("Cannot read %1: %2").arg(source, probe.errorString());
        return false;
    }
    probe.close();

    // The graph window reports through a main window; neither is shown.
    MainWindow host;
    MdiGraphChild window(&host);
    if (!window.loadFromFile(source)) {
        *errors << tr("Cannot read %1: %2").arg(source, host.statusBar()->currentMessage());
        return false;
    }

    QString error;
    if (!options.csvFile.isEmpty() && !CsvExport(window.store).save(options.csvFile, &error))
        *errors << tr("Cannot write %1: %2").arg(options.csvFile, error);
    const ImageExport picture(window, options.imageSize, true);
    if (!options.pngFile.isEmpty()
            && !picture.save(options.pngFile, ImageExport::Format::Png, &error))
        *errors << tr("Cannot write %1: %2").arg(options.pngFile, error);
    if (!options.svgFile.isEmpty()
            && !picture.save(options.svgFile, ImageExport::Format::Svg, &error))
        *errors << tr("Cannot write %1: %2").arg(options.svgFile, error);
    return errors->isEmpty();
}
