#include "lithiumchargemodel.h"

#include <QtGlobal>

namespace {

constexpr double startCharge = 0.15;
constexpr double startSpread = 0.02;
constexpr int balancingCurrent = 500; // mA
// Share of the charging power that the cell chemistry turns into heat.
constexpr double chargeLoss = 0.03;

} // namespace

LithiumChargeModel::LithiumChargeModel(const CellChemistry &chemistry, int cellCount,
                                       double reportInterval)
    : RunModel(LithiumCharge, chemistry, cellCount, startCharge, startSpread, reportInterval)
    , m_chargeCurrent(chemistry.capacity) // 1 C
{
    m_balancingCurrent = balancingCurrent;
}

void LithiumChargeModel::step(double seconds)
{
    const double endVoltage = double(m_pack.chemistry().chargeEndVoltage) * m_pack.cellCount();
    double current = m_chargeCurrent;
    if (m_constantVoltage || m_pack.totalTerminalVoltage(current) >= endVoltage) {
        m_constantVoltage = true;
        current = qBound(0.0,
                         (endVoltage - m_pack.totalOpenCircuitVoltage()) * 1000.0
                             / m_pack.totalResistance(),
                         m_chargeCurrent);
    }
    m_current = current;
    m_levels = m_pack.balanceLevels(current);
    for (int i = 0; i < m_pack.cellCount(); ++i)
        m_pack.flow(i, current, seconds);
    m_pack.bleed(m_levels, m_balancingCurrent, seconds);
    countEnergy(current, seconds);

    // mA squared times milliohm are nanowatts; mA times mV microwatts.
    const double watts = current * current * m_pack.totalResistance() / 1e9
        + chargeLoss * current * m_pack.totalTerminalVoltage(current) / 1e6;
    m_pack.exchangeHeat(watts, seconds);

    if (m_constantVoltage && current <= m_chargeCurrent / 10.0)
        finish();
}
