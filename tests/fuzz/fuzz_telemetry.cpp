// Telemetry lines as a device sends them, one per line of the input: each is
// decoded the way the serial reader does it (into a copy of the working record,
// taken only when it decodes) and stored in a graph store. A line at time 0 that
// describes cells starts a run and so a store of its own, which stays until the
// input ends, as its window would.
#include "fuzzcheck.h"
#include "graphstore.h"
#include "zelnor3data.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// What every decoded record holds, whatever the line was.
void checkDecoded(const Zelnor3Data &record)
{
    const int maxCells = record.device == Zelnor3Data::Balvex ? 12 : Zelnor3Data::MaxCells;
    FUZZ_CHECK(record.cellCount >= 0 && record.cellCount <= maxCells);
    FUZZ_CHECK(record.hour == record.time / 3600);
    if (record.flag5 == 'B' && record.cellCount > 0) {
        FUZZ_CHECK(record.cellVoltageMin <= record.cellVoltageAvg);
        FUZZ_CHECK(record.cellVoltageAvg <= record.cellVoltageMax);
    }
    // Its file line decodes to a record with the same file line.
    const QString fileLine = record.toFileLine();
    Zelnor3Data reread;
    FUZZ_CHECK(reread.parse(fileLine));
    FUZZ_CHECK(reread.toFileLine() == fileLine);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> lines = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size))
                                            .split('\n');
    std::vector<std::unique_ptr<GraphStore>> stores;
    Zelnor3Data working;
    for (const QByteArray &bytes : lines) {
        const QString line = QString::fromUtf8(bytes);
        if (line.startsWith(QLatin1Char('!'))) {
            if (!stores.empty() && stores.back()->sampleCount() > 0)
                stores.back()->lastData().parseResistances(line.trimmed());
            continue;
        }
        Zelnor3Data scratch = working;
        if (!scratch.parse(line))
            continue;
        checkDecoded(scratch);
        working = scratch;
        if (stores.empty() || (working.time == 0 && working.cellCount > 0))
            stores.push_back(std::make_unique<GraphStore>());
        GraphStore &store = *stores.back();
        store.addData(working);
        FUZZ_CHECK(store.sampleCount() == store.records().size());
        const char mode = store.capacityEntry().mode;
        FUZZ_CHECK(mode == 'C' || mode == 'D' || mode == ' ');
        FUZZ_CHECK(store.firstFlaggedIndex() < store.sampleCount());
    }
    return 0;
}
