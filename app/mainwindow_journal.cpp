#include "mainwindow.h"

#include "journalrecovery.h"
#include "mdigraphchild.h"
#include "outcometext.h"
#include "run.h"
#include "runjournal.h"
#include "runregistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>

#include <memory>
#include <vector>

// Runs recovered from the journals left by an instance that did not end
// cleanly, and the one question about unsaved records when the program ends.

void MainWindow::offerRecovery()
{
    std::vector<std::unique_ptr<RunJournal>> left =
        RunJournal::takeLeftJournals(RunJournal::defaultFolder());
    if (left.empty())
        return;

    QList<const RunJournal *> shown;
    for (const auto &journal : left)
        shown << journal.get();
    JournalRecovery dialog(shown, this);
    dialog.exec();
    if (dialog.choice() == JournalRecovery::Later)
        return;

    int recovered = 0;
    for (int row = 0; row < int(left.size()); ++row) {
        if (!dialog.isTicked(row))
            continue;
        if (dialog.choice() == JournalRecovery::Discard) {
            left[row]->remove();
            continue;
        }
        // A journal that does not load stays on disk; the status bar says why.
        auto run = std::make_unique<Run>();
        const Outcome loaded = run->recoverJournal(std::move(left[row]));
        const OutcomeText::Status status = OutcomeText::fileRead(loaded);
        showMessageStatusBar(status.text, status.timeout);
        if (!loaded)
            continue;
        Run *opened = run.release();
        m_runs->addRun(opened);
        showLastRecord(opened);
        showRun(opened);
        ++recovered;
    }
    if (recovered > 0) {
        renumerateWindows();
        arrangeOpenedWindows(recovered);
        showMessageStatusBar(tr("Recordings recovered: %n.", nullptr, recovered), 5000);
    }
    // The journals not ticked are let go, to be offered at the next start.
}

bool MainWindow::settleUnsavedWindows()
{
    QList<QPointer<MdiGraphChild>> unsaved;
    for (MdiGraphChild *child : graphWindows()) {
        if (child->run() && child->run()->holdsUnsavedRecords())
            unsaved << child;
    }
    if (unsaved.isEmpty())
        return true;

    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    tr("Windows holding records that have not been saved: %n.", nullptr,
                       unsaved.size()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setInformativeText(tr("Do you want to save them before Zelnor Graph ends?"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        for (const QPointer<MdiGraphChild> &child : qAsConst(unsaved)) {
            if (!child)
                continue;
            // The user sees which window each file dialog is for; a cancelled
            // one keeps the program running, with the windows saved so far.
            mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(child->parentWidget()));
            if (!saveRunAs(child->run()))
                return false;
        }
        return true;
    case QMessageBox::Discard:
        for (const QPointer<MdiGraphChild> &child : qAsConst(unsaved)) {
            if (child && child->run())
                child->run()->discardUnsavedRecords();
        }
        return true;
    default:
        return false;
    }
}
