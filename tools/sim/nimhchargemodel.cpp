#include "nimhchargemodel.h"

#include <QtGlobal>

namespace {

constexpr double startCharge = 0.05;
constexpr double startSpread = 0.01;
// Above this state of charge a cell stores a falling share of the charge.
constexpr double fullAcceptanceEnd = 0.9;
// Share of the power of the charge not stored that warms the cells.
constexpr double overchargeHeat = 0.5;

} // namespace

NimhChargeModel::NimhChargeModel(const CellChemistry &chemistry, int cellCount,
                                 double reportInterval)
    : RunModel(NimhCharge, chemistry, cellCount, startCharge, startSpread, reportInterval)
    , m_chargeCurrent(chemistry.capacity) // 1 C
{
}

void NimhChargeModel::step(double seconds)
{
    const double current = m_chargeCurrent;
    m_current = current;
    double notStored = 0.0; // mA
    for (int i = 0; i < m_pack.cellCount(); ++i) {
        const double state = m_pack.stateOfCharge(i);
        const double acceptance = qBound(0.0, (1.0 - state) / (1.0 - fullAcceptanceEnd), 1.0);
        m_pack.flow(i, current * acceptance, seconds);
        notStored += current * (1.0 - acceptance);
    }
    countEnergy(current, seconds);

    const double cellVoltage = m_pack.totalTerminalVoltage(current) / m_pack.cellCount();
    const double watts = current * current * m_pack.totalResistance() / 1e9
        + overchargeHeat * notStored * cellVoltage / 1e6;
    m_pack.exchangeHeat(watts, seconds);

    const int voltage = reportedVoltage();
    m_peakVoltage = qMax(m_peakVoltage, voltage);
    if (voltage <= m_peakVoltage - m_pack.chemistry().peakDrop * m_pack.cellCount())
        finish();
}
