#ifndef BENCHRECORDS_H
#define BENCHRECORDS_H

#include <QString>

#include <algorithm>

// What the benchmarks measure with.
namespace BenchRecords {

// Settings away from the user's, and only warnings on the console: the
// program reports every port and file it opens.
void prepareApplication();

// The process's largest resident memory so far, in bytes.
qint64 peakMemory();
// Time in ms as "12.345".
QString milliseconds(qint64 nanoseconds);

// The middle one of the figures of repeated runs (the upper middle of an even
// count), which one disturbed run does not move.
template<typename Figures>
typename Figures::value_type median(Figures figures)
{
    std::sort(figures.begin(), figures.end());
    return figures[figures.size() / 2];
}

} // namespace BenchRecords

#endif // BENCHRECORDS_H
