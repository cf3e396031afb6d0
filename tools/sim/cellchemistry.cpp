#include "cellchemistry.h"

#include "zelnor3data.h"

namespace {

// clang-format off
const CellChemistry chemistries[] = {
    // type               lithium empty full  end   cut-off drop  mOhm  mAh   mV/degC
    {Zelnor3Data::LiIo, true,  2700, 4100, 4100, 2900, 0,  30.0, 2600, 0.0},
    {Zelnor3Data::LiPo, true,  2800, 4200, 4200, 3000, 0,  25.0, 2200, 0.0},
    {Zelnor3Data::LiFe, true,  2500, 3600, 3600, 2800, 0,  15.0, 2500, 0.0},
    {Zelnor3Data::LiHV, true,  2800, 4350, 4350, 3000, 0,  25.0, 2200, 0.0},
    {Zelnor3Data::NiMh, false, 1000, 1450, 0,    1000, 5,  15.0, 2000, -4.0},
    {Zelnor3Data::NiCd, false, 850,  1500, 0,    900,  12, 10.0, 1000, -4.0},
};
// clang-format on

} // namespace

const CellChemistry *CellChemistry::find(int cellType)
{
    for (const CellChemistry &chemistry : chemistries) {
        if (chemistry.cellType == cellType)
            return &chemistry;
    }
    return nullptr;
}

const CellChemistry *CellChemistry::find(const QString &name)
{
    for (const CellChemistry &chemistry : chemistries) {
        if (Zelnor3Data::cellTypeName(chemistry.cellType).compare(name, Qt::CaseInsensitive) == 0)
            return &chemistry;
    }
    return nullptr;
}
