#ifndef DIAGNOSTICS_H
#define DIAGNOSTICS_H

#include <QLoggingCategory>
#include <QString>

// The program's developer log, one category per area. Their debug lines are
// off unless --verbose or QT_LOGGING_RULES (such as "zelnorgraph.*.debug=true")
// turns them on; their warnings always show.
Q_DECLARE_LOGGING_CATEGORY(lcSerial)    // "zelnorgraph.serial": ports and lines
Q_DECLARE_LOGGING_CATEGORY(lcFiles)     // "zelnorgraph.files": data files read
Q_DECLARE_LOGGING_CATEGORY(lcRecording) // "zelnorgraph.recording": which ports are listened on

namespace Diagnostics {

// The logging rule that turns on every debug line of the program.
QString verboseRules();

} // namespace Diagnostics

#endif // DIAGNOSTICS_H
