#include "mdigraphchild.h"

#include "mainwindow.h"
#include "outcometext.h"
#include "runjournal.h"

#include <QMessageBox>

// The journal that keeps a live run safe on disk until it is saved, the
// recovery of a run from the journal it left, and the question on closing a
// window whose records are not saved.

namespace {
const char RecoveredTimeFormat[] = "yyyy-MM-dd HH:mm:ss";
}

void MdiGraphChild::journalRecord(const Zelnor3Data &stored)
{
    // Only a reader's run has a port to name its journal by.
    if (!m_journal && !journalTried && !portName.isEmpty()) {
        journalTried = true;
        RunJournal::Created created =
            RunJournal::create(RunJournal::defaultFolder(), portName, runStart);
        m_journal = std::move(created.journal);
        if (!m_journal)
            reportJournalFailure(OutcomeText::reason(created.outcome));
    }
    if (m_journal && !m_journal->hasFailed()) {
        const Outcome written = m_journal->append(stored);
        if (!written)
            reportJournalFailure(OutcomeText::reason(written));
    }
}

void MdiGraphChild::journalResistances()
{
    if (m_journal && !m_journal->hasFailed()) {
        const Outcome written = m_journal->appendResistances(lastData());
        if (!written)
            reportJournalFailure(OutcomeText::reason(written));
    }
}

void MdiGraphChild::reportJournalFailure(const QString &reason)
{
    mainWindow->showMessageStatusBar(
        tr("Cannot keep a journal of the run on %1: %2").arg(portName, reason), 0);
}

bool MdiGraphChild::recoverJournal(std::unique_ptr<RunJournal> journal)
{
    if (!loadFromFile(journal->filePath()))
        return false;
    // Not the journal's file: the records still wait for a name of the user's.
    fileName.clear();
    isUntitled = true;
    isModified = true;
    setTitle(tr("Recovered %1 %2")
                 .arg(journal->port(),
                      journal->startTime().toString(QLatin1String(RecoveredTimeFormat)))
             + QLatin1Char('*'));
    runPort = journal->port();
    runStart = journal->startTime();
    m_journal = std::move(journal);
    return true;
}

bool MdiGraphChild::holdsUnsavedRecords() const
{
    return isModified && !store.records().isEmpty();
}

void MdiGraphChild::discardUnsavedRecords()
{
    unsavedDiscarded = true;
}

bool MdiGraphChild::askToSaveBeforeClose()
{
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    tr("The records of this window have not been saved."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, mainWindow);
    box.setInformativeText(tr("Do you want to save them?"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        // A cancelled file dialog or a failed save keeps the window open.
        return mainWindow->saveWindowAs(this);
    case QMessageBox::Discard:
        discardUnsavedRecords();
        return true;
    default:
        return false;
    }
}
