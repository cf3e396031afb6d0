#ifndef BENCHRECORDS_H
#define BENCHRECORDS_H

#include <QString>

// What the benchmarks measure with.
namespace BenchRecords {

// Settings away from the user's, and only warnings on the console: the
// program reports every port and file it opens.
void prepareApplication();

// The process's largest resident memory so far, in bytes.
qint64 peakMemory();
// Time in ms as "12.345".
QString milliseconds(qint64 nanoseconds);

} // namespace BenchRecords

#endif // BENCHRECORDS_H
