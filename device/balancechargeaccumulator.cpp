#include "balancechargeaccumulator.h"

#include <QtGlobal>
#include <climits>

namespace {

// Factors within this bound give sums that a double holds exactly, so that
// 64-bit integers give the very same sums, at a fraction of the cost.
constexpr qint64 ExactFactor = 1 << 17;

bool isExactFactor(qint64 factor)
{
    return factor >= -ExactFactor && factor <= ExactFactor;
}

// A cell's charge after `elapsed` seconds at its balance level and the
// balancing current. A very long run could pass the 32-bit range of the sums;
// they stop at the limit instead of wrapping round to a negative charge.
int chargeAfter(int charge, qint64 elapsed, int level, int current)
{
    if (isExactFactor(elapsed) && isExactFactor(level) && isExactFactor(current))
        return int(qBound<qint64>(INT_MIN, charge + elapsed * level * current, INT_MAX));
    const double sum = charge + double(elapsed) * level * current;
    return int(qBound(double(INT_MIN), sum, double(INT_MAX)));
}

} // namespace

void BalanceChargeAccumulator::reset(int startTime)
{
    m_lastTime = startTime;
    for (int &charge : m_charge)
        charge = 0;
}

void BalanceChargeAccumulator::accumulate(Zelnor3Data &record)
{
    const int cellCount = qBound(0, record.cellCount, int(Zelnor3Data::MaxCells));
    const qint64 elapsed = qint64(record.time) - m_lastTime;
    for (int c = 0; c < cellCount; ++c) {
        CellData &cell = record.cells[c];
        m_charge[c] = chargeAfter(m_charge[c], elapsed, cell.balanceLevel, record.ballansingCurrent);
        cell.balanceCharge = m_charge[c];
    }
    m_lastTime = record.time;
}

int BalanceChargeAccumulator::charge(int cell) const
{
    return cell >= 0 && cell < Zelnor3Data::MaxCells ? m_charge[cell] : 0;
}
