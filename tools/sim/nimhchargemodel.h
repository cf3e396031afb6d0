#ifndef NIMHCHARGEMODEL_H
#define NIMHCHARGEMODEL_H

#include "runmodel.h"

// A nickel charge at constant current, ended by the voltage drop after the
// peak (-dV): near full the cells take less and less of the charge, the rest
// warms them, and the warmer cells' voltage falls.
class NimhChargeModel : public RunModel
{
public:
    NimhChargeModel(const CellChemistry &chemistry, int cellCount, double reportInterval);

protected:
    void step(double seconds) override;

private:
    double m_chargeCurrent;
    int m_peakVoltage = 0;
};

#endif // NIMHCHARGEMODEL_H
