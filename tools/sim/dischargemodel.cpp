#include "dischargemodel.h"

#include <QtGlobal>

#include <limits>

namespace {

constexpr double startCharge = 0.97;
constexpr double startSpread = 0.01;

} // namespace

DischargeModel::DischargeModel(const CellChemistry &chemistry, int cellCount, double reportInterval)
    : RunModel(Discharge, chemistry, cellCount, startCharge, startSpread, reportInterval)
    , m_dischargeCurrent(chemistry.capacity) // 1 C
{
}

int DischargeModel::lowestCellVoltage() const
{
    if (!reportsCells())
        return std::numeric_limits<int>::max();
    int lowest = std::numeric_limits<int>::max();
    for (int i = 0; i < m_pack.cellCount(); ++i)
        lowest = qMin(lowest, qRound(m_pack.terminalVoltage(i, m_current)));
    return lowest;
}

void DischargeModel::step(double seconds)
{
    m_current = -m_dischargeCurrent;
    for (int i = 0; i < m_pack.cellCount(); ++i)
        m_pack.flow(i, m_current, seconds);
    countEnergy(m_current, seconds);
    m_pack.exchangeHeat(m_current * m_current * m_pack.totalResistance() / 1e9, seconds);

    // With the cells in view the charger watches the weakest one as well.
    const int cutOff = m_pack.chemistry().dischargeCutOff;
    if (reportedVoltage() <= cutOff * m_pack.cellCount() || lowestCellVoltage() <= cutOff)
        finish();
}
