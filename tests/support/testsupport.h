#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QByteArray>
#include <QStringList>

class QMainWindow;

namespace TestSupport {

// Test-mode settings location and the program's identity, as the program has them.
void prepareApplication();
// Removes every stored setting, so that the next reader sees the defaults.
void clearSettings();
// Runs the deletions that closed windows scheduled.
void processDeferredDeletes();
// Writes the bytes as the whole contents of the file; false when that fails.
bool writeFile(const QString &path, const QByteArray &contents);
// A short silent sound as a WAV file; false when it cannot be written.
bool writeSilentWav(const QString &path);
// The path of a file next to the test program, in the system's notation, where
// the program looks for its sounds.
QString besideProgram(const QString &name);
// The whole contents of the file; empty when it cannot be read.
QByteArray readFile(const QString &path);
// Every entry of the folder, hidden ones (such as unfinished copies) included.
QStringList folderEntries(const QString &path);
// The number of pages of the PDF file; -1 when the file is not a PDF file.
int pdfPageCount(const QString &path);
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
