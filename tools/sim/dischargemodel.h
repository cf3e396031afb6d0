#ifndef DISCHARGEMODEL_H
#define DISCHARGEMODEL_H

#include "runmodel.h"

// A discharge at constant current that stops when the voltage under load has
// fallen to the chemistry's cut-off, for the pack or, where the cells are in
// view, for its weakest cell.
class DischargeModel : public RunModel
{
public:
    DischargeModel(const CellChemistry &chemistry, int cellCount, double reportInterval);

protected:
    void step(double seconds) override;

private:
    int lowestCellVoltage() const;

    double m_dischargeCurrent;
};

#endif // DISCHARGEMODEL_H
