#ifndef BALANCECHARGEACCUMULATOR_H
#define BALANCECHARGEACCUMULATOR_H

#include "zelnor3data.h"

// Sums the balancing charge of every cell over a run of balancer records:
// each record adds (time since the previous record) x balance level x balancing
// current to its cells and carries the running sums in cells[c].balanceCharge.
class BalanceChargeAccumulator
{
public:
    void reset(int startTime = 0);
    void accumulate(Zelnor3Data &record);

    int lastTime() const { return m_lastTime; }
    int charge(int cell) const;

private:
    int m_lastTime = 0;
    int m_charge[Zelnor3Data::MaxCells] = {};
};

#endif // BALANCECHARGEACCUMULATOR_H
