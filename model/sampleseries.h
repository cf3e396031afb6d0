#ifndef SAMPLESERIES_H
#define SAMPLESERIES_H

#include "chunkedarray.h"
#include "valuerange.h"

#include <QtGlobal>

#include <vector>

// One plotted series of a run: a value per stored record, growing
// with the run. Alongside the values it keeps the smallest and largest value
// of every block of BlockSize samples and of the whole series, so that an
// axis range costs nothing and the extremes of any stretch cost no more than
// the samples of a block at each of its ends and a few summaries between.
//
// The summaries form a pyramid: level 0 holds the blocks, each level above
// one entry for every two neighbours below, made as the second of them is
// complete. Only blocks whose samples are settled take part: the newest block,
// whose newest sample may still be revised, stays apart until a sample starts
// the next one. A stretch of whole blocks is then merged from left to right
// out of the largest entries that fit, no more than two a level, so that the
// first of equal extremes stays the one a plain scan would find.
//
// Within one generation a series only grows, and only its newest sample may
// change afterwards (a filter revises it once its successor has arrived);
// anything else starts a new generation. Whoever keeps something derived from
// a series can tell from generation() and version() what is still valid.
class SampleSeries
{
public:
    static constexpr int BlockSize = 32; // a power of 2

    SampleSeries();

    int size() const { return m_values.size(); }
    bool isEmpty() const { return m_values.isEmpty(); }
    double operator[](int i) const { return m_values[i]; }
    double last() const { return m_current.last; }
    using const_iterator = ChunkedArray<double, 12>::const_iterator;
    const_iterator begin() const { return m_values.begin(); }
    const_iterator end() const { return m_values.end(); }

    inline void append(double value);
    // Appends values[0] .. values[count - 1], as that many append() calls would.
    void append(const double *values, int count);
    // Changes the newest sample.
    void setLast(double value);
    // Empties the series and starts a new generation.
    void clear();

    // Smallest and largest value; 0 .. 0 while the series is empty.
    ValueRange extent() const;
    // The same over samples begin .. end - 1.
    ValueRange extent(int begin, int end) const;
    // Indexes of the smallest and of the largest sample in begin .. end - 1
    // (end > begin), the first of equal ones.
    struct Extremes
    {
        int lowest;
        int highest;
    };
    Extremes extremes(int begin, int end) const;

    // True while no sample is smaller than the one before it.
    bool isNonDecreasing() const { return m_nonDecreasing; }

    // Changes whenever the series is emptied or rebuilt; unique among all series.
    quint64 generation() const { return m_generation; }
    // Changes with every sample appended or revised.
    quint64 version() const { return m_version; }

private:
    struct Block
    {
        double lowest;
        double highest;
        int lowestIndex;
        int highestIndex;
    };

    // The block of the newest samples, with the newest value at hand.
    struct CurrentBlock : Block
    {
        double last;
    };

    // Takes the sample at index into the block of the newest samples, which it
    // joins without starting it.
    static inline void extend(CurrentBlock &block, bool &nonDecreasing, double value, int index);
    Block scan(int begin, int end) const;
    static void merge(Block &into, const Block &block);
    const Block &block(int b) const;
    // The extremes of the whole blocks begin .. end - 1.
    Block blocks(int begin, int end) const;
    // Takes the block just settled into the levels above it.
    void raise(const Block &settled);
    void startBlock(double value, int index);

    ChunkedArray<double, 12> m_values;
    // The extremes of every block but the newest, one entry a block.
    ChunkedArray<Block, 10> m_blocks;
    // The levels of the pyramid above the blocks: entry j of level k - 1
    // sums up blocks j * 2^k .. (j + 1) * 2^k - 1.
    std::vector<ChunkedArray<Block, 8>> m_levels;
    CurrentBlock m_current{};
    // The extremes of all of them.
    Block m_settled{};
    quint64 m_generation;
    quint64 m_version = 0;
    bool m_nonDecreasing = true;
};

// Called for every sample of every series: the common case stays in the
// newest block, which a mask of the index tells without a division.
void SampleSeries::append(double value)
{
    const int index = size();
    m_values.append(value);
    ++m_version;
    if ((unsigned(index) & (BlockSize - 1)) == 0)
        startBlock(value, index);
    else
        extend(m_current, m_nonDecreasing, value, index);
}

void SampleSeries::extend(CurrentBlock &block, bool &nonDecreasing, double value, int index)
{
    if (value < block.last)
        nonDecreasing = false;
    block.last = value;
    if (value < block.lowest) {
        block.lowest = value;
        block.lowestIndex = index;
    } else if (value > block.highest) {
        block.highest = value;
        block.highestIndex = index;
    }
}

#endif // SAMPLESERIES_H
