#include "compactrecord.h"

#include <cstring>
#include <limits>

namespace {

template<typename Narrow>
bool fits(int value)
{
    return value >= std::numeric_limits<Narrow>::min() && value <= std::numeric_limits<Narrow>::max();
}

// A positive zero, which a record's doubles hold unless it carries resistances;
// a negative zero would come back positive. Its bits are all 0.
bool isPlainZero(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == 0;
}

bool isEmptyCell(const CellData &cell)
{
    return (cell.voltage | cell.balanceLevel | cell.balanceCharge) == 0;
}

} // namespace

int CompactRecord::slotsOf(const Zelnor3Data &record)
{
    // The clock fields are derived from the time; only the time is kept.
    if (!record.clockFollowsTime())
        return -1;
    if (!fits<qint8>(record.mode) || !fits<qint8>(record.cellType) || !fits<qint8>(record.device)
            || !fits<qint8>(record.cellCount) || !fits<qint8>(record.balanceLevelMax))
        return -1;
    if (record.resistancesValid || !isPlainZero(record.resistanceSum))
        return -1;

    // Empty slots past the last filled one fit whatever they are, but for a
    // resistance; the filled ones are looked at without a branch a slot.
    int slotCount = Zelnor3Data::MaxCells;
    while (slotCount > 0 && isEmptyCell(record.cells[slotCount - 1])
           && isPlainZero(record.cells[slotCount - 1].resistance))
        --slotCount;
    bool fitting = true;
    for (int c = 0; c < slotCount; ++c) {
        const CellData &cell = record.cells[c];
        fitting &= fits<qint16>(cell.voltage) & fits<qint8>(cell.balanceLevel)
                & isPlainZero(cell.resistance);
    }
    return fitting ? slotCount : -1;
}

CompactRecord::CompactRecord(const Zelnor3Data &record, int slotCount, quint32 firstCell)
    : m_balanceCharge(record.balanceCharge)
    , m_ballansingCurrent(record.ballansingCurrent)
    , m_time(record.time)
    , m_voltage(record.voltage)
    , m_current(record.current)
    , m_temperature(record.temperature)
    , m_energy(record.energy)
    , m_internalResistance(record.internalResistance)
    , m_voltageDelta(record.voltageDelta)
    , m_cellVoltageMax(record.cellVoltageMax)
    , m_cellVoltageMin(record.cellVoltageMin)
    , m_cellVoltageAvg(record.cellVoltageAvg)
    , m_where(firstCell)
    , m_mode(qint8(record.mode))
    , m_cellType(qint8(record.cellType))
    , m_device(qint8(record.device))
    , m_cellCount(qint8(record.cellCount))
    , m_balanceLevelMax(qint8(record.balanceLevelMax))
    , m_slots(quint8(slotCount))
    , m_flags{record.flag1, record.flag2, record.flag3, record.flag4, record.flag5}
{
}

CompactRecord CompactRecord::keptWhole(quint32 whole)
{
    CompactRecord record;
    record.m_where = whole;
    record.m_slots = WholeMark;
    return record;
}
