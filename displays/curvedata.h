#ifndef CURVEDATA_H
#define CURVEDATA_H

#include "seriessamples.h"

#include <QtGlobal>

class SampleSeries;
class VoltageComparison;

// Pack voltage over time of one graph window, read where the window keeps its
// series, as many samples as it held when the comparison read it. While the
// owner shows mean cell voltages, every voltage is divided by the pack's cell
// count.
class CurveData : public SeriesSamples
{
public:
    CurveData(const SampleSeries &time, const SampleSeries &voltage, int count, int cellCount,
              const VoltageComparison *owner);

    double valueDivisor() const override;

    int cellCount() const { return m_cellCount; }
    // True while it shows these series of a window as they are now.
    bool shows(const SampleSeries &time, const SampleSeries &voltage, int count,
               int cellCount) const;

private:
    int m_cellCount;
    const VoltageComparison *m_owner;
    // The voltage series as it was read; a new one has another generation.
    quint64 m_voltageGeneration;
};

#endif // CURVEDATA_H
