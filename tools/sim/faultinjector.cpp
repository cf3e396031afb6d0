#include "faultinjector.h"

#include "simulatedpack.h"

#include <QtGlobal>

namespace {

const char *const faultNames[] = {"spread", "hot"};

} // namespace

bool FaultInjector::faultFromName(const QString &name, Fault *fault)
{
    for (int f = Spread; f <= Hot; ++f) {
        if (name == QLatin1String(faultNames[f])) {
            *fault = Fault(f);
            return true;
        }
    }
    return false;
}

bool FaultInjector::shows(Fault fault, TelemetryLineMaker::Dialect dialect,
                          const CellChemistry &chemistry)
{
    if (fault == Hot)
        return dialect != TelemetryLineMaker::Balvex;
    // Only lithium packs are reported with their cells, and only in these two.
    return chemistry.lithium
        && (dialect == TelemetryLineMaker::Zelnor3 || dialect == TelemetryLineMaker::Balvex);
}

FaultInjector::FaultInjector(std::unique_ptr<TelemetrySource> run, Fault fault)
    : m_run(std::move(run))
    , m_fault(fault)
{
}

Zelnor3Data FaultInjector::current() const
{
    Zelnor3Data record = m_run->current();
    const double minutes = record.time / 60.0;
    if (m_fault == Hot) {
        const double heated =
            qMin(HotTemperature, record.temperature / 10.0 + HeatingRate * minutes);
        record.temperature = qMax(record.temperature, qRound(heated * 10.0));
        return record;
    }
    if (record.flag5 != 'B' || record.cellCount < 1)
        return record;
    const int drift = qRound(qMin(MaxDrift, SpreadDrift * minutes));
    CellData &cell = record.cells[record.cellCount - 1];
    cell.voltage += drift;
    record.voltage += drift;
    // The balancer bleeds the runaway cell as hard as its lead over the others asks.
    const int level = qMin(10, int(drift / SimulatedPack::BalanceStep)) * 10;
    cell.balanceLevel = qMax(cell.balanceLevel, level);
    return record;
}
