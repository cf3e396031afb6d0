#include "recordlist.h"

RecordList::RecordList(std::initializer_list<Zelnor3Data> records)
    : RecordList(records.begin(), records.end())
{
}

Zelnor3Data RecordList::at(int i) const
{
    if (i == m_size - 1)
        return last();
    const CompactRecord &record = m_compact[i];
    return record.isWhole() ? m_kept[int(record.where())] : record.record(m_cells);
}

void RecordList::append(const Zelnor3Data &record)
{
    pending() = record;
    appendPending();
}

Zelnor3Data &RecordList::pending()
{
    Zelnor3Data &record = m_whole[1 - m_newest];
    record = Zelnor3Data();
    return record;
}

void RecordList::appendPending()
{
    if (m_size > 0)
        m_compact.append(compacted(last()));
    m_newest = 1 - m_newest;
    ++m_size;
}

void RecordList::replace(int i, const Zelnor3Data &record)
{
    if (i == m_size - 1) {
        last() = record;
        return;
    }
    CompactRecord &stored = m_compact[i];
    const int slotCount = CompactRecord::slotsOf(record);
    if (stored.isWhole()) {
        m_kept[int(stored.where())] = record;
    } else if (slotCount >= 0 && slotCount <= stored.slotCount()) {
        // In the slotCount it had, those it no longer fills left empty.
        const quint32 firstCell = stored.where();
        stored = CompactRecord(record, stored.slotCount(), firstCell);
        for (int c = 0; c < stored.slotCount(); ++c)
            m_cells[int(firstCell) + c] = CompactRecord::cellOf(record.cells[c]);
    } else {
        stored = compacted(record);
    }
}

void RecordList::clear()
{
    *this = RecordList();
}

CompactRecord RecordList::compacted(const Zelnor3Data &record)
{
    const int slotCount = CompactRecord::slotsOf(record);
    if (slotCount < 0) {
        m_kept.append(record);
        return CompactRecord::keptWhole(quint32(m_kept.size() - 1));
    }
    const quint32 firstCell = quint32(m_cells.size());
    for (int c = 0; c < slotCount; ++c)
        m_cells.append(CompactRecord::cellOf(record.cells[c]));
    return CompactRecord(record, slotCount, firstCell);
}
