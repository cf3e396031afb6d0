#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

#include <QString>

#include <cstddef>
#include <cstdint>

// What the data-file harnesses share: an offscreen application with the main
// window, an input written to a file of the kind under test, and the steps every
// file goes through.
namespace FuzzSupport {

// The application and its main window, made on first use with settings kept
// away from the user's.
void initialize();

// Writes the input to a file of that name in a folder that lasts the run.
QString writeInput(const uint8_t *data, size_t size, const QString &fileName);

// Reads the file, saves what it gives as a telemetry file and reads that back:
// the records must come back the same, cell resistances included.
void checkSaveAndReopen(const QString &path);

// Opens the file in a graph window of its own and paints it in the normal and
// in the balancer view, with the bar display showing each kind of cell value.
void openAndPaint(const QString &path);

} // namespace FuzzSupport

#endif // FUZZSUPPORT_H
