#include "graphstore.h"

#include <QtGlobal>
#include <algorithm>
#include <climits>

namespace {

// First-order low-pass of the integer filters, weight 1/4 on the new value;
// the state holds 4 x the smoothed value, in 64 bits so that no reading a line
// can carry overflows it.
qint64 smoothQuarter(qint64 filter, int input)
{
    return filter - filter / 4 + input;
}

// Voltage step between two samples in mV per minute at the 5 s sample step.
double slopeInput(int voltage, int previousVoltage)
{
    return (double(voltage) - double(previousVoltage)) * 12.0;
}

// Low-pass of the slope, weight 1/12 on the new value; the state holds 12 x the
// smoothed slope. The live and the full computation both go through here, so
// they give bit-identical results.
double smoothTwelfth(double filter, double input)
{
    return filter - filter / 12.0 + input;
}

int truncateToInt(double value)
{
    return int(qBound(double(INT_MIN), value, double(INT_MAX)));
}

} // namespace

GraphStore::GraphStore() = default;

bool GraphStore::addData(const Zelnor3Data &data)
{
    const bool startsRun = m_records.isEmpty();
    if (startsRun)
        startLiveRun(data);

    m_records.append(data);
    Zelnor3Data &stored = m_records.last();

    // The balancer sends no time; its records follow a 5 s clock instead.
    if (m_deviceKind == Zelnor3Data::Balvex)
        stored.setTime(m_syntheticClock);
    m_syntheticClock += 5;

    if (stored.flag5 == 'B')
        m_balanceCharge.accumulate(stored);

    appendPlainSamples(stored);
    appendTemperature(stored);
    appendResistance();
    appendVoltageDelta();
    appendBalancerSamples(stored);
    markCurrentDropout();
    // The dropout marks the previous record as well.
    noteFlagged(sampleCount() - 2);
    noteFlagged(sampleCount() - 1);

    stored.balanceCharge = stored.maxBalanceCharge();
    return startsRun;
}

void GraphStore::loadRecords(const QVector<Zelnor3Data> &records,
                             const BalanceChargeAccumulator &balanceCharge)
{
    resetStore();
    m_records = records;
    m_balanceCharge = balanceCharge;

    const int n = m_records.size();
    for (std::vector<double> *series : { &m_time, &m_current, &m_temperature, &m_voltage, &m_energy })
        series->reserve(n);
    for (const Zelnor3Data &record : qAsConst(m_records)) {
        appendPlainSamples(record);
        appendTemperature(record);
    }
    deriveResistance();
    if (n > WarmUpSamples)
        computeVoltageDelta();
    else
        m_deltaV.assign(n, 0.0);

    for (int i = 0; i < n && m_firstFlagged < 0; ++i)
        noteFlagged(i);

    if (n == 0)
        return;
    const Zelnor3Data &first = m_records.first();
    if (first.flag5 == 'B') {
        startBalancerSeries(first.cellCount);
        for (std::vector<double> *series : { &m_cellMin, &m_cellMax, &m_cellAvg, &m_cellSpread })
            series->reserve(n);
        for (int c = 0; c < m_cellSeriesCount; ++c)
            m_cellVoltage[c].reserve(n);
        for (const Zelnor3Data &record : qAsConst(m_records)) {
            m_cellMin.push_back(record.cellVoltageMin / 1000.0);
            m_cellMax.push_back(record.cellVoltageMax / 1000.0);
            m_cellAvg.push_back(record.cellVoltageAvg / 1000.0);
            m_cellSpread.push_back(m_cellMax.back() - m_cellMin.back());
            for (int c = 0; c < m_cellSeriesCount; ++c)
                m_cellVoltage[c].push_back(record.cells[c].voltage / 1000.0);
        }
    }
    Zelnor3Data &last = m_records.last();
    last.balanceCharge = last.maxBalanceCharge();
}

void GraphStore::computeVoltageDelta()
{
    const int n = sampleCount();
    m_deltaV.assign(n, 0.0);
    m_slopeFilter = 0.0;
    if (n > WarmUpSamples) {
        int previous = m_records[WarmUpSamples].voltage;
        for (int i = WarmUpSamples; i < n; ++i) {
            const int voltage = m_records[i].voltage;
            m_deltaV[i] = slopeInput(voltage, previous);
            previous = voltage;
        }
        double filter = 12.0 * m_deltaV[WarmUpSamples];
        for (int j = WarmUpSamples; j < n; ++j) {
            filter = smoothTwelfth(filter, m_deltaV[j]);
            m_deltaV[j] = filter / 12.0;
        }
        m_slopeFilter = filter;
        if (m_records.first().mode == Zelnor3Data::Discharge)
            std::fill_n(m_deltaV.begin(), WarmUpSamples, m_deltaV[WarmUpSamples]);
    }
    for (int i = 0; i < n; ++i)
        m_records[i].voltageDelta = truncateToInt(m_deltaV[i]);
}

void GraphStore::resetStore()
{
    // A fresh store releases every series and forgets the derivation state.
    *this = GraphStore();
}

Zelnor3Data &GraphStore::lastData()
{
    static Zelnor3Data emptyStoreRecord;
    return m_records.isEmpty() ? emptyStoreRecord : m_records.last();
}

CapacityEntry GraphStore::capacityEntry() const
{
    CapacityEntry entry;
    if (m_records.isEmpty())
        return entry;
    switch (m_records.first().mode) {
    case Zelnor3Data::Charge: entry.mode = 'C'; break;
    case Zelnor3Data::Discharge: entry.mode = 'D'; break;
    default: entry.mode = ' '; break;
    }
    entry.cap = m_records.last().energy;
    const int flagged = firstFlaggedIndex();
    entry.inf = flagged < 1 ? entry.cap : m_records[flagged].energy;
    return entry;
}

int GraphStore::firstFlaggedIndex() const
{
    const int n = sampleCount();
    if (n < 6)
        return -1;
    const int mode = m_records.first().mode;
    if (mode != Zelnor3Data::Charge && mode != Zelnor3Data::Discharge)
        return -1;
    return m_firstFlagged;
}

// Keeps the index of the first flagged record as records arrive, so that the
// capacity entry of every new record costs no walk over the run.
void GraphStore::noteFlagged(int index)
{
    if (index < 0 || m_records[index].flag4 == '_')
        return;
    if (m_firstFlagged < 0 || index < m_firstFlagged)
        m_firstFlagged = index;
}

int GraphStore::voltageData(double **time, double **voltage, int *cellCount)
{
    // No series without samples, whatever an empty vector's data() gives.
    *time = m_time.empty() ? nullptr : m_time.data();
    *voltage = m_voltage.empty() ? nullptr : m_voltage.data();
    *cellCount = m_records.isEmpty() ? 0 : m_records.first().cellCount;
    return sampleCount();
}

bool GraphStore::cellResistancesDropped() const
{
    const int n = sampleCount();
    if (n <= 2)
        return false;
    const Zelnor3Data &newest = m_records[n - 1];
    return newest.flag5 == 'B' && newest.cells[0].resistance == 0.0
            && m_records[n - 2].cells[0].resistance > 0.0;
}

const double *GraphStore::cellVoltageSeries(int cell) const
{
    if (cell < 0 || cell >= m_cellSeriesCount)
        return nullptr;
    return m_cellVoltage[cell].data();
}

void GraphStore::startLiveRun(const Zelnor3Data &first)
{
    resetStore();
    m_deviceKind = first.device;
    // A balancer's records run on the 5 s clock from 0, whatever time they carry.
    m_balanceCharge.reset(m_deviceKind == Zelnor3Data::Balvex ? 0 : first.time);
    if (first.flag5 == 'B')
        startBalancerSeries(first.cellCount);
}

void GraphStore::startBalancerSeries(int cellCount)
{
    m_hasBalancerSeries = true;
    m_cellSeriesCount = qBound(0, cellCount, int(Zelnor3Data::MaxCells));
}

void GraphStore::appendPlainSamples(const Zelnor3Data &record)
{
    m_time.push_back(record.time);
    m_current.push_back(record.current / 1000.0);
    m_energy.push_back(record.energy);
    m_voltage.push_back(record.voltage / 1000.0);
}

void GraphStore::appendTemperature(const Zelnor3Data &record)
{
    if (m_temperature.empty()) {
        m_temperatureFilter = 4 * qint64(record.temperature);
        m_temperature.push_back(record.temperature / 10.0);
        return;
    }
    m_temperatureFilter = smoothQuarter(m_temperatureFilter, record.temperature);
    m_temperature.push_back(double(m_temperatureFilter / 4) / 10.0);
}

// Gives after every record the same series as deriveResistance() over the
// records stored so far, at constant cost: only the newest sample's input can
// change later (a zero becomes the mean of its neighbours once its successor
// exists), so the filter is re-run from the settled state over the last two
// samples at most.
void GraphStore::appendResistance()
{
    m_resistance.push_back(0.0);
    // Only the newest chargers report the pack resistance; the other dialects
    // leave the field at whatever the reader's record held before, so their
    // windows draw no resistance.
    if (m_deviceKind != Zelnor3Data::Zelnor3)
        return;

    const int n = sampleCount();
    if (n <= WarmUpSamples)
        return;
    if (n == WarmUpSamples + 1) {
        const int seed = m_records[WarmUpSamples].internalResistance;
        m_resistanceFilter = m_settledResistanceFilter = 4 * qint64(seed);
        std::fill(m_resistance.begin(), m_resistance.end(), double(seed));
        return;
    }
    if (n - 2 > WarmUpSamples) {
        m_settledResistanceFilter = smoothQuarter(m_settledResistanceFilter, resistanceInput(n - 2));
        m_resistance[n - 2] = double(m_settledResistanceFilter / 4);
    }
    m_resistanceFilter = smoothQuarter(m_settledResistanceFilter, resistanceInput(n - 1));
    m_resistance[n - 1] = double(m_resistanceFilter / 4);
}

// The slope is causal: the new sample's value depends on earlier samples only,
// so one filter step gives what computeVoltageDelta() would.
void GraphStore::appendVoltageDelta()
{
    m_deltaV.push_back(0.0);
    const int n = sampleCount();
    if (n <= WarmUpSamples)
        return;
    if (n == WarmUpSamples + 1) {
        computeVoltageDelta();
        return;
    }
    const int k = n - 1;
    m_slopeFilter = smoothTwelfth(m_slopeFilter, slopeInput(m_records[k].voltage, m_records[k - 1].voltage));
    m_deltaV[k] = m_slopeFilter / 12.0;
    m_records[k].voltageDelta = truncateToInt(m_deltaV[k]);
}

void GraphStore::appendBalancerSamples(const Zelnor3Data &record)
{
    if (!m_hasBalancerSeries)
        return;
    m_cellMin.push_back(record.cellVoltageMin / 1000.0);
    m_cellMax.push_back(record.cellVoltageMax / 1000.0);
    m_cellAvg.push_back(record.cellVoltageAvg / 1000.0);
    m_cellSpread.push_back(m_cellMax.back() - m_cellMin.back());
    // Cells beyond the first record's count have no series; cells that this
    // record does not carry read 0 V.
    const int carried = qBound(0, record.cellCount, int(Zelnor3Data::MaxCells));
    for (int c = 0; c < m_cellSeriesCount; ++c)
        m_cellVoltage[c].push_back(c < carried ? record.cells[c].voltage / 1000.0 : 0.0);
}

// The older chargers send no end status; a single sample without current
// between two with current marks the end of the main charge.
void GraphStore::markCurrentDropout()
{
    if (m_deviceKind != Zelnor3Data::Zelnor2 && m_deviceKind != Zelnor3Data::Zelnor2Plus)
        return;
    const int n = sampleCount();
    if (m_endMarked) {
        m_records[n - 1].flag4 = 'E';
        return;
    }
    if (n > 5 && m_records[n - 2].current == 0 && m_records[n - 1].current != 0
            && m_records[n - 3].current != 0) {
        m_endMarked = true;
        m_records[n - 1].flag4 = 'E';
        m_records[n - 2].flag4 = 'E';
    }
}

// The whole resistance series of the stored records in one pass, as for a file.
void GraphStore::deriveResistance()
{
    const int n = sampleCount();
    m_resistance.assign(n, 0.0);
    if (n <= WarmUpSamples)
        return;
    const int seed = m_records[WarmUpSamples].internalResistance;
    m_resistanceFilter = m_settledResistanceFilter = 4 * qint64(seed);
    m_resistance[WarmUpSamples] = seed;
    for (int j = WarmUpSamples + 1; j < n; ++j) {
        m_settledResistanceFilter = m_resistanceFilter;
        m_resistanceFilter = smoothQuarter(m_resistanceFilter, resistanceInput(j));
        m_resistance[j] = double(m_resistanceFilter / 4);
    }
    std::fill_n(m_resistance.begin(), WarmUpSamples, m_resistance[WarmUpSamples]);
}

// A missing reading (0) inside the run counts as the mean of its neighbours;
// the newest sample has no successor yet and counts as it is.
int GraphStore::resistanceInput(int index) const
{
    const int value = m_records[index].internalResistance;
    if (value != 0 || index >= sampleCount() - 1)
        return value;
    return int((qint64(m_records[index - 1].internalResistance)
                + m_records[index + 1].internalResistance) / 2);
}

const double *GraphStore::balancerData(const std::vector<double> &series) const
{
    return m_hasBalancerSeries ? series.data() : nullptr;
}
