#ifndef JOURNALRECOVERY_H
#define JOURNALRECOVERY_H

#include <QDialog>
#include <QList>

class QPushButton;
class QTreeWidget;
class RunJournal;

// "Recover unsaved recordings": the journals that runs left when the program
// did not end cleanly, one row each with its port, start time and number of
// records (or why it does not load) and a tick. Recover opens the ticked runs,
// Discard deletes them, Later leaves every one for the next start; the caller
// carries the choice out. The list and the buttons carry the object names
// "journalList", "recoverButton", "discardButton" and "laterButton".
class JournalRecovery : public QDialog
{
    Q_OBJECT

public:
    enum Choice { Recover, Discard, Later };

    // Shows the journals, all ticked; it does not own them.
    JournalRecovery(const QList<const RunJournal *> &journals, QWidget *parent);

    Choice choice() const { return m_choice; }
    bool isTicked(int row) const;

private:
    void choose(Choice choice);
    // Recover and Discard act on the ticked rows only.
    void enableActions();

    QTreeWidget *list;
    QPushButton *recover;
    QPushButton *discard;
    QPushButton *later;
    Choice m_choice = Later;
};

#endif // JOURNALRECOVERY_H
