// Cell-resistance lines: what a line gives a record survives being written as a
// resistance line and read again.
#include "fuzzcheck.h"
#include "zelnor3data.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString line = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    Zelnor3Data record;
    if (!record.parseResistances(line))
        return 0;
    FUZZ_CHECK(record.resistancesValid);

    Zelnor3Data reread;
    FUZZ_CHECK(reread.parseResistances(record.toResistanceLine()));
    for (int c = 0; c < Zelnor3Data::MaxCells; ++c)
        FUZZ_CHECK(reread.cells[c].resistance == record.cells[c].resistance);
    FUZZ_CHECK(reread.resistanceSum == record.resistanceSum);
    return 0;
}
