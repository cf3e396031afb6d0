#include "mainwindow.h"

#include "capacitydisplay.h"
#include "datadisplay.h"
#include "filesummary.h"
#include "filesummarydelegate.h"
#include "mdigraphchild.h"
#include "outcometext.h"
#include "powerdisplay.h"
#include "recentfiles.h"
#include "run.h"
#include "runregistry.h"
#include "voltagecomparison.h"
#include "zelnorsettings.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include <memory>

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

// Saves write telemetry files: only a window that shows one of the program's
// own files is saved in place; a table file keeps its layout, and a run
// without a file asks for one.
bool savesInPlace(const Run *run)
{
    return !run->isUntitled()
            && run->fileName().endsWith(QLatin1String(".zcv"), Qt::CaseInsensitive);
}

// What Save as proposes: a window keeps its data file, or beside a table file
// a telemetry file of the same name; a run gets a name of its own in the
// folder of the last file, so that accepting the proposal never replaces an
// earlier file with the new run.
QString proposedSaveName(const Run *run)
{
    if (savesInPlace(run))
        return run->fileName();
    if (!run->isUntitled()) {
        const QFileInfo table(run->fileName());
        return table.dir().filePath(table.completeBaseName() + QLatin1String(".zcv"));
    }
    const QString lastFile = ZelnorSettings().value(LastFileKey).toString();
    if (lastFile.isEmpty())
        return run->runFileName();
    return QDir(startFolder(lastFile)).filePath(run->runFileName());
}

// A file that did not open and why, as the reader told it in the status bar;
// most of its messages name the file already.
QString failureLine(const QString &path, const QString &reason)
{
    return reason.contains(path) ? reason : path + QLatin1String(": ") + reason;
}

// The local files among dropped data; nothing else can be opened.
QStringList droppedFiles(const QMimeData *data)
{
    QStringList files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

void MainWindow::openFile()
{
    // The tool windows stay on top and would cover the dialog.
    m_dataDisplay->hide();
    m_capacityDisplay->hide();
    m_powerDisplay->hide();
    if (m_voltageComparison)
        m_voltageComparison->hide();

    QFileDialog dialog(this);
    summaryCache.clear();
    // Only the widget-based dialog shows the summaries of the delegate.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setItemDelegate(new FileSummaryDelegate(&dialog, this));
    dialog.setWindowTitle(tr("Chose zelnor data file names"));
    dialog.setNameFilter(tr("Zelnor files (*.zcv *.zbv)"));
    const QString lastFile = ZelnorSettings().value(LastFileKey).toString();
    if (!lastFile.isEmpty())
        dialog.setDirectory(startFolder(lastFile));

    if (dialog.exec() == QDialog::Accepted)
        openFiles(dialog.selectedFiles());

    if (dataAct->isChecked())
        m_dataDisplay->showNormal();
    if (barGraphAct->isChecked())
        m_capacityDisplay->showNormal();
    if (m_voltageComparison && graphAct->isChecked())
        m_voltageComparison->showNormal();
    if (powerAct->isChecked())
        m_powerDisplay->showNormal();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    openFiles(files);
}

QStringList MainWindow::openFiles(const QStringList &paths)
{
    QStringList failures;
    if (paths.isEmpty())
        return failures;
    int opened = 0;
    for (const QString &path : paths) {
        auto run = std::make_unique<Run>();
        const Outcome loaded = run->loadFromFile(path);
        const OutcomeText::Status status = OutcomeText::fileRead(loaded);
        showMessageStatusBar(status.text, status.timeout);
        if (!loaded) {
            failures << failureLine(path, status.text);
            continue;
        }
        RecentFiles::add(path);
        Run *loadedRun = run.release();
        m_runs->addRun(loadedRun);
        showLastRecord(loadedRun);
        showRun(loadedRun);
        ++opened;
    }
    ZelnorSettings().setValue(LastFileKey, paths.first());
    renumerateWindows();
    arrangeOpenedWindows(opened);
    return failures;
}

void MainWindow::openStartFiles(const QStringList &paths)
{
    const QStringList failures = openFiles(paths);
    if (failures.isEmpty())
        return;
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    tr("Files that could not be opened: %n.", nullptr, failures.size()),
                    QMessageBox::Ok, this);
    // A bullet marks where each one begins in the lines the box wraps.
    const QString bullet = QStringLiteral("\u2022 ");
    box.setInformativeText(bullet + failures.join(QLatin1Char('\n') + bullet));
    box.exec();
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

void MainWindow::fillRecentFilesMenu()
{
    recentFilesMenu->clear();
    const QStringList files = RecentFiles::files();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        QString label = QDir::toNativeSeparators(path);
        // An ampersand in a file name is no shortcut.
        label.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *entry = recentFilesMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(label));
        entry->setData(path);
        connect(entry, &QAction::triggered, this, [this, path] { openFiles({path}); });
    }
    if (files.isEmpty())
        recentFilesMenu->addAction(tr("No recent files"))->setEnabled(false);
}

void MainWindow::saveInPlace()
{
    Run *run = activeRun();
    if (!run)
        return;
    if (savesInPlace(run))
        saveRunTo(run, run->fileName());
    else
        saveRunAs(run);
}

void MainWindow::saveFile()
{
    if (Run *run = activeRun())
        saveRunAs(run);
}

bool MainWindow::saveRunAs(Run *run)
{
    QFileDialog dialog(this, tr("Choose file name"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("*.zcv"));
    // The filter of the open dialog would hide a file saved without it.
    dialog.setDefaultSuffix(QStringLiteral("zcv"));
    dialog.selectFile(proposedSaveName(run));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return saveRunTo(run, dialog.selectedFiles().constFirst());
}

bool MainWindow::saveRunTo(Run *run, const QString &fileName)
{
    const Outcome saved = run->saveToFile(fileName);
    const OutcomeText::Status status = OutcomeText::fileSaved(saved);
    showMessageStatusBar(status.text, status.timeout);
    // The name is remembered whether the file was written or not.
    ZelnorSettings settings;
    settings.setValue(LastFileKey, fileName);
    settings.sync();
    if (saved)
        RecentFiles::add(fileName);
    return saved.ok();
}

bool MainWindow::mayCloseRun(Run *run)
{
    if (!run->holdsUnsavedRecords() || run->unsavedRecordsDiscarded())
        return true;
    QMessageBox box(QMessageBox::Warning, run->title(),
                    tr("The records of this window have not been saved."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setInformativeText(tr("Do you want to save them?"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        // A cancelled file dialog or a failed save keeps the window open.
        return saveRunAs(run);
    case QMessageBox::Discard:
        run->discardUnsavedRecords();
        return true;
    default:
        return false;
    }
}

void MainWindow::printCapComp()
{
    m_capacityDisplay->printer().print();
}

void MainWindow::printBarDisplay()
{
    m_powerDisplay->printer().print();
}

void MainWindow::printVolComp()
{
    // A comparison of its own, so that one on screen is left as it is; "Graph"
    // goes on telling whether that one is shown.
    auto *comparison = new VoltageComparison(m_runs, m_viewState, this);
    comparison->printer().print();
    comparison->close();
}

void MainWindow::printActivePlot()
{
    if (MdiGraphChild *child = activeMdiChild())
        child->printer().print();
}
