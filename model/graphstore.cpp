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
double slopeInput(int time, int voltage, int previousTime, int previousVoltage)
{
    const double seconds = double(time) - double(previousTime);
    const double step = seconds > 0 ? seconds : 5.0;
    return (double(voltage) - double(previousVoltage)) * 60.0 / step;
}

// A missing resistance reading (0) inside the run counts as the mean of its
// neighbours.
int bridgedResistance(int before, int reading, int after)
{
    return reading != 0 ? reading : int((qint64(before) + after) / 2);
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
    appendResistance(stored);
    appendVoltageDelta(stored);
    appendBalancerSamples(stored);
    markCurrentDropout(stored);
    noteFlagged(sampleCount() - 1, stored.flag4);
    rememberReadings(stored);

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

void GraphStore::loadSettled(Zelnor3Data &record)
{
    appendLoadedSamples(record, false);
}

void GraphStore::finishLoad(const BalanceChargeAccumulator &balanceCharge)
{
    m_balanceCharge = balanceCharge;
    if (m_records.isEmpty())
        return;
    // Records handed over at once have not been derived while they were read.
    for (int i = m_loadedCount; i < sampleCount() - 1; ++i) {
        Zelnor3Data record = m_records[i];
        appendLoadedSamples(record, false);
        m_records.replace(i, record);
    }
    Zelnor3Data &last = m_records.last();
    appendLoadedSamples(last, true);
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
void GraphStore::noteFlagged(int index, char flag4)
{
    if (flag4 == '_')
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

// The samples of a file's next record, the same as the records one by one
// give. Its resistance sample waits for the record after it, unless it is the
// last.
void GraphStore::appendLoadedSamples(Zelnor3Data &record, bool last)
{
    const int index = m_loadedCount++;
    if (index == 0 && record.flag5 == 'B')
        startBalancerSeries(record.cellCount);
    appendPlainSamples(record);
    m_temperature.append(filteredTemperature(record.temperature, index == 0));
    appendLoadedResistance(record, index, last);
    const double slope = smoothedSlope(index, record);
    m_deltaV.append(slope);
    record.voltageDelta = truncateToInt(slope);
    if (m_firstFlagged < 0)
        noteFlagged(index, record.flag4);
    if (m_hasBalancerSeries) {
        // A file's records all get the first record's cell series.
        appendStatistics(record);
        for (int c = 0; c < m_cellSeriesCount; ++c)
            m_cellVoltage[c].append(volts(record.cells[c].voltage));
    }
    rememberReadings(record);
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
void GraphStore::appendResistance(const Zelnor3Data &record)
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
        const int seed = record.internalResistance;
        m_resistanceFilter = m_settledResistanceFilter = 4 * qint64(seed);
        m_resistance.clear();
        for (int i = 0; i < n; ++i)
            m_resistance.append(seed);
        return;
    }
    // The sample before the new one, still the newest of the series, settles.
    if (n - 2 > WarmUpSamples) {
        m_settledResistanceFilter = smoothQuarter(
                m_settledResistanceFilter,
                bridgedResistance(m_resistanceBefore, m_resistanceNewest, record.internalResistance));
        m_resistance.setLast(double(m_settledResistanceFilter / 4));
    }
    // The new sample has no successor yet and counts as it is.
    m_resistanceFilter = smoothQuarter(m_settledResistanceFilter, record.internalResistance);
    m_resistance.append(double(m_resistanceFilter / 4));
}

// The slope is causal: a sample's slope follows from the filter's state and
// the sample before it, so the live and the full computation are one. From
// the end of the warm-up on the slope is the filtered voltage step; the first
// one is always 0, and so is every one before it (also for a discharge, whose
// warm-up takes the first slope).
void GraphStore::appendVoltageDelta(Zelnor3Data &record)
{
    const double slope = smoothedSlope(sampleCount() - 1, record);
    m_deltaV.append(slope);
    record.voltageDelta = truncateToInt(slope);
}

double GraphStore::smoothedSlope(int index, const Zelnor3Data &record)
{
    if (index <= WarmUpSamples) {
        m_slopeFilter = 0.0;
        return 0.0;
    }
    m_slopeFilter = smoothTwelfth(m_slopeFilter, slopeInput(record.time, record.voltage,
                                                            m_previousTime, m_previousVoltage));
    return m_slopeFilter / 12.0;
}

// What the samples of the next record read of the records before it.
void GraphStore::rememberReadings(const Zelnor3Data &record)
{
    m_previousTime = record.time;
    m_previousVoltage = record.voltage;
    m_resistanceBefore = m_resistanceNewest;
    m_resistanceNewest = record.internalResistance;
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
void GraphStore::markCurrentDropout(Zelnor3Data &record)
{
    if (m_deviceKind != Zelnor3Data::Zelnor2 && m_deviceKind != Zelnor3Data::Zelnor2Plus)
        return;
    const int n = sampleCount();
    if (m_endMarked) {
        record.flag4 = 'E';
        return;
    }
    if (n <= 5 || record.current == 0)
        return;
    Zelnor3Data previous = m_records[n - 2];
    if (previous.current == 0 && m_records[n - 3].current != 0) {
        m_endMarked = true;
        record.flag4 = 'E';
        previous.flag4 = 'E';
        m_records.replace(n - 2, previous);
        noteFlagged(n - 2, previous.flag4);
    }
}

// The resistance samples of a file, once the record after each is there: the
// series runs through the warm-up for every device kind, and starts at the
// first reading after it, also before it. A record's sample follows its
// successor's arrival, the last record's the end of the file.
void GraphStore::appendLoadedResistance(const Zelnor3Data &record, int index, bool last)
{
    const int reading = record.internalResistance;
    if (index == WarmUpSamples) {
        m_resistanceFilter = m_settledResistanceFilter = 4 * qint64(reading);
        for (int i = 0; i <= WarmUpSamples; ++i)
            m_resistance.append(reading);
    } else if (index > WarmUpSamples + 1) {
        appendFilteredResistance(bridgedResistance(m_resistanceBefore, m_resistanceNewest, reading));
    }
    if (!last)
        return;
    if (index > WarmUpSamples) {
        // The newest sample has no successor and counts as it is.
        appendFilteredResistance(reading);
    } else if (index < WarmUpSamples) {
        for (int i = 0; i <= index; ++i)
            m_resistance.append(0.0);
    }
}

void GraphStore::appendFilteredResistance(int input)
{
    m_settledResistanceFilter = m_resistanceFilter;
    m_resistanceFilter = smoothQuarter(m_resistanceFilter, input);
    m_resistance.append(double(m_resistanceFilter / 4));
}
