#include "sampleseries.h"

#include <algorithm>
#include <atomic>

namespace {

quint64 newGeneration()
{
    static std::atomic<quint64> generations{ 0 };
    return ++generations;
}

} // namespace

SampleSeries::SampleSeries()
    : m_generation(newGeneration())
{
}

// The sample at index, already among the values, starts a block.
void SampleSeries::startBlock(double value, int index)
{
    if (index > 0 && value < m_current.last)
        m_nonDecreasing = false;
    // The block before is complete now: its newest sample is no longer the newest.
    if (index > 0) {
        m_blocks.append(m_current);
        raise(m_current);
        if (m_blocks.size() == 1)
            m_settled = m_current;
        else
            merge(m_settled, m_current);
    }
    m_current = CurrentBlock{ { value, value, index, index }, value };
}

void SampleSeries::append(const double *values, int count)
{
    const int first = size();
    m_values.append(values, count);
    m_version += quint64(count);
    for (int k = 0; k < count;) {
        if ((first + k) % BlockSize == 0) {
            startBlock(values[k], first + k);
            ++k;
        }
        // The rest of the newest block, summed up in locals: the values cannot
        // then be taken to change with the summary.
        const int end = std::min(count, k + BlockSize - (first + k) % BlockSize);
        CurrentBlock current = m_current;
        bool nonDecreasing = m_nonDecreasing;
        for (; k < end; ++k)
            extend(current, nonDecreasing, values[k], first + k);
        m_current = current;
        m_nonDecreasing = nonDecreasing;
    }
}

void SampleSeries::setLast(double value)
{
    const int index = size() - 1;
    m_values[index] = value;
    ++m_version;
    if (index > 0 && value < m_values[index - 1])
        m_nonDecreasing = false;
    const int first = index / BlockSize * BlockSize;
    static_cast<Block &>(m_current) = scan(first, size());
    m_current.last = value;
}

void SampleSeries::clear()
{
    *this = SampleSeries();
}

ValueRange SampleSeries::extent() const
{
    if (isEmpty())
        return ValueRange();
    Block all = m_current;
    if (!m_blocks.isEmpty())
        merge(all, m_settled);
    return { all.lowest, all.highest };
}

ValueRange SampleSeries::extent(int begin, int end) const
{
    if (begin >= end)
        return ValueRange();
    if (begin == 0 && end == size())
        return extent();
    const Extremes found = extremes(begin, end);
    return { m_values[found.lowest], m_values[found.highest] };
}

SampleSeries::Extremes SampleSeries::extremes(int begin, int end) const
{
    const int firstWhole = (begin + BlockSize - 1) / BlockSize;
    const int pastWhole = end / BlockSize;
    // A stretch within a block or two is read as it is.
    if (pastWhole - firstWhole < 2) {
        const Block found = scan(begin, end);
        return { found.lowestIndex, found.highestIndex };
    }
    // The part before the first whole block, the whole blocks, the part after.
    Block found = blocks(firstWhole, pastWhole);
    if (begin < firstWhole * BlockSize) {
        Block head = scan(begin, firstWhole * BlockSize);
        merge(head, found);
        found = head;
    }
    if (pastWhole * BlockSize < end)
        merge(found, scan(pastWhole * BlockSize, end));
    return { found.lowestIndex, found.highestIndex };
}

SampleSeries::Block SampleSeries::scan(int begin, int end) const
{
    Block found{ m_values[begin], m_values[begin], begin, begin };
    // Chunk by chunk, where the samples lie side by side.
    for (int i = begin + 1; i < end;) {
        const int count = std::min(m_values.contiguousFrom(i), end - i);
        const double *values = &m_values[i];
        for (int k = 0; k < count; ++k) {
            const double value = values[k];
            if (value < found.lowest) {
                found.lowest = value;
                found.lowestIndex = i + k;
            } else if (value > found.highest) {
                found.highest = value;
                found.highestIndex = i + k;
            }
        }
        i += count;
    }
    return found;
}

// Blocks are merged in sample order, so that the first of equal extremes stays.
void SampleSeries::merge(Block &into, const Block &block)
{
    if (block.lowest < into.lowest) {
        into.lowest = block.lowest;
        into.lowestIndex = block.lowestIndex;
    }
    if (block.highest > into.highest) {
        into.highest = block.highest;
        into.highestIndex = block.highestIndex;
    }
}

const SampleSeries::Block &SampleSeries::block(int b) const
{
    return b < m_blocks.size() ? m_blocks[b] : m_current;
}

void SampleSeries::raise(const Block &settled)
{
    Block pair = settled;
    // Blocks 0 .. count - 1 are settled; every level whose newest pair has
    // just been completed gets its entry.
    int count = m_blocks.size();
    for (int level = 0; count % 2 == 0; ++level, count /= 2) {
        const Block &left = level == 0 ? m_blocks[count - 2] : m_levels[level - 1][count - 2];
        Block joined = left;
        merge(joined, pair);
        if (int(m_levels.size()) == level)
            m_levels.emplace_back();
        m_levels[level].append(joined);
        pair = joined;
    }
}

SampleSeries::Block SampleSeries::blocks(int begin, int end) const
{
    // From the left, each time the largest entry that starts at begin and
    // ends within end; the newest block has none above it.
    Block found = block(begin);
    for (bool first = true; begin < end; first = false) {
        int level = 0;
        while (level < int(m_levels.size()) && begin % (2 << level) == 0
               && begin + (2 << level) <= end && (begin >> (level + 1)) < m_levels[level].size())
            ++level;
        const Block &entry = level == 0 ? block(begin) : m_levels[level - 1][begin >> level];
        if (first)
            found = entry;
        else
            merge(found, entry);
        begin += 1 << level;
    }
    return found;
}
