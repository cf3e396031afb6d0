#ifndef SAMPLERECORDS_H
#define SAMPLERECORDS_H

#include "recordlist.h"
#include "zelnor3data.h"

#include <QVector>

class GraphStore;
class Run;
class SampleSeries;

// Telemetry runs shaped like real ones, for the rendering tests.
namespace SampleRecords {

// A Zelnor 3 charge of a LiPo pack at 5 s steps: constant current, then the
// current falls off while the voltage holds; temperature rises, energy grows,
// the internal resistance wanders around 24 milliohm.
QVector<Zelnor3Data> charge(int sampleCount, int cellCount = 4);
// A Zelnor 3 discharge of a LiPo pack at a constant 3 A down to the knee.
QVector<Zelnor3Data> discharge(int sampleCount, int cellCount = 4);
// A Balvex run whose cells converge from a spread of about 80 mV.
QVector<Zelnor3Data> balancing(int sampleCount, int cellCount = 6);
// Record i of a long Zelnor 3 charge of cellCount cells with balancer data, one
// record every 5 s, whose readings jitter from sample to sample by a few steps
// of the charger's resolution (2 mV a cell, 20 mA, 0.2 °C), so that every pixel
// column of a long run holds samples of different values, as a real run's
// noise does.
Zelnor3Data noisyBalancerCharge(int i, int cellCount = Zelnor3Data::MaxCells);
// Record i of a long Zelnor 3 charge with balancer data as a real charger sends
// it, one record every 5 s: each cell jitters by up to 30 mV and the current
// by up to 300 mA from sample to sample, which fills the plots with bands.
Zelnor3Data realisticCharge(int i, int cellCount = 4);
// A record of the pack voltage, current and temperature given, at time t.
Zelnor3Data record(int mode, int time, int voltage, int current, int temperature);
// A record of the moment (s), energy (mAh) and temperature (0.1 °C), with
// balancer data of the cells' voltages (mV) when any are given.
Zelnor3Data reading(int time, int energy, int temperature, const QVector<int> &cells = {});
// The record with balancer data of the cells' voltages (mV) and the cell
// statistics the parsers make of them: highest, lowest and mean.
Zelnor3Data withCells(Zelnor3Data record, const QVector<int> &voltages);
// A balancing record of nothing but those cells.
Zelnor3Data balancerRecord(const QVector<int> &voltages);

// Feeds the records to the run one by one, as a serial reader does.
void feed(Run &run, const QVector<Zelnor3Data> &records);

// The records as a store or a data file holds them.
RecordList recordList(const QVector<Zelnor3Data> &records);
// The first count values of a series.
QVector<double> seriesOf(const SampleSeries &series, int count);
// Every series of the store, the per-cell ones of all 16 cells last.
QVector<const SampleSeries *> allSeries(const GraphStore &store);

} // namespace SampleRecords

#endif // SAMPLERECORDS_H
