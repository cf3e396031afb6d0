#include "benchrecords.h"

#include <algorithm>

#include <sys/resource.h>

namespace {

// A small deterministic noise in -range .. range.
int noise(int i, int c, int range)
{
    quint32 x = quint32(i) * 2654435761u ^ quint32(c + 1) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return int(x % quint32(2 * range + 1)) - range;
}

} // namespace

Zelnor3Data BenchRecords::balancerCharge(int i, int cellCount)
{
    Zelnor3Data d;
    d.device = Zelnor3Data::Zelnor3;
    d.mode = Zelnor3Data::Charge;
    d.cellType = Zelnor3Data::LiPo;
    d.flag5 = 'B';
    d.ballansingCurrent = 500;
    d.setTime(5 * i);
    d.cellCount = cellCount;
    d.voltage = 0;
    int lowest = 0;
    int highest = 0;
    for (int c = 0; c < cellCount; ++c) {
        const int voltage = 3700 + (i / 400) % 500 + 3 * c + noise(i, c, 6);
        d.cells[c].voltage = voltage;
        d.cells[c].balanceLevel = 10 * ((i / 7 + c) % 11);
        d.voltage += voltage;
        lowest = c == 0 ? voltage : std::min(lowest, voltage);
        highest = c == 0 ? voltage : std::max(highest, voltage);
    }
    d.cellVoltageMin = lowest;
    d.cellVoltageMax = highest;
    d.cellVoltageAvg = cellCount > 0 ? d.voltage / cellCount : 0;
    d.current = 2000 + noise(i, 20, 40);
    d.temperature = 230 + (i / 100) % 60 + noise(i, 21, 3);
    d.energy = i / 2;
    d.internalResistance = i % 97 == 0 ? 0 : 40 + noise(i, 22, 4);
    return d;
}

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
