#include "recordlist.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace {

// Makes the record a default one, given that its cells from `usedCells` on
// are default ones already: a reader's record fills a few cells of sixteen.
void resetRecord(Zelnor3Data &record, int usedCells)
{
    static_assert(std::is_trivially_copyable<Zelnor3Data>::value
                          && std::is_standard_layout<Zelnor3Data>::value,
                  "a record is reset by copying parts of a default one");
    static const Zelnor3Data blank;
    constexpr std::size_t cellsBegin = offsetof(Zelnor3Data, cells);
    constexpr std::size_t cellsEnd = cellsBegin + sizeof blank.cells;
    auto *bytes = reinterpret_cast<unsigned char *>(&record);
    const auto *blankBytes = reinterpret_cast<const unsigned char *>(&blank);
    std::memcpy(bytes, blankBytes, cellsBegin);
    std::memcpy(record.cells, blank.cells, std::size_t(usedCells) * sizeof(CellData));
    std::memcpy(bytes + cellsEnd, blankBytes + cellsEnd, sizeof blank - cellsEnd);
}

} // namespace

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
    const int slot = 1 - m_newest;
    Zelnor3Data &record = m_whole[slot];
    resetRecord(record, m_usedCells[slot]);
    // Whoever decodes into it may write any cell.
    m_usedCells[slot] = Zelnor3Data::MaxCells;
    return record;
}

void RecordList::appendPending()
{
    if (m_size > 0) {
        const CompactRecord stored = compacted(last());
        m_compact.append(stored);
        // A compact record leaves its cells beyond its slots default ones.
        m_usedCells[m_newest] = stored.isWhole() ? int(Zelnor3Data::MaxCells) : stored.slotCount();
    }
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
