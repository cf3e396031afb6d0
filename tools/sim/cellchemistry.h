#ifndef CELLCHEMISTRY_H
#define CELLCHEMISTRY_H

#include <QString>

// What the simulator knows of one battery chemistry: its open-circuit voltage
// range, where a charger ends a charge or a discharge, and the typical cell.
// Voltages are per cell in mV.
struct CellChemistry
{
    int cellType; // Zelnor3Data::CellType
    bool lithium; // lithium cells charge CC/CV; nickel cells to a voltage peak
    double emptyVoltage; // open-circuit voltage of an empty cell
    double fullVoltage; // open-circuit voltage of a full cell
    int chargeEndVoltage; // constant-voltage level of a lithium charge
    int dischargeCutOff; // a discharge stops when the pack falls to this per cell
    int peakDrop; // a nickel charge stops this far below its voltage peak
    double resistance; // internal resistance of a cell, milliohm
    double capacity; // mAh of a typical cell
    double voltagePerDegree; // change of the open-circuit voltage per degree Celsius

    // The chemistry of a Zelnor3Data::CellType code, or null when the
    // simulator does not model it.
    static const CellChemistry *find(int cellType);
    // The same by its program name ("LiPo", "NiMh", ...), in any case.
    static const CellChemistry *find(const QString &name);
};

#endif // CELLCHEMISTRY_H
