#include "resistanceanalysis.h"

ResistanceAnalysis ResistanceAnalysis::of(const double *resistances, int cellCount)
{
    ResistanceAnalysis analysis;
    if (cellCount <= 0)
        return analysis;
    for (int i = 0; i < cellCount; ++i) {
        const double r = resistances[i];
        analysis.sum += r;
        if (r > analysis.highest) {
            analysis.highest = r;
            analysis.highestCell = i;
        }
        if (r < analysis.lowest) {
            analysis.lowest = r;
            analysis.lowestCell = i;
        }
    }
    analysis.average = analysis.sum / cellCount;
    return analysis;
}

double ResistanceAnalysis::spreadPercent() const
{
    return ((highest - lowest) / lowest + 0.005) * 100;
}
