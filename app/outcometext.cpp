#include "outcometext.h"

namespace {
// A message to be read at a glance, and one the user has to act on.
const int InformationTimeout = 1000;
const int HeaderErrorTimeout = 2000;
const int DataErrorTimeout = 8000;
} // namespace

OutcomeText::Status OutcomeText::fileRead(const Outcome &outcome)
{
    switch (outcome.failure()) {
    case Outcome::NoFailure:
        if (outcome.rowsLeftOut() > 0)
            return {tr("Data loaded from disk. Rows left out: %n.", nullptr, outcome.rowsLeftOut()),
                    DataErrorTimeout};
        return {tr("Data loaded from disk."), InformationTimeout};
    case Outcome::HeaderError:
        return {tr("Format error in ") + outcome.subject(), HeaderErrorTimeout};
    case Outcome::DataError:
        return {tr("Format error in ") + outcome.subject(), DataErrorTimeout};
    case Outcome::NoData:
        return {tr("No data in file."), InformationTimeout};
    case Outcome::OutOfMemory:
        return {tr("Not enough memory to open file %1").arg(outcome.subject()), 0};
    default:
        // Why the system would not open it, too.
        return {tr("Can not open file %1").arg(outcome.subject()) + QLatin1String(": ")
                    + reason(outcome),
                0};
    }
}

OutcomeText::Status OutcomeText::fileSaved(const Outcome &outcome)
{
    if (outcome)
        return {tr("Data saved on disk."), InformationTimeout};
    return {tr("Can not save file %1").arg(outcome.subject()) + QLatin1String(": ")
                + reason(outcome),
            0};
}

QString OutcomeText::reason(const Outcome &outcome)
{
    switch (outcome.failure()) {
    case Outcome::CannotMakeFolder:
        return tr("Cannot make the folder %1.").arg(outcome.subject());
    case Outcome::CannotLock:
        return tr("Cannot lock %1.").arg(outcome.subject());
    case Outcome::TooManyJournals:
        return tr("Too many journals of %1 at once.").arg(outcome.subject());
    default:
        return outcome.systemReason();
    }
}
