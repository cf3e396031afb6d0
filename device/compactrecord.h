#ifndef COMPACTRECORD_H
#define COMPACTRECORD_H

#include "zelnor3data.h"

#include <QtGlobal>

// A record in the bytes its values take: each field as narrow as the devices'
// values allow, and only the cell slots the record fills, which lie apart in a
// pool. A 4-cell record takes 64 bytes and 8 a slot where the decoded record
// takes 488. A record whose values do not fit, or that carries cell
// resistances, is kept whole by whoever keeps the compact ones.
class CompactRecord
{
public:
    // One cell slot.
    struct Cell
    {
        qint16 voltage;
        qint8 balanceLevel;
        qint32 balanceCharge;
    };

    // The cell slots that the compact form of the record takes: up to the last
    // one holding any value. -1 when the record does not fit the compact form.
    static int slotsOf(const Zelnor3Data &record);

    // A record of no values and no slots, as the free places of a list hold.
    CompactRecord() = default;

    // The compact form of a record that fits it (slotCount >= slotsOf(record)),
    // whose slots stand in the pool from firstCell on.
    CompactRecord(const Zelnor3Data &record, int slotCount, quint32 firstCell);
    // The compact form of a slot of a record that fits it.
    static Cell cellOf(const CellData &cell)
    {
        return Cell{qint16(cell.voltage), qint8(cell.balanceLevel), cell.balanceCharge};
    }
    // A record kept whole, at index `whole` of its owner's whole records.
    static CompactRecord keptWhole(quint32 whole);

    bool isWhole() const { return m_slots == WholeMark; }
    int slotCount() const { return m_slots; }
    // Where its cells start in the pool; for a record kept whole its index.
    quint32 where() const { return m_where; }

    // The record, given its cell slots (cells[0 .. slotCount() - 1]).
    template<typename Cells>
    Zelnor3Data record(const Cells &cells) const;

private:
    static constexpr quint8 WholeMark = 0xFF;

    qint32 m_balanceCharge = 0;
    qint32 m_ballansingCurrent = 0;
    qint32 m_time = 0;
    qint32 m_voltage = 0;
    qint32 m_current = 0;
    qint32 m_temperature = 0;
    qint32 m_energy = 0;
    qint32 m_internalResistance = 0;
    qint32 m_voltageDelta = 0;
    qint32 m_cellVoltageMax = 0;
    qint32 m_cellVoltageMin = 0;
    qint32 m_cellVoltageAvg = 0;
    quint32 m_where = 0;
    qint8 m_mode = 0;
    qint8 m_cellType = 0;
    qint8 m_device = 0;
    qint8 m_cellCount = 0;
    qint8 m_balanceLevelMax = 0;
    quint8 m_slots = 0;
    char m_flags[5] = {};
};

template<typename Cells>
Zelnor3Data CompactRecord::record(const Cells &cells) const
{
    Zelnor3Data record;
    record.balanceCharge = m_balanceCharge;
    record.mode = m_mode;
    record.cellType = m_cellType;
    record.flag1 = m_flags[0];
    record.flag2 = m_flags[1];
    record.flag3 = m_flags[2];
    record.flag4 = m_flags[3];
    record.flag5 = m_flags[4];
    record.ballansingCurrent = m_ballansingCurrent;
    record.setTime(m_time);
    record.voltage = m_voltage;
    record.current = m_current;
    record.temperature = m_temperature;
    record.energy = m_energy;
    record.internalResistance = m_internalResistance;
    record.voltageDelta = m_voltageDelta;
    record.cellCount = m_cellCount;
    for (int c = 0; c < m_slots; ++c) {
        const Cell &cell = cells[int(m_where) + c];
        record.cells[c].voltage = cell.voltage;
        record.cells[c].balanceLevel = cell.balanceLevel;
        record.cells[c].balanceCharge = cell.balanceCharge;
    }
    record.cellVoltageMax = m_cellVoltageMax;
    record.cellVoltageMin = m_cellVoltageMin;
    record.cellVoltageAvg = m_cellVoltageAvg;
    record.balanceLevelMax = m_balanceLevelMax;
    record.device = m_device;
    return record;
}

#endif // COMPACTRECORD_H
