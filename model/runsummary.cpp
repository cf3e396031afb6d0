#include "runsummary.h"

#include "recordlist.h"

#include <algorithm>

RunSummary::RunSummary(const RecordList &records)
{
    if (records.isEmpty())
        return;
    m_empty = false;
    const Zelnor3Data first = records.first();
    const Zelnor3Data &last = records.last();
    // The span the run recorded, which may have begun after the process did.
    m_duration = last.time - first.time;
    m_chargeMoved = last.energy - first.energy;
    m_highestTemperature = first.temperature;
    for (const Zelnor3Data record : records) {
        m_highestTemperature = std::max(m_highestTemperature, record.temperature);
        if (record.flag5 == 'B' && record.cellCount > 0) {
            m_hasCellSpread = true;
            m_largestCellSpread = std::max(m_largestCellSpread,
                                           record.cellVoltageMax - record.cellVoltageMin);
        }
    }
}
