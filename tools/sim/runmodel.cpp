#include "runmodel.h"

#include "balancermodel.h"
#include "dischargemodel.h"
#include "lithiumchargemodel.h"
#include "nimhchargemodel.h"

#include <QtGlobal>

#include <cmath>

namespace {

struct KindName
{
    RunModel::Kind kind;
    const char *name;
};

const KindName kindNames[] = {
    {RunModel::LithiumCharge, "liion-charge"},
    {RunModel::NimhCharge, "nimh-charge"},
    {RunModel::Discharge, "discharge"},
    {RunModel::Balance, "balance"},
};

} // namespace

std::unique_ptr<RunModel> RunModel::create(Kind kind, const CellChemistry &chemistry, int cellCount,
                                           double reportInterval)
{
    if (!supports(kind, chemistry, cellCount))
        return nullptr;
    switch (kind) {
    case LithiumCharge:
        return std::make_unique<LithiumChargeModel>(chemistry, cellCount, reportInterval);
    case NimhCharge:
        return std::make_unique<NimhChargeModel>(chemistry, cellCount, reportInterval);
    case Discharge:
        return std::make_unique<DischargeModel>(chemistry, cellCount, reportInterval);
    case Balance:
        return std::make_unique<BalancerModel>(chemistry, cellCount, reportInterval);
    }
    return nullptr;
}

bool RunModel::supports(Kind kind, const CellChemistry &chemistry, int cellCount)
{
    if (cellCount < 1 || cellCount > Zelnor3Data::MaxCells)
        return false;
    switch (kind) {
    case LithiumCharge:
        return chemistry.lithium;
    case NimhCharge:
        return !chemistry.lithium;
    case Discharge:
        return true;
    case Balance:
        return chemistry.lithium && cellCount >= 2; // one cell has nothing to balance
    }
    return false;
}

int RunModel::modeOf(Kind kind)
{
    switch (kind) {
    case LithiumCharge:
    case NimhCharge:
        return Zelnor3Data::Charge;
    case Discharge:
        return Zelnor3Data::Discharge;
    case Balance:
        return Zelnor3Data::Balancing;
    }
    return Zelnor3Data::NoMode;
}

QString RunModel::kindName(Kind kind)
{
    for (const KindName &entry : kindNames) {
        if (entry.kind == kind)
            return QLatin1String(entry.name);
    }
    return QString();
}

bool RunModel::kindFromName(const QString &name, Kind *kind)
{
    for (const KindName &entry : kindNames) {
        if (name == QLatin1String(entry.name)) {
            *kind = entry.kind;
            return true;
        }
    }
    return false;
}

RunModel::RunModel(Kind kind, const CellChemistry &chemistry, int cellCount, double stateOfCharge,
                   double spread, double reportInterval)
    : m_pack(chemistry, cellCount, stateOfCharge, spread)
    , m_levels(cellCount, 0)
    , m_mode(modeOf(kind))
    , m_reportInterval(reportInterval)
{
}

void RunModel::moveToNext()
{
    double remaining = m_reportInterval;
    while (remaining > 1e-9 && !m_finished) {
        const double seconds = qMin(1.0, remaining);
        step(seconds);
        m_time += seconds;
        remaining -= seconds;
    }
    // The cells' resistances are measured at the start and once a minute.
    const int minute = reportedTime() / 60;
    m_resistancesDue = reportsCells() && minute != m_lastResistanceMinute;
    if (m_resistancesDue)
        m_lastResistanceMinute = minute;
}

void RunModel::countEnergy(double current, double seconds)
{
    m_energy += qAbs(current) * seconds / 3600.0;
}

int RunModel::reportedTime() const
{
    // A sum of fractional intervals may fall a hair short of a whole second.
    return int(std::floor(m_time + 1e-6));
}

int RunModel::reportedVoltage() const
{
    if (!reportsCells())
        return qRound(m_pack.totalTerminalVoltage(m_current));
    int sum = 0;
    for (int i = 0; i < m_pack.cellCount(); ++i)
        sum += qRound(m_pack.terminalVoltage(i, m_current));
    return sum;
}

Zelnor3Data RunModel::current() const
{
    Zelnor3Data record;
    record.mode = m_mode;
    record.cellType = m_pack.chemistry().cellType;
    record.cellCount = m_pack.cellCount();
    record.flag3 = m_finished ? 'E' : '_';
    record.setTime(reportedTime());
    record.current = qRound(qAbs(m_current));
    record.temperature = qRound(m_pack.temperature() * 10.0);
    record.energy = qRound(m_energy);
    record.internalResistance = qRound(m_pack.totalResistance());
    record.voltage = reportedVoltage();
    if (!reportsCells())
        return record;

    record.flag5 = 'B';
    record.ballansingCurrent = m_balancingCurrent;
    for (int i = 0; i < m_pack.cellCount(); ++i) {
        CellData &cell = record.cells[i];
        cell.voltage = qRound(m_pack.terminalVoltage(i, m_current));
        cell.balanceLevel = m_levels.at(i);
        if (m_resistancesDue) {
            cell.resistance = qRound(m_pack.resistance(i) * 10.0) / 10.0;
            record.resistanceSum += cell.resistance;
        }
    }
    record.resistancesValid = m_resistancesDue;
    return record;
}
