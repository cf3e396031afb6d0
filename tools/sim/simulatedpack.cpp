#include "simulatedpack.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>

namespace {

// How one cell of a pack differs from the typical one, each entry in -1..1.
// Fixed, so that a run is the same every time.
const double cellVariation[] = {0.2,  -0.7, 0.9, -0.1, 0.5, -1.0, 0.3,  0.8,
                                -0.4, 0.0,  0.6, -0.8, 1.0, -0.3, -0.6, 0.4};
constexpr int variationCount = int(std::size(cellVariation));

constexpr double capacityVariation = 0.03;
constexpr double resistanceVariation = 0.1;
constexpr double heatCapacityPerCell = 40.0; // J/K
constexpr double coolingPerCell = 0.04; // W/K

struct CurvePoint
{
    double stateOfCharge;
    double fraction; // of the way from the empty to the full voltage
};

// Open-circuit voltage over the state of charge: lithium cells rise steeply
// at both ends of a long slope, nickel cells climb a flat plateau to a knee.
const CurvePoint lithiumCurve[] = {{0.0, 0.0},   {0.05, 0.30}, {0.10, 0.42},
                                   {0.20, 0.52}, {0.40, 0.60}, {0.60, 0.68},
                                   {0.80, 0.82}, {0.90, 0.90}, {1.0, 1.0}};
const CurvePoint nickelCurve[] = {{0.0, 0.0},   {0.05, 0.35}, {0.10, 0.50}, {0.50, 0.65},
                                  {0.80, 0.75}, {0.90, 0.83}, {1.0, 1.0}};

template <std::size_t N> double curveFraction(const CurvePoint (&curve)[N], double stateOfCharge)
{
    const auto above = std::find_if(std::begin(curve), std::end(curve), [&](const CurvePoint &p) {
        return p.stateOfCharge >= stateOfCharge;
    });
    if (above == std::begin(curve))
        return curve[0].fraction;
    if (above == std::end(curve))
        return curve[N - 1].fraction;
    const CurvePoint &below = *(above - 1);
    const double t =
        (stateOfCharge - below.stateOfCharge) / (above->stateOfCharge - below.stateOfCharge);
    return below.fraction + t * (above->fraction - below.fraction);
}

} // namespace

SimulatedPack::SimulatedPack(const CellChemistry &chemistry, int cellCount, double stateOfCharge,
                             double spread)
    : m_chemistry(&chemistry)
{
    m_cells.reserve(cellCount);
    for (int i = 0; i < cellCount; ++i) {
        const double capacity =
            chemistry.capacity * (1.0 + capacityVariation * cellVariation[i % variationCount]);
        const double state =
            qBound(0.0, stateOfCharge + spread * cellVariation[(i + 5) % variationCount], 1.0);
        const double resistance = chemistry.resistance
            * (1.0 + resistanceVariation * cellVariation[(i + 11) % variationCount]);
        m_cells.append({capacity, state * capacity, resistance});
    }
}

double SimulatedPack::stateOfCharge(int cell) const
{
    const Cell &c = m_cells.at(cell);
    return c.charge / c.capacity;
}

double SimulatedPack::totalResistance() const
{
    double sum = 0.0;
    for (const Cell &cell : m_cells)
        sum += cell.resistance;
    return sum;
}

double SimulatedPack::openCircuitVoltage(int cell) const
{
    const double state = stateOfCharge(cell);
    const double fraction = m_chemistry->lithium ? curveFraction(lithiumCurve, state)
                                                 : curveFraction(nickelCurve, state);
    return m_chemistry->emptyVoltage
        + fraction * (m_chemistry->fullVoltage - m_chemistry->emptyVoltage)
        + m_chemistry->voltagePerDegree * (m_temperature - AmbientTemperature);
}

double SimulatedPack::totalOpenCircuitVoltage() const
{
    double sum = 0.0;
    for (int i = 0; i < cellCount(); ++i)
        sum += openCircuitVoltage(i);
    return sum;
}

double SimulatedPack::terminalVoltage(int cell, double current) const
{
    // mA times milliohm gives microvolts.
    return openCircuitVoltage(cell) + current * resistance(cell) / 1000.0;
}

double SimulatedPack::totalTerminalVoltage(double current) const
{
    return totalOpenCircuitVoltage() + current * totalResistance() / 1000.0;
}

void SimulatedPack::flow(int cell, double current, double seconds)
{
    Cell &c = m_cells[cell];
    c.charge = qBound(0.0, c.charge + current * seconds / 3600.0, c.capacity);
}

void SimulatedPack::exchangeHeat(double watts, double seconds)
{
    const double cooling = coolingPerCell * cellCount() * (m_temperature - AmbientTemperature);
    m_temperature += (watts - cooling) * seconds / (heatCapacityPerCell * cellCount());
}

QVector<int> SimulatedPack::balanceLevels(double current) const
{
    QVector<double> voltages;
    for (int i = 0; i < cellCount(); ++i)
        voltages << terminalVoltage(i, current);
    const double lowest = *std::min_element(voltages.cbegin(), voltages.cend());
    QVector<int> levels;
    for (double voltage : voltages)
        levels << qMin(10, int((voltage - lowest) / BalanceStep)) * 10;
    return levels;
}

void SimulatedPack::bleed(const QVector<int> &levels, int balancingCurrent, double seconds)
{
    for (int i = 0; i < cellCount(); ++i)
        flow(i, -levels.at(i) / 100.0 * balancingCurrent, seconds);
}
