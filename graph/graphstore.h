#ifndef GRAPHSTORE_H
#define GRAPHSTORE_H

#include "balancechargeaccumulator.h"
#include "capacityentry.h"
#include "zelnor3data.h"

#include <QVector>
#include <vector>

// The records of one graph window and the sample series derived from them.
//
// Records arrive either live, one at a time (addData), or all at once from a data
// file (loadRecords). Sample i of every series belongs to records()[i], and every
// series holds exactly sampleCount() values, so a curve can take the pointers
// together with sampleCount() (re-read them at every paint: they move when the
// series grow). The per-cell and balancer series exist only when the first record
// carries balancer data. A live store grows with its records, so that a window
// opened for a run of a few lines costs a few lines of memory.
class GraphStore
{
public:
    // The resistance and slope series settle over this many samples; they are
    // meaningful once more than this many samples are stored.
    static constexpr int WarmUpSamples = 17;

    GraphStore();

    // Stores one live record and derives its samples. Returns true when the
    // record started the store (the window then announces the device).
    bool addData(const Zelnor3Data &data);

    // Replaces the store by the records read from a file (with the balancing
    // charge already accumulated by the reader) and derives all series.
    void loadRecords(const QVector<Zelnor3Data> &records,
                     const BalanceChargeAccumulator &balanceCharge);

    // Recomputes the slope series and every record's voltageDelta from scratch.
    void computeVoltageDelta();

    // Empties the store: records, series and derivation state.
    void resetStore();

    const QVector<Zelnor3Data> &records() const { return m_records; }
    int sampleCount() const { return m_records.size(); }
    int deviceKind() const { return m_deviceKind; }

    // The newest record; the shared default record while the store is empty.
    Zelnor3Data &lastData();
    // The record of sample index, 0 <= index < sampleCount(), for the window to hand on.
    Zelnor3Data &record(int index) { return m_records[index]; }

    // Capacity of the run for the capacity comparison: cap is the newest energy,
    // mode 'C', 'D' or ' ' from the first record, inf the energy at the first
    // flagged record (or cap when there is none).
    CapacityEntry capacityEntry() const;
    // Index of the first record whose flag4 is set, or -1 (also for runs of fewer
    // than 6 records and for processes other than charge and discharge).
    int firstFlaggedIndex() const;
    // Hands out the time and voltage series (not copies) and the first record's
    // cell count; returns sampleCount().
    int voltageData(double **time, double **voltage, int *cellCount);
    // True when the newest balancer record lost the cell resistances that the
    // record before it carried (the main window then refreshes its readouts).
    bool cellResistancesDropped() const;

    const double *timeSeries() const { return m_time.data(); }               // s
    const double *currentSeries() const { return m_current.data(); }         // A
    const double *temperatureSeries() const { return m_temperature.data(); } // deg C
    const double *resistanceSeries() const { return m_resistance.data(); }   // milliohm
    const double *voltageSeries() const { return m_voltage.data(); }         // V
    const double *deltaVSeries() const { return m_deltaV.data(); }           // mV/min
    const double *energySeries() const { return m_energy.data(); }           // mAh

    bool hasBalancerSeries() const { return m_hasBalancerSeries; }
    const double *cellMinSeries() const { return balancerData(m_cellMin); }       // V
    const double *cellMaxSeries() const { return balancerData(m_cellMax); }       // V
    const double *cellAvgSeries() const { return balancerData(m_cellAvg); }       // V
    const double *cellSpreadSeries() const { return balancerData(m_cellSpread); } // V
    // Number of per-cell series: the first record's cell count, within 0..16.
    int cellSeriesCount() const { return m_cellSeriesCount; }
    // Voltage series of one cell in V; null for a cell without a series.
    const double *cellVoltageSeries(int cell) const;

    int syntheticClock() const { return m_syntheticClock; }
    int lastBalanceTime() const { return m_balanceCharge.lastTime(); }
    int balanceAccumulator(int cell) const { return m_balanceCharge.charge(cell); }
    bool endMarked() const { return m_endMarked; }
    qint64 temperatureFilter() const { return m_temperatureFilter; }
    qint64 resistanceFilter() const { return m_resistanceFilter; }

private:
    void startLiveRun(const Zelnor3Data &first);
    void startBalancerSeries(int cellCount);
    void appendPlainSamples(const Zelnor3Data &record);
    void appendTemperature(const Zelnor3Data &record);
    void appendResistance();
    void appendVoltageDelta();
    void appendBalancerSamples(const Zelnor3Data &record);
    void markCurrentDropout();
    void noteFlagged(int index);
    void deriveResistance();
    int resistanceInput(int index) const;
    const double *balancerData(const std::vector<double> &series) const;

    QVector<Zelnor3Data> m_records;

    std::vector<double> m_time;
    std::vector<double> m_current;
    std::vector<double> m_temperature;
    std::vector<double> m_resistance;
    std::vector<double> m_voltage;
    std::vector<double> m_deltaV;
    std::vector<double> m_energy;

    bool m_hasBalancerSeries = false;
    int m_cellSeriesCount = 0;
    std::vector<double> m_cellMin;
    std::vector<double> m_cellMax;
    std::vector<double> m_cellAvg;
    std::vector<double> m_cellSpread;
    std::vector<double> m_cellVoltage[Zelnor3Data::MaxCells];

    int m_deviceKind = Zelnor3Data::NoDevice;
    int m_syntheticClock = 0;
    BalanceChargeAccumulator m_balanceCharge;
    bool m_endMarked = false;
    int m_firstFlagged = -1; // first record whose flag4 is set, -1 for none
    // Integer filter states, 4 x the smoothed value.
    qint64 m_temperatureFilter = 0;
    qint64 m_resistanceFilter = 0;
    // Resistance filter state before the newest sample: the newest sample's input
    // changes once its successor arrives, so it is the only step ever redone.
    qint64 m_settledResistanceFilter = 0;
    // Slope filter state, 12 x the smoothed slope of the newest sample.
    double m_slopeFilter = 0.0;
};

#endif // GRAPHSTORE_H
