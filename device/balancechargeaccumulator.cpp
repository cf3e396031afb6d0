#include "balancechargeaccumulator.h"

#include <QtGlobal>
#include <climits>

void BalanceChargeAccumulator::reset(int startTime)
{
    m_lastTime = startTime;
    for (int &charge : m_charge)
        charge = 0;
}

void BalanceChargeAccumulator::accumulate(Zelnor3Data &record)
{
    const int cellCount = qBound(0, record.cellCount, int(Zelnor3Data::MaxCells));
    const double elapsed = double(record.time) - double(m_lastTime);
    for (int c = 0; c < cellCount; ++c) {
        // A very long run could pass the 32-bit range of the sums; they stop at
        // the limit instead of wrapping round to a negative charge.
        const double sum = m_charge[c]
                + elapsed * record.cells[c].balanceLevel * record.ballansingCurrent;
        m_charge[c] = int(qBound(double(INT_MIN), sum, double(INT_MAX)));
        record.cells[c].balanceCharge = m_charge[c];
    }
    m_lastTime = record.time;
}

int BalanceChargeAccumulator::charge(int cell) const
{
    return cell >= 0 && cell < Zelnor3Data::MaxCells ? m_charge[cell] : 0;
}
