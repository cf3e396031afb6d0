#ifndef ENDOFRUNNOTE_H
#define ENDOFRUNNOTE_H

#include <QCoreApplication>
#include <QString>

class RunSummary;

// The line under the end-of-process message that tells which run ended and
// what it came to: its window, its port and its summary.
class EndOfRunNote
{
    Q_DECLARE_TR_FUNCTIONS(EndOfRunNote)

public:
    static QString text(int windowNumber, const QString &portName, const RunSummary &summary);
    // A duration as hours, minutes and seconds: "1:05:09".
    static QString durationText(int seconds);
};

#endif // ENDOFRUNNOTE_H
