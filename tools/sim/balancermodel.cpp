#include "balancermodel.h"

#include <algorithm>

namespace {

constexpr double startCharge = 0.6;
constexpr double startSpread = 0.04;
constexpr int balancingCurrent = 500; // mA

} // namespace

BalancerModel::BalancerModel(const CellChemistry &chemistry, int cellCount, double reportInterval)
    : RunModel(Balance, chemistry, cellCount, startCharge, startSpread, reportInterval)
{
    m_balancingCurrent = balancingCurrent;
}

void BalancerModel::step(double seconds)
{
    m_levels = m_pack.balanceLevels(0.0);
    if (std::all_of(m_levels.cbegin(), m_levels.cend(), [](int level) { return level == 0; })) {
        finish();
        return;
    }
    m_pack.bleed(m_levels, m_balancingCurrent, seconds);
}
