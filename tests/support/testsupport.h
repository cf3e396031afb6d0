#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QStringList>

class QMainWindow;

namespace TestSupport {

// Test-mode settings location and the program's identity, as the program has them.
void prepareApplication();
// Removes every stored setting, so that the next reader sees the defaults.
void clearSettings();
// Runs the deletions that closed windows scheduled.
void processDeferredDeletes();
// The time-out of the status bar's current message in ms; 0 while it stays.
int statusTimeout(const QMainWindow &window);

// Collects the warnings logged while it lives.
class WarningRecorder
{
public:
    WarningRecorder();
    ~WarningRecorder();
    QStringList warnings() const;
};

} // namespace TestSupport

#endif // TESTSUPPORT_H
