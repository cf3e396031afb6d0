#ifndef CHUNKEDARRAY_H
#define CHUNKEDARRAY_H

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <vector>

// An array that grows by whole chunks of 2^ChunkBits elements and never moves
// what it holds: appending to a run of a million records costs the same as
// appending to a run of ten, where a contiguous array would now and then copy
// the whole run. Only the first chunk grows gradually, so that a short array
// takes no more memory than it holds.
template<typename T, int ChunkBits>
class ChunkedArray
{
public:
    static constexpr int ChunkSize = 1 << ChunkBits;

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T *;
        using reference = const T &;

        const_iterator() = default;
        const_iterator(const ChunkedArray *array, int index) : m_array(array), m_index(index) {}

        reference operator*() const { return (*m_array)[m_index]; }
        pointer operator->() const { return &(*m_array)[m_index]; }
        reference operator[](difference_type n) const { return (*m_array)[int(m_index + n)]; }
        const_iterator &operator++() { ++m_index; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++m_index; return old; }
        const_iterator &operator--() { --m_index; return *this; }
        const_iterator operator--(int) { const_iterator old = *this; --m_index; return old; }
        const_iterator &operator+=(difference_type n) { m_index += int(n); return *this; }
        const_iterator &operator-=(difference_type n) { m_index -= int(n); return *this; }
        const_iterator operator+(difference_type n) const { return const_iterator(m_array, int(m_index + n)); }
        const_iterator operator-(difference_type n) const { return const_iterator(m_array, int(m_index - n)); }
        difference_type operator-(const const_iterator &other) const { return m_index - other.m_index; }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }
        bool operator!=(const const_iterator &other) const { return m_index != other.m_index; }
        bool operator<(const const_iterator &other) const { return m_index < other.m_index; }
        bool operator>(const const_iterator &other) const { return m_index > other.m_index; }
        bool operator<=(const const_iterator &other) const { return m_index <= other.m_index; }
        bool operator>=(const const_iterator &other) const { return m_index >= other.m_index; }

    private:
        const ChunkedArray *m_array = nullptr;
        int m_index = 0;
    };

    ChunkedArray() = default;
    ChunkedArray(std::initializer_list<T> values) : ChunkedArray(values.begin(), values.end()) {}
    template<typename Iterator>
    ChunkedArray(Iterator first, Iterator last)
    {
        for (; first != last; ++first)
            append(*first);
    }

    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    T &operator[](int i) { return m_chunks[i >> ChunkBits][i & (ChunkSize - 1)]; }
    const T &operator[](int i) const { return m_chunks[i >> ChunkBits][i & (ChunkSize - 1)]; }
    const T &at(int i) const { return (*this)[i]; }
    T &first() { return (*this)[0]; }
    const T &first() const { return (*this)[0]; }
    T &last() { return (*this)[m_size - 1]; }
    const T &last() const { return (*this)[m_size - 1]; }

    // Elements index .. index + n - 1 lie side by side in memory for n up to
    // this many.
    int contiguousFrom(int index) const { return std::min(ChunkSize - (index & (ChunkSize - 1)), m_size - index); }

    void append(const T &value) { roomFor(1).push_back(value); ++m_size; }

    // Appends values[0] .. values[count - 1].
    void append(const T *values, int count)
    {
        while (count > 0) {
            std::vector<T> &chunk = roomFor(count);
            const int taken = std::min(count, ChunkSize - int(chunk.size()));
            chunk.insert(chunk.end(), values, values + taken);
            m_size += taken;
            values += taken;
            count -= taken;
        }
    }

    // Appends a default-constructed element and returns it.
    T &appendDefault()
    {
        T &element = roomFor(1).emplace_back();
        ++m_size;
        return element;
    }

    void removeLast()
    {
        m_chunks.back().pop_back();
        if (m_chunks.back().empty())
            m_chunks.pop_back();
        --m_size;
    }

    // Empties the array and releases its memory.
    void clear()
    {
        m_chunks = std::vector<std::vector<T>>();
        m_size = 0;
    }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }

private:
    // The chunk the next elements go into, with room for as many of count as
    // the chunk takes.
    std::vector<T> &roomFor(int count)
    {
        if (m_chunks.empty() || int(m_chunks.back().size()) == ChunkSize) {
            m_chunks.emplace_back();
            // A second chunk means a long array: later chunks take their full size at once.
            if (m_chunks.size() > 1)
                m_chunks.back().reserve(ChunkSize);
        }
        std::vector<T> &chunk = m_chunks.back();
        const std::size_t wanted = std::min<std::size_t>(chunk.size() + count, ChunkSize);
        if (wanted > chunk.capacity())
            chunk.reserve(std::min<std::size_t>(std::max({ 2 * chunk.capacity(), wanted, std::size_t(8) }),
                                                ChunkSize));
        return chunk;
    }

    std::vector<std::vector<T>> m_chunks;
    int m_size = 0;
};

#endif // CHUNKEDARRAY_H
