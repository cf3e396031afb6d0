#ifndef CHUNKEDARRAY_H
#define CHUNKEDARRAY_H

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <utility>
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
    ChunkedArray(const ChunkedArray &other) : m_chunks(other.m_chunks), m_size(other.m_size) { aimAtEnd(); }
    ChunkedArray(ChunkedArray &&other) noexcept { swap(other); }
    ChunkedArray &operator=(ChunkedArray other) noexcept
    {
        swap(other);
        return *this;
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

    // While the newest chunk has room, a store and an increment.
    void append(const T &value)
    {
        if (m_next == m_end) {
            appendMakingRoom(value);
            return;
        }
        *m_next++ = value;
        ++m_size;
    }

    // Appends values[0] .. values[count - 1].
    void append(const T *values, int count)
    {
        while (count > 0) {
            if (m_next == m_end)
                makeRoom(count);
            const int taken = int(std::min<std::ptrdiff_t>(count, m_end - m_next));
            m_next = std::copy(values, values + taken, m_next);
            m_size += taken;
            values += taken;
            count -= taken;
        }
    }

    // Appends a default-constructed element and returns it.
    T &appendDefault()
    {
        if (m_next == m_end)
            makeRoom(1);
        T &element = *m_next++;
        element = T();
        ++m_size;
        return element;
    }

    void removeLast()
    {
        *--m_next = T();
        --m_size;
        if (m_next == m_chunks.back().data()) {
            m_chunks.pop_back();
            aimAtEnd();
        }
    }

    // Empties the array and releases its memory.
    void clear() { *this = ChunkedArray(); }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }

private:
    void swap(ChunkedArray &other) noexcept
    {
        m_chunks.swap(other.m_chunks);
        std::swap(m_next, other.m_next);
        std::swap(m_end, other.m_end);
        std::swap(m_size, other.m_size);
    }

    // Taken by value: the element may be one of this array's, which the new
    // room moves.
    void appendMakingRoom(T value)
    {
        makeRoom(1);
        *m_next++ = std::move(value);
        ++m_size;
    }

    // Room in the newest chunk for as many of count more elements as a chunk
    // takes. Only the first chunk grows, by doubling; a second chunk means a
    // long array, whose later chunks take their full size at once.
    void makeRoom(int count)
    {
        if (m_chunks.size() == 1 && m_size < ChunkSize) {
            std::vector<T> &chunk = m_chunks.front();
            const std::size_t room = std::min<std::size_t>(
                    std::max({ 2 * chunk.size(), std::size_t(m_size + count), std::size_t(8) }), ChunkSize);
            chunk.reserve(room);
            chunk.resize(room);
        } else {
            m_chunks.emplace_back(m_chunks.empty() ? std::min(std::max(count, 8), ChunkSize) : ChunkSize);
        }
        aimAtEnd();
    }

    // Points m_next and m_end at the free slots of the newest chunk.
    void aimAtEnd()
    {
        if (m_chunks.empty()) {
            m_next = m_end = nullptr;
            return;
        }
        std::vector<T> &chunk = m_chunks.back();
        m_next = chunk.data() + (m_size - int(m_chunks.size() - 1) * ChunkSize);
        m_end = chunk.data() + chunk.size();
    }

    // Every chunk holds as many elements as it has room for; those from
    // size() on are default ones, which appends overwrite.
    std::vector<std::vector<T>> m_chunks;
    T *m_next = nullptr; // the next free slot of the newest chunk
    T *m_end = nullptr; // past the newest chunk's slots
    int m_size = 0;
};

#endif // CHUNKEDARRAY_H
