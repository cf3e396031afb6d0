#include "runmeasurement.h"

#include "graphstore.h"

#include <algorithm>

namespace {

constexpr double SecondsPerHour = 3600.0;
constexpr double MilliPerUnit = 1000.0;

} // namespace

RunMeasurement::RunMeasurement(const GraphStore &store, double from, double to)
{
    const double earlier = std::min(from, to);
    const double later = std::max(from, to);
    const SampleSeries &time = store.timeSeries();
    const SampleSeries &current = store.currentSeries();
    const SampleSeries &voltage = store.voltageSeries();

    // A clock that went back leaves the run's samples out of order, so every
    // sample is looked at; a step counts when both its ends lie inside.
    int first = -1;
    int last = -1;
    double ampereSeconds = 0.0;
    for (int i = 0; i < store.sampleCount(); ++i) {
        if (time[i] < earlier || time[i] > later)
            continue;
        if (first < 0)
            first = i;
        else if (last == i - 1)
            ampereSeconds += (current[i - 1] + current[i]) / 2 * (time[i] - time[i - 1]);
        last = i;
    }
    if (first < 0)
        return;
    m_valid = true;
    m_startTime = time[first];
    m_duration = time[last] - time[first];
    m_voltageChange = voltage[last] - voltage[first];
    m_charge = ampereSeconds * MilliPerUnit / SecondsPerHour;
}

double RunMeasurement::meanCurrent() const
{
    return m_duration > 0 ? m_charge / MilliPerUnit * SecondsPerHour / m_duration : 0.0;
}
