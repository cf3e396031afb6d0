#ifndef ALARMTEXT_H
#define ALARMTEXT_H

#include "alarmcheck.h"

#include <QCoreApplication>
#include <QString>

// What the program says about an alarm of a live run.
class AlarmText
{
    Q_DECLARE_TR_FUNCTIONS(AlarmText)

public:
    // The status-bar and warning-log line: "Alarm on port COM3: cell spread 134 mV".
    static QString message(const QString &portName, const AlarmCheck::Alarm &alarm);
    // The notice's line, with the window and the limit that was passed.
    static QString noticeLine(const QString &portName, int windowNumber,
                              const AlarmCheck::Alarm &alarm);
};

#endif // ALARMTEXT_H
