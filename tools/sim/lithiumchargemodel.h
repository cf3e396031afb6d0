#ifndef LITHIUMCHARGEMODEL_H
#define LITHIUMCHARGEMODEL_H

#include "runmodel.h"

// A lithium charge as a balancing charger runs it: constant current until the
// pack reaches the chemistry's end voltage, then constant voltage while the
// current tapers off; the charge completes when the current has fallen to a
// tenth. The balancer bleeds the cells that run ahead all along.
class LithiumChargeModel : public RunModel
{
public:
    LithiumChargeModel(const CellChemistry &chemistry, int cellCount, double reportInterval);

protected:
    void step(double seconds) override;

private:
    double m_chargeCurrent;
    bool m_constantVoltage = false;
};

#endif // LITHIUMCHARGEMODEL_H
