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

// Voltage step between two samples in mV per minute. A step that takes no
// time, or goes back in time, counts as the devices' usual 5 s.
double slopeInput(const Zelnor3Data &sample, const Zelnor3Data &previous)
{
    const double seconds = double(sample.time) - double(previous.time);
    const double step = seconds > 0 ? seconds : 5.0;
    return (double(sample.voltage) - double(previous.voltage)) * 60.0 / step;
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

double volts(int millivolts)
{
    return millivolts / 1000.0;
}

double amperes(int milliamperes)
{
    return milliamperes / 1000.0;
}

// A loaded file's series grow by stretches of this many records: each series
// takes a stretch's samples while its records are still in the cache.
constexpr int LoadStretch = SampleSeries::BlockSize;
static_assert(RecordList::ChunkSize % LoadStretch == 0, "a stretch's records lie side by side");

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
    appendVoltageDelta(sampleCount() - 1);
    appendBalancerSamples(stored);
    markCurrentDropout();
    // The dropout marks the previous record as well.
    noteFlagged(sampleCount() - 2);
    noteFlagged(sampleCount() - 1);

    stored.balanceCharge = stored.maxBalanceCharge();
    return startsRun;
}

void GraphStore::loadRecords(RecordList records, const BalanceChargeAccumulator &balanceCharge)
{
    startLoad() = std::move(records);
    finishLoad(balanceCharge);
}

RecordList &GraphStore::startLoad()
{
    resetStore();
    return m_records;
}

void GraphStore::loadSettled(int settled)
{
    // A record's resistance sample reads the record after it, so a stretch
    // waits until that one has settled too.
    while (m_loadedCount + LoadStretch < settled)
        appendLoadedStretch(LoadStretch);
}

void GraphStore::finishLoad(const BalanceChargeAccumulator &balanceCharge)
{
    m_balanceCharge = balanceCharge;
    while (m_loadedCount < sampleCount())
        appendLoadedStretch(std::min(LoadStretch, sampleCount() - m_loadedCount));
    if (m_records.isEmpty())
        return;
    Zelnor3Data &last = m_records.last();
    last.balanceCharge = last.maxBalanceCharge();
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

const Zelnor3Data &GraphStore::lastData() const
{
    return const_cast<GraphStore *>(this)->lastData();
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

int GraphStore::voltageData(const SampleSeries **time, const SampleSeries **voltage,
                            int *cellCount) const
{
    *time = &m_time;
    *voltage = &m_voltage;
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

const SampleSeries &GraphStore::cellVoltageSeries(int cell) const
{
    static const SampleSeries noSeries;
    return cell >= 0 && cell < m_cellSeriesCount ? m_cellVoltage[cell] : noSeries;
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

// The samples of the next count records of a file, series by series: the same
// samples as the records one by one give.
void GraphStore::appendLoadedStretch(int count)
{
    const int begin = m_loadedCount;
    Zelnor3Data *const records = &m_records[begin];
    if (begin == 0 && records[0].flag5 == 'B')
        startBalancerSeries(records[0].cellCount);
    m_loadedCount += count;
    double samples[LoadStretch];
    const auto appendEach = [&](SampleSeries &series, const auto &sampleOf) {
        for (int k = 0; k < count; ++k)
            samples[k] = sampleOf(k);
        series.append(samples, count);
    };
    appendEach(m_time, [&](int k) { return double(records[k].time); });
    appendEach(m_current, [&](int k) { return amperes(records[k].current); });
    appendEach(m_energy, [&](int k) { return double(records[k].energy); });
    appendEach(m_voltage, [&](int k) { return volts(records[k].voltage); });
    appendEach(m_temperature,
               [&](int k) { return filteredTemperature(records[k].temperature, begin + k == 0); });
    appendEach(m_resistance, [&](int k) { return loadedResistance(begin + k); });
    appendEach(m_deltaV, [&](int k) {
        const double slope = smoothedSlope(begin + k);
        records[k].voltageDelta = truncateToInt(slope);
        return slope;
    });
    for (int k = 0; k < count && m_firstFlagged < 0; ++k)
        noteFlagged(begin + k);
    if (!m_hasBalancerSeries)
        return;
    // A file's records all get the first record's cell series.
    appendEach(m_cellMin, [&](int k) { return volts(records[k].cellVoltageMin); });
    appendEach(m_cellMax, [&](int k) { return volts(records[k].cellVoltageMax); });
    appendEach(m_cellAvg, [&](int k) { return volts(records[k].cellVoltageAvg); });
    appendEach(m_cellSpread, [&](int k) {
        return volts(records[k].cellVoltageMax) - volts(records[k].cellVoltageMin);
    });
    for (int c = 0; c < m_cellSeriesCount; ++c)
        appendEach(m_cellVoltage[c], [&](int k) { return volts(records[k].cells[c].voltage); });
}

void GraphStore::appendPlainSamples(const Zelnor3Data &record)
{
    m_time.append(record.time);
    m_current.append(amperes(record.current));
    m_energy.append(record.energy);
    m_voltage.append(volts(record.voltage));
}

void GraphStore::appendTemperature(const Zelnor3Data &record)
{
    m_temperature.append(filteredTemperature(record.temperature, m_temperature.isEmpty()));
}

// The first sample seeds the filter.
double GraphStore::filteredTemperature(int temperature, bool first)
{
    if (first) {
        m_temperatureFilter = 4 * qint64(temperature);
        return temperature / 10.0;
    }
    m_temperatureFilter = smoothQuarter(m_temperatureFilter, temperature);
    return double(m_temperatureFilter / 4) / 10.0;
}

// Gives after every record the same series as a file of the records stored so
// far (loadedResistance), at constant cost: only the newest sample's input can
// change later (a zero becomes the mean of its neighbours once its successor
// exists), so the filter is re-run from the settled state over the last two
// samples at most.
void GraphStore::appendResistance()
{
    // Only the newest chargers report the pack resistance; the other dialects
    // leave the field at whatever the reader's record held before, so their
    // windows draw no resistance.
    const int n = sampleCount();
    if (m_deviceKind != Zelnor3Data::Zelnor3 || n <= WarmUpSamples) {
        m_resistance.append(0.0);
        return;
    }
    if (n == WarmUpSamples + 1) {
        // The series starts at the first reading after the warm-up, also before it.
        const int seed = m_records[WarmUpSamples].internalResistance;
        m_resistanceFilter = m_settledResistanceFilter = 4 * qint64(seed);
        m_resistance.clear();
        for (int i = 0; i < n; ++i)
            m_resistance.append(seed);
        return;
    }
    // The sample before the new one, still the newest of the series, settles.
    if (n - 2 > WarmUpSamples) {
        m_settledResistanceFilter = smoothQuarter(m_settledResistanceFilter, resistanceInput(n - 2));
        m_resistance.setLast(double(m_settledResistanceFilter / 4));
    }
    m_resistanceFilter = smoothQuarter(m_settledResistanceFilter, resistanceInput(n - 1));
    m_resistance.append(double(m_resistanceFilter / 4));
}

// The slope is causal: a sample's slope follows from the filter's state and
// the sample before it, so the live and the full computation are one. From
// the end of the warm-up on the slope is the filtered voltage step; the first
// one is always 0, and so is every one before it (also for a discharge, whose
// warm-up takes the first slope).
void GraphStore::appendVoltageDelta(int index)
{
    const double slope = smoothedSlope(index);
    m_deltaV.append(slope);
    m_records[index].voltageDelta = truncateToInt(slope);
}

double GraphStore::smoothedSlope(int index)
{
    if (index <= WarmUpSamples) {
        m_slopeFilter = 0.0;
        return 0.0;
    }
    m_slopeFilter = smoothTwelfth(m_slopeFilter, slopeInput(m_records[index], m_records[index - 1]));
    return m_slopeFilter / 12.0;
}

void GraphStore::appendStatistics(const Zelnor3Data &record)
{
    m_cellMin.append(volts(record.cellVoltageMin));
    m_cellMax.append(volts(record.cellVoltageMax));
    m_cellAvg.append(volts(record.cellVoltageAvg));
    m_cellSpread.append(m_cellMax.last() - m_cellMin.last());
}

void GraphStore::appendBalancerSamples(const Zelnor3Data &record)
{
    if (!m_hasBalancerSeries)
        return;
    appendStatistics(record);
    // Cells beyond the first record's count have no series; cells that this
    // record does not carry read 0 V.
    const int carried = qBound(0, record.cellCount, int(Zelnor3Data::MaxCells));
    for (int c = 0; c < m_cellSeriesCount; ++c)
        m_cellVoltage[c].append(c < carried ? volts(record.cells[c].voltage) : 0.0);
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

// The resistance of a file's sample, once all its records are there: the
// series runs through the warm-up for every device kind, and starts at the
// first reading after it, also before it.
double GraphStore::loadedResistance(int index)
{
    if (sampleCount() <= WarmUpSamples)
        return 0.0;
    const int seed = m_records[WarmUpSamples].internalResistance;
    if (index <= WarmUpSamples) {
        m_resistanceFilter = m_settledResistanceFilter = 4 * qint64(seed);
        return seed;
    }
    m_settledResistanceFilter = m_resistanceFilter;
    m_resistanceFilter = smoothQuarter(m_resistanceFilter, resistanceInput(index));
    return double(m_resistanceFilter / 4);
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
