#ifndef SIMULATEDPACK_H
#define SIMULATEDPACK_H

#include "cellchemistry.h"

#include <QVector>

// A battery pack of cells in series with their state of charge, internal
// resistance and a common temperature. The cells differ a little in capacity,
// resistance and starting charge, as cells of one real pack do, so that they
// drift apart while charge flows. Voltages in mV, currents in mA (positive
// charges), charge in mAh, resistance in milliohm.
class SimulatedPack
{
public:
    static constexpr double AmbientTemperature = 22.0; // degrees Celsius
    // Deviation from the lowest cell that makes the balancer bleed a cell by
    // one more step of 10 %.
    static constexpr double BalanceStep = 3.0;

    // `spread` is how far the cells' starting charges differ, as a fraction of
    // their capacity.
    SimulatedPack(const CellChemistry &chemistry, int cellCount, double stateOfCharge,
                  double spread);

    const CellChemistry &chemistry() const { return *m_chemistry; }
    int cellCount() const { return m_cells.size(); }
    double stateOfCharge(int cell) const;
    double resistance(int cell) const { return m_cells.at(cell).resistance; }
    double totalResistance() const;
    double openCircuitVoltage(int cell) const;
    double totalOpenCircuitVoltage() const;
    double terminalVoltage(int cell, double current) const;
    double totalTerminalVoltage(double current) const;
    double temperature() const { return m_temperature; }

    // Moves `current` through one cell for `seconds`; its charge stays within
    // empty and full.
    void flow(int cell, double current, double seconds);
    // Warms the pack by `watts` while it cools towards the ambient temperature.
    void exchangeHeat(double watts, double seconds);
    // The balancer's level for each cell, in percent: the higher a cell stands
    // above the lowest one under `current`, the harder it is bled.
    QVector<int> balanceLevels(double current) const;
    // Bleeds each cell by its level's share of `balancingCurrent`.
    void bleed(const QVector<int> &levels, int balancingCurrent, double seconds);

private:
    struct Cell
    {
        double capacity;
        double charge;
        double resistance;
    };

    const CellChemistry *m_chemistry;
    QVector<Cell> m_cells;
    double m_temperature = AmbientTemperature;
};

#endif // SIMULATEDPACK_H
