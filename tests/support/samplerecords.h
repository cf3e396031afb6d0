#ifndef SAMPLERECORDS_H
#define SAMPLERECORDS_H

#include "zelnor3data.h"

#include <QVector>

class MdiGraphChild;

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
// A record of the pack voltage, current and temperature given, at time t.
Zelnor3Data record(int mode, int time, int voltage, int current, int temperature);
// The record with balancer data of the cells' voltages (mV) and the cell
// statistics the parsers make of them: highest, lowest and mean.
Zelnor3Data withCells(Zelnor3Data record, const QVector<int> &voltages);
// A balancing record of nothing but those cells.
Zelnor3Data balancerRecord(const QVector<int> &voltages);

// Feeds the records to the window's store one by one, as a live run does.
void feed(MdiGraphChild &window, const QVector<Zelnor3Data> &records);

} // namespace SampleRecords

#endif // SAMPLERECORDS_H
