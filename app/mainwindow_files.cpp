#include "mainwindow.h"

#include "capacitydisplay.h"
#include "datadisplay.h"
#include "filesummary.h"
#include "mdigraphchild.h"
#include "powerdisplay.h"
#include "voltagecomparison.h"
#include "zelnorsettings.h"
#include "zelnrstyleditemdelegate.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>

// The file commands: opening data files into graph windows, saving the active
// window, and the Print menu.

namespace {

const char LastFileKey[] = "global/lastDir";

// The setting names the last file chosen; a dialog opened on it would list the
// inside of a file, so the open dialog starts in the file's folder.
QString startFolder(const QString &lastFile)
{
    const QFileInfo info(lastFile);
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

} // namespace

void MainWindow::openFile()
{
    // The tool windows stay on top and would cover the dialog.
    dataDisplay->hide();
    capacityDisplay->hide();
    powerDisplay->hide();
    if (voltageComparison)
        voltageComparison->hide();

    QFileDialog dialog(this);
    summaryCache.clear();
    // Only the widget-based dialog shows the summaries of the delegate.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setItemDelegate(new ZelnrStyledItemDelegate(&dialog, this));
    dialog.setWindowTitle(tr("Chose zelnor data file names"));
    dialog.setNameFilter(tr("Zelnor files (*.zcv *.zbv)"));
    const QString lastFile = ZelnorSettings().value(LastFileKey).toString();
    if (!lastFile.isEmpty())
        dialog.setDirectory(startFolder(lastFile));

    if (dialog.exec() == QDialog::Accepted)
        openFiles(dialog.selectedFiles());

    if (dataAct->isChecked())
        dataDisplay->showNormal();
    if (barGraphAct->isChecked())
        capacityDisplay->showNormal();
    if (voltageComparison && graphAct->isChecked())
        voltageComparison->showNormal();
    if (powerAct->isChecked())
        powerDisplay->showNormal();
}

void MainWindow::openFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    for (const QString &path : paths) {
        auto *child = new MdiGraphChild(this);
        if (child->loadFromFile(path))
            addGraphWindow(child);
        else
            delete child;
    }
    ZelnorSettings().setValue(LastFileKey, paths.first());
    renumerateWindows();
}

QString MainWindow::fileSummary(const QString &path)
{
    if (const QString *cached = summaryCache.object(path))
        return *cached;
    const QString summary = readFileSummary(path);
    // Only summaries are kept; a file that yields none is read again next time.
    if (!summary.isEmpty())
        summaryCache.insert(path, new QString(summary), 1);
    return summary;
}

void MainWindow::saveFile()
{
    if (MdiGraphChild *child = activeMdiChild())
        saveWindowAs(child);
}

bool MainWindow::saveWindowAs(MdiGraphChild *child)
{
    const QString fileName = QFileDialog::getSaveFileName(
            this, tr("Choose file name"), ZelnorSettings().value(LastFileKey).toString(),
            QStringLiteral("*.zcv"), nullptr, QFileDialog::DontUseNativeDialog);
    if (fileName.isEmpty())
        return false;
    // A failed save tells the user itself; the name is remembered anyway.
    const bool saved = child->saveToFile(fileName);
    ZelnorSettings settings;
    settings.setValue(LastFileKey, fileName);
    settings.sync();
    return saved;
}

void MainWindow::printCapComp()
{
    capacityDisplay->print();
}

void MainWindow::printBarDisplay()
{
    powerDisplay->print();
}

void MainWindow::printVolComp()
{
    // A comparison of its own, so that one on screen is left as it is. Closing
    // it unchecks "Graph", which must keep telling whether one is on screen.
    const bool comparisonShown = graphAct->isChecked();
    auto *comparison = new VoltageComparison(this);
    comparison->print();
    comparison->close();
    graphAct->setChecked(comparisonShown);
}

void MainWindow::printActivePlot()
{
    if (MdiGraphChild *child = activeMdiChild())
        child->print();
}
