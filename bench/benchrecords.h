#ifndef BENCHRECORDS_H
#define BENCHRECORDS_H

#include "zelnor3data.h"

#include <QString>

// Long runs for the benchmarks, one record every 5 s: a charge whose cells
// wander a few millivolts from sample to sample, so that every pixel column of
// a long run holds samples of different values, as a real run's noise does.
namespace BenchRecords {

// Record i of a Zelnor 3 charge of cellCount cells with balancer data.
Zelnor3Data balancerCharge(int i, int cellCount = 16);

// The process's largest resident memory so far, in bytes.
qint64 peakMemory();
// Time in ms as "12.345".
QString milliseconds(qint64 nanoseconds);

} // namespace BenchRecords

#endif // BENCHRECORDS_H
