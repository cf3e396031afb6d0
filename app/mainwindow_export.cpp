#include "mainwindow.h"

#include "csvexport.h"
#include "exportimagedialog.h"
#include "imageexport.h"
#include "mdigraphchild.h"
#include "outcometext.h"
#include "run.h"
#include "viewstate.h"
#include "zelnorsettings.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

// The exports of the active graph window: its records as a CSV table and its
// graph as a PNG image or an SVG drawing.

namespace {

const char CsvFolderKey[] = "export/csvDir";
const char ImageFolderKey[] = "export/imageDir";

// Where the export's dialog starts: the folder the export went to last, named
// after the window's data file; the data file's folder before the first export.
QString proposedPath(const Run *run, const char *folderKey, const QString &suffix)
{
    QString folder = ZelnorSettings().value(QLatin1String(folderKey)).toString();
    if (run->isUntitled())
        return folder;
    const QFileInfo dataFile(run->fileName());
    if (folder.isEmpty())
        folder = dataFile.absolutePath();
    return QDir(folder).filePath(dataFile.completeBaseName() + QLatin1Char('.') + suffix);
}

// The name of the file to write, empty when the user gave none. A name typed
// without a suffix gets the one of the chosen filter.
QString chooseExportFile(QWidget *parent, const QString &caption, const QStringList &filters,
                         const QStringList &suffixes, const QString &proposed)
{
    QFileDialog dialog(parent, caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    const int proposedFilter = qMax(0, suffixes.indexOf(QFileInfo(proposed).suffix().toLower()));
    dialog.selectNameFilter(filters.value(proposedFilter));
    dialog.setDefaultSuffix(suffixes.value(proposedFilter));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, filters, suffixes](const QString &filter) {
                         dialog.setDefaultSuffix(suffixes.value(filters.indexOf(filter)));
                     });
    if (QFileInfo(proposed).isDir())
        dialog.setDirectory(proposed);
    else if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

void MainWindow::createExportActions()
{
    exportCsvAct = new QAction(tr("Export CSV..."), this);
    exportCsvAct->setObjectName(QStringLiteral("exportCsvAct"));
    exportCsvAct->setStatusTip(tr("Write the data of the active graph as a CSV table."));
    connect(exportCsvAct, &QAction::triggered, this, &MainWindow::exportCsv);

    exportImageAct = new QAction(tr("Export image..."), this);
    exportImageAct->setObjectName(QStringLiteral("exportImageAct"));
    exportImageAct->setStatusTip(tr("Save the active graph as a PNG image or an SVG drawing."));
    connect(exportImageAct, &QAction::triggered, this, &MainWindow::exportImage);
}

void MainWindow::exportCsv()
{
    const Run *run = activeRun();
    if (!run)
        return;
    const QString fileName = chooseExportFile(
            this, tr("Export CSV"), {tr("CSV table (*.csv)")}, {QStringLiteral("csv")},
            proposedPath(run, CsvFolderKey, QStringLiteral("csv")));
    if (fileName.isEmpty())
        return;
    const Outcome saved = CsvExport(run->store()).save(fileName);
    if (!saved) {
        reportExportFailure(fileName, OutcomeText::reason(saved));
        return;
    }
    exportWritten(CsvFolderKey, fileName);
}

void MainWindow::exportImage()
{
    MdiGraphChild *child = activeMdiChild();
    if (!child || !child->run())
        return;
    ExportImageDialog options(child->size(), m_viewState->options().blackBackground, this);
    if (options.exec() != QDialog::Accepted)
        return;
    const QString fileName = chooseExportFile(
            this, tr("Export image"), {tr("PNG image (*.png)"), tr("SVG drawing (*.svg)")},
            {QStringLiteral("png"), QStringLiteral("svg")},
            proposedPath(child->run(), ImageFolderKey, QStringLiteral("png")));
    if (fileName.isEmpty())
        return;
    const std::optional<ImageExport::Format> format = ImageExport::formatOf(fileName);
    if (!format) {
        reportExportFailure(fileName,
                            tr("A picture is written as .png or .svg; the name tells which."));
        return;
    }
    const ImageExport picture(*child, options.imageSize(), options.onWhite());
    const Outcome saved = picture.save(fileName, *format);
    if (!saved) {
        reportExportFailure(fileName, OutcomeText::reason(saved));
        return;
    }
    exportWritten(ImageFolderKey, fileName);
}

void MainWindow::exportWritten(const char *folderKey, const QString &fileName)
{
    ZelnorSettings settings;
    settings.setValue(QLatin1String(folderKey), QFileInfo(fileName).absolutePath());
    settings.sync();
    showMessageStatusBar(tr("Exported to %1").arg(fileName), 5000);
}

void MainWindow::reportExportFailure(const QString &fileName, const QString &reason)
{
    QMessageBox::warning(this, tr("Export"), tr("Cannot write %1:\n%2").arg(fileName, reason));
}
