#ifndef RESISTANCEANALYSIS_H
#define RESISTANCEANALYSIS_H

// How the internal resistances of a pack's cells (milliohm) spread: their sum
// and mean, and the highest and the lowest cell. A cell without a reading has
// a resistance of 0; readings of 99.9 and above mean an open measurement and
// never count as the lowest.
struct ResistanceAnalysis
{
    static ResistanceAnalysis of(const double *resistances, int cellCount);

    // True when some cell has no reading, so that the spread means nothing.
    bool hasMissingCell() const { return lowest == 0.0; }
    // How far the highest cell lies above the lowest, in percent of the lowest,
    // with half a percent added; only with every cell read.
    double spreadPercent() const;

    double sum = 0.0;
    double average = 0.0;
    double highest = 0.0;
    double lowest = 99.9;
    // 0-based; the first cell that reaches the extreme.
    int highestCell = 0;
    int lowestCell = 0;
};

#endif // RESISTANCEANALYSIS_H
