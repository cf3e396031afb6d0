#include "commandlineexport.h"

#include "commandline.h"
#include "csvexport.h"
#include "imageexport.h"
#include "mdigraphchild.h"
#include "outcometext.h"
#include "run.h"
#include "viewstate.h"

#include <QFile>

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

    Run run;
    const Outcome read = run.loadFromFile(source);
    if (!read) {
        *errors << tr("Cannot read %1: %2").arg(source, OutcomeText::fileRead(read).text);
        return false;
    }
    // The picture is the window the program would show of the file, never shown.
    const ViewState view;
    MdiGraphChild window(&run, &view);

    auto report = [errors](const QString &file, const Outcome &saved) {
        if (!saved)
            *errors << tr("Cannot write %1: %2").arg(file, OutcomeText::reason(saved));
    };
    if (!options.csvFile.isEmpty())
        report(options.csvFile, CsvExport(run.store()).save(options.csvFile));
    const ImageExport picture(window, options.imageSize, true);
    if (!options.pngFile.isEmpty())
        report(options.pngFile, picture.save(options.pngFile, ImageExport::Format::Png));
    if (!options.svgFile.isEmpty())
        report(options.svgFile, picture.save(options.svgFile, ImageExport::Format::Svg));
    return errors->isEmpty();
}
