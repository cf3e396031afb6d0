// Writes a telemetry file of a long noisy charge, as the program saves one, for
// timing the program against other plotting programs on the same data:
//   noisycharge ROWS FILE
// Record i is the same in every file, so files of any length repeat each other
// as far as they go. Four cells jitter by tens of mV and the current by hundreds
// of mA from record to record, as a real charger's readings do.
#include "datafile.h"
#include "samplerecords.h"
#include "wholefile.h"

#include <QString>

#include <cstdio>

namespace {

const int CellCount = 4;
const int BlockSize = 64 * 1024; // characters

Outcome writeCharge(const QString &fileName, int rows)
{
    WholeFile file(fileName, QIODevice::Text);
    Outcome outcome = file.open();
    if (!outcome)
        return outcome;
    // Millions of records go out in blocks, never held in memory.
    QString block;
    for (int i = 0; i < rows; ++i) {
        block += DataFile::recordLines(SampleRecords::realisticCharge(i, CellCount));
        if (block.size() >= BlockSize) {
            file.write(block.toLatin1());
            block.clear();
        }
    }
    file.write(block.toLatin1());
    return file.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    bool isNumber = false;
    const int rows = argc == 3 ? QString::fromLocal8Bit(argv[1]).toInt(&isNumber) : 0;
    if (!isNumber || rows < 2) {
        std::fputs("usage: noisycharge ROWS FILE  (ROWS at least 2)\n", stderr);
        return 2;
    }
    const QString fileName = QString::fromLocal8Bit(argv[2]);
    const Outcome written = writeCharge(fileName, rows);
    if (!written) {
        std::fprintf(stderr, "noisycharge: cannot write %s: %s\n", argv[2],
                     qPrintable(written.systemReason()));
        return 1;
    }
    return 0;
}
