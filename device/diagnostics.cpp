#include "diagnostics.h"

// Debug lines are off by default: the terminal of a user stays quiet.
Q_LOGGING_CATEGORY(lcSerial, "zelnorgraph.serial", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFiles, "zelnorgraph.files", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRecording, "zelnorgraph.recording", QtInfoMsg)

QString Diagnostics::verboseRules()
{
    return QStringLiteral("zelnorgraph.*.debug=true");
}
