#ifndef BALANCERMODEL_H
#define BALANCERMODEL_H

#include "runmodel.h"

// A cell balancer on a resting pack: it bleeds every cell that stands above the
// lowest one, the harder the higher, until none needs it.
class BalancerModel : public RunModel
{
public:
    BalancerModel(const CellChemistry &chemistry, int cellCount, double reportInterval);

protected:
    void step(double seconds) override;
};

#endif // BALANCERMODEL_H
