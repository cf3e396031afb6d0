#ifndef OUTCOMETEXT_H
#define OUTCOMETEXT_H

#include "outcome.h"

#include <QCoreApplication>
#include <QString>

// What the user reads of the outcome of an operation on a file or a journal.
class OutcomeText
{
    Q_DECLARE_TR_FUNCTIONS(OutcomeText)

public:
    // A status-bar message and how long it stays (ms, 0 until the next one).
    struct Status
    {
        QString text;
        int timeout;
    };

    // Reading a data file: loaded, or why not.
    static Status fileRead(const Outcome &outcome);
    // Saving records to a data file: saved, or why not.
    static Status fileSaved(const Outcome &outcome);
    // Why an operation failed, in a few words; the system's own where it gave
    // any. Empty for an outcome that is done.
    static QString reason(const Outcome &outcome);
};

#endif // OUTCOMETEXT_H
