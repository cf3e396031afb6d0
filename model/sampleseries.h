#ifndef SAMPLESERIES_H
#define SAMPLESERIES_H

#include "chunkedarray.h"
#include "valuerange.h"

#include <QtGlobal>

// One plotted series of a run: a value per stored record, growing
// with the run. Alongside the values it keeps the smallest and largest value
// of every block of BlockSize samples and of the whole series, so that an
// axis range costs nothing and the extremes of any stretch cost no more than
// the samples of a block at each of its ends.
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
    void startBlock(double value, int index);

    ChunkedArray<double, 12> m_values;
    // The extremes of every block but the newest, one entry a block.
    ChunkedArray<Block, 10> m_blocks;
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
