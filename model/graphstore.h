#ifndef GRAPHSTORE_H
#define GRAPHSTORE_H

#include "balancechargeaccumulator.h"
#include "capacityentry.h"
#include "recordlist.h"
#include "sampleseries.h"
#include "zelnor3data.h"

// The records of one run and the sample series derived from them.
//
// Records arrive either live, one at a time (addData), or from a data file
// (loadRecords, or startLoad() to finishLoad() while the file is read). Sample
// i of every series belongs to records()[i], and every series holds exactly
// sampleCount() values (once a file is read to its end). The per-cell and
// balancer series hold samples only when the first record carries balancer
// data. Records and series grow in chunks: a run of a few lines costs a few
// lines of memory, and no record ever costs a copy of the run.
class GraphStore
{
public:
    // The resistance and slope series settle over this many samples; they are
    // meaningful once more than this many samples are stored.
    static constexpr int WarmUpSamples = 17;

    GraphStore();

    // Stores one live record and derives its samples. Returns true when the
    // record started the store (the run then announces the device).
    bool addData(const Zelnor3Data &data);

    // Replaces the store by the records read from a file (with the balancing
    // charge already accumulated by the reader) and derives all series. The
    // reader hands its records over rather than a copy.
    void loadRecords(RecordList records, const BalanceChargeAccumulator &balanceCharge);

    // The same while the file is read: a reader puts the records into the list
    // that startLoad() empties and returns, handing loadSettled() each record
    // that no later line changes, whose samples are derived while it is whole
    // and at hand; finishLoad() derives the rest once all are read.
    RecordList &startLoad();
    void loadSettled(Zelnor3Data &record);
    void finishLoad(const BalanceChargeAccumulator &balanceCharge);

    // Empties the store: records, series and derivation state.
    void resetStore();

    const RecordList &records() const { return m_records; }
    int sampleCount() const { return m_records.size(); }
    int deviceKind() const { return m_deviceKind; }

    // The newest record; the shared default record while the store is empty.
    Zelnor3Data &lastData();
    const Zelnor3Data &lastData() const;

    // Capacity of the run for the capacity comparison: cap is the newest energy,
    // mode 'C', 'D' or ' ' from the first record, inf the energy at the first
    // flagged record (or cap when there is none).
    CapacityEntry capacityEntry() const;
    // Index of the first record whose flag4 is set, or -1 (also for runs of fewer
    // than 6 records and for processes other than charge and discharge).
    int firstFlaggedIndex() const;
    // Hands out the time and voltage series (not copies) and the first record's
    // cell count; returns sampleCount().
    int voltageData(const SampleSeries **time, const SampleSeries **voltage, int *cellCount) const;
    // True when the newest balancer record lost the cell resistances that the
    // record before it carried (the readouts then keep the bars of that one).
    bool cellResistancesDropped() const;

    const SampleSeries &timeSeries() const { return m_time; }               // s
    const SampleSeries &currentSeries() const { return m_current; }         // A
    const SampleSeries &temperatureSeries() const { return m_temperature; } // deg C
    const SampleSeries &resistanceSeries() const { return m_resistance; }   // milliohm
    const SampleSeries &voltageSeries() const { return m_voltage; }         // V
    const SampleSeries &deltaVSeries() const { return m_deltaV; }           // mV/min
    const SampleSeries &energySeries() const { return m_energy; }           // mAh

    // The balancer series; empty unless the first record carried balancer data.
    bool hasBalancerSeries() const { return m_hasBalancerSeries; }
    const SampleSeries &cellMinSeries() const { return m_cellMin; }       // V
    const SampleSeries &cellMaxSeries() const { return m_cellMax; }       // V
    const SampleSeries &cellAvgSeries() const { return m_cellAvg; }       // V
    const SampleSeries &cellSpreadSeries() const { return m_cellSpread; } // V
    // Number of per-cell series: the first record's cell count, within 0..16.
    int cellSeriesCount() const { return m_cellSeriesCount; }
    // Voltage series of one cell in V; empty for a cell without a series.
    const SampleSeries &cellVoltageSeries(int cell) const;

    int syntheticClock() const { return m_syntheticClock; }
    int lastBalanceTime() const { return m_balanceCharge.lastTime(); }
    int balanceAccumulator(int cell) const { return m_balanceCharge.charge(cell); }
    bool endMarked() const { return m_endMarked; }
    qint64 temperatureFilter() const { return m_temperatureFilter; }
    qint64 resistanceFilter() const { return m_resistanceFilter; }

private:
    void startLiveRun(const Zelnor3Data &first);
    void startBalancerSeries(int cellCount);
    void appendLoadedSamples(Zelnor3Data &record, bool last);
    void appendPlainSamples(const Zelnor3Data &record);
    void appendTemperature(const Zelnor3Data &record);
    double filteredTemperature(int temperature, bool first);
    void appendResistance(const Zelnor3Data &record);
    void appendLoadedResistance(const Zelnor3Data &record, int index, bool last);
    void appendFilteredResistance(int input);
    void appendVoltageDelta(Zelnor3Data &record);
    double smoothedSlope(int index, const Zelnor3Data &record);
    void rememberReadings(const Zelnor3Data &record);
    void appendStatistics(const Zelnor3Data &record);
    void appendBalancerSamples(const Zelnor3Data &record);
    void markCurrentDropout(Zelnor3Data &record);
    void noteFlagged(int index, char flag4);

    RecordList m_records;

    SampleSeries m_time;
    SampleSeries m_current;
    SampleSeries m_temperature;
    SampleSeries m_resistance;
    SampleSeries m_voltage;
    SampleSeries m_deltaV;
    SampleSeries m_energy;

    bool m_hasBalancerSeries = false;
    int m_cellSeriesCount = 0;
    SampleSeries m_cellMin;
    SampleSeries m_cellMax;
    SampleSeries m_cellAvg;
    SampleSeries m_cellSpread;
    SampleSeries m_cellVoltage[Zelnor3Data::MaxCells];

    int m_deviceKind = Zelnor3Data::NoDevice;
    int m_syntheticClock = 0;
    BalanceChargeAccumulator m_balanceCharge;
    bool m_endMarked = false;
    int m_loadedCount = 0; // records of a file whose samples are in the series
    int m_firstFlagged = -1; // first record whose flag4 is set, -1 for none
    // Integer filter states, 4 x the smoothed value.
    qint64 m_temperatureFilter = 0;
    qint64 m_resistanceFilter = 0;
    // Resistance filter state before the newest sample: the newest sample's input
    // changes once its successor arrives, so it is the only step ever redone.
    qint64 m_settledResistanceFilter = 0;
    // Slope filter state, 12 x the smoothed slope of the newest sample.
    double m_slopeFilter = 0.0;
    // The readings of the newest record whose samples are derived, and the
    // resistance of the one before it, which the next samples read.
    int m_previousTime = 0;
    int m_previousVoltage = 0;
    int m_resistanceNewest = 0;
    int m_resistanceBefore = 0;
};

#endif // GRAPHSTORE_H
