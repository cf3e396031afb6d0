#include "curvedata.h"

#include "sampleseries.h"
#include "voltagecomparison.h"

CurveData::CurveData(const SampleSeries &time, const SampleSeries &voltage, int count,
                     int cellCount, const VoltageComparison *owner)
    : SeriesSamples(time, voltage, count)
    , m_cellCount(cellCount)
    , m_owner(owner)
    , m_voltageGeneration(voltage.generation())
{
}

bool CurveData::shows(const SampleSeries &time, const SampleSeries &voltage, int count,
                      int cellCount) const
{
    return &time == &this->time() && &voltage == &values() && count == this->count()
            && cellCount == m_cellCount && voltage.generation() == m_voltageGeneration;
}

double CurveData::valueDivisor() const
{
    // A pack of unknown cell count keeps its pack voltage.
    return m_cellCount > 0 && m_owner->showsCellVoltage() ? m_cellCount : 1.0;
}
