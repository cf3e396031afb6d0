#ifndef RECORDLIST_H
#define RECORDLIST_H

#include "chunkedarray.h"
#include "compactrecord.h"
#include "zelnor3data.h"

#include <initializer_list>
#include <iterator>

// The records of one run, in arrival (or file) order. Each record but the
// newest is kept compact and given back by value; the newest, which the lines
// that follow it may still complete, is kept whole and handed out by
// reference. Chunks keep every append cheap however long the run grows.
class RecordList
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Zelnor3Data;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Zelnor3Data;

        const_iterator(const RecordList *list, int index) : m_list(list), m_index(index) {}

        Zelnor3Data operator*() const { return m_list->at(m_index); }
        const_iterator &operator++() { ++m_index; return *this; }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }
        bool operator!=(const const_iterator &other) const { return m_index != other.m_index; }

    private:
        const RecordList *m_list;
        int m_index;
    };

    RecordList() = default;
    RecordList(std::initializer_list<Zelnor3Data> records);
    template<typename Iterator>
    RecordList(Iterator first, Iterator last)
    {
        for (; first != last; ++first)
            append(*first);
    }

    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    Zelnor3Data at(int i) const;
    Zelnor3Data operator[](int i) const { return at(i); }
    Zelnor3Data first() const { return at(0); }
    Zelnor3Data &last() { return m_whole[m_newest]; }
    const Zelnor3Data &last() const { return m_whole[m_newest]; }

    // Appends the record, which is last() then.
    void append(const Zelnor3Data &record);
    // A default record beside the list, for a reader to decode in place; its
    // reference holds until the next call, or until appendPending() makes it
    // last(). A record that is never appended costs no copy.
    Zelnor3Data &pending();
    // Appends the record pending() handed out, which is last() then.
    void appendPending();
    // Replaces record i.
    void replace(int i, const Zelnor3Data &record);
    // Empties the list and releases its memory.
    void clear();

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }

private:
    CompactRecord compacted(const Zelnor3Data &record);

    ChunkedArray<CompactRecord, 10> m_compact; // records 0 .. size() - 2
    ChunkedArray<CompactRecord::Cell, 12> m_cells;
    ChunkedArray<Zelnor3Data, 6> m_kept; // those that the compact form does not fit
    // The newest record and the pending one, which take turns.
    Zelnor3Data m_whole[2];
    // The cells of each that may differ from a default record's.
    int m_usedCells[2] = {0, 0};
    int m_newest = 0;
    int m_size = 0;
};

#endif // RECORDLIST_H
