#include "benchrecords.h"

#include <sys/resource.h>

qint64 BenchRecords::peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024; // kilobytes on Linux
}

QString BenchRecords::milliseconds(qint64 nanoseconds)
{
    return QString::number(nanoseconds / 1e6, 'f', 3);
}
