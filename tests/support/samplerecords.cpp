#include "samplerecords.h"

#include "graphstore.h"
#include "run.h"
#include "sampleseries.h"

#include <algorithm>
#include <cmath>

namespace {

void setCellStatistics(Zelnor3Data &record)
{
    if (record.cellCount <= 0)
        return;
    int lowest = record.cells[0].voltage;
    int highest = lowest;
    int sum = 0;
    for (int c = 0; c < record.cellCount; ++c) {
        lowest = std::min(lowest, record.cells[c].voltage);
        highest = std::max(highest, record.cells[c].voltage);
        sum += record.cells[c].voltage;
    }
    record.cellVoltageMin = lowest;
    record.cellVoltageMax = highest;
    record.cellVoltageAvg = sum / record.cellCount;
}

// A small deterministic noise in -range .. range for sample i.
int jitter(int i, int salt, int range)
{
    quint32 x = quint32(i) * 2654435761u ^ quint32(salt) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return int(x % quint32(2 * range + 1)) - range;
}

} // namespace

Zelnor3Data SampleRecords::record(int mode, int time, int voltage, int current, int temperature)
{
    Zelnor3Data data;
    data.device = Zelnor3Data::Zelnor3;
    data.mode = mode;
    data.cellType = Zelnor3Data::LiPo;
    data.cellCount = 4;
    data.setTime(time);
    data.voltage = voltage;
    data.current = current;
    data.temperature = temperature;
    data.internalResistance = 24;
    return data;
}

Zelnor3Data SampleRecords::noisyBalancerCharge(int i, int cellCount)
{
    Zelnor3Data data;
    data.device = Zelnor3Data::Zelnor3;
    data.mode = Zelnor3Data::Charge;
    data.cellType = Zelnor3Data::LiPo;
    data.flag5 = 'B';
    data.ballansingCurrent = 500;
    data.setTime(5 * i);
    data.cellCount = cellCount;
    for (int c = 0; c < cellCount; ++c) {
        data.cells[c].voltage = 3700 + (i / 20) % 500 + 4 * c + jitter(i, c, 2);
        data.cells[c].balanceLevel = 10 * ((i / 7 + c) % 11);
    }
    setCellStatistics(data);
    data.voltage = data.cellVoltageAvg * cellCount;
    data.current = 2000 + jitter(i, 20, 20);
    data.temperature = 250 + jitter(i, 21, 2);
    data.energy = i / 2;
    data.internalResistance = i % 97 == 0 ? 0 : 40 + jitter(i, 22, 2);
    return data;
}

Zelnor3Data SampleRecords::realisticCharge(int i, int cellCount)
{
    Zelnor3Data data = noisyBalancerCharge(i, cellCount);
    for (int c = 0; c < cellCount; ++c)
        data.cells[c].voltage += jitter(i, 40 + c, 28);
    setCellStatistics(data);
    data.voltage = data.cellVoltageAvg * cellCount;
    data.current = 2000 + jitter(i, 60, 300);
    data.temperature = 250 + jitter(i, 61, 10);
    return data;
}

Zelnor3Data SampleRecords::reading(int time, int energy, int temperature, const QVector<int> &cells)
{
    Zelnor3Data data;
    data.setTime(time);
    data.energy = energy;
    data.temperature = temperature;
    return cells.isEmpty() ? data : withCells(data, cells);
}

Zelnor3Data SampleRecords::withCells(Zelnor3Data record, const QVector<int> &voltages)
{
    record.flag5 = 'B';
    record.cellCount = voltages.size();
    for (int c = 0; c < voltages.size(); ++c)
        record.cells[c].voltage = voltages.at(c);
    setCellStatistics(record);
    return record;
}

Zelnor3Data SampleRecords::balancerRecord(const QVector<int> &voltages)
{
    Zelnor3Data record;
    record.mode = Zelnor3Data::Balancing;
    return withCells(record, voltages);
}

QVector<Zelnor3Data> SampleRecords::charge(int sampleCount, int cellCount)
{
    QVector<Zelnor3Data> records;
    double energy = 0;
    for (int i = 0; i < sampleCount; ++i) {
        const double progress = double(i) / std::max(1, sampleCount - 1);
        // Constant current for 70 % of the run, then an exponential fall-off.
        const double current = progress < 0.7 ? 2000 : 2000 * std::exp(-(progress - 0.7) * 9);
        const double cellVoltage = std::min(4200.0, 3700 + 500 * std::pow(progress / 0.7, 1.6));
        Zelnor3Data data = record(Zelnor3Data::Charge, 5 * i, int(cellCount * cellVoltage),
                                  int(current), int(220 + 90 * progress));
        data.cellCount = cellCount;
        energy += current * 5 / 3600;
        data.energy = int(energy);
        data.internalResistance = 24 + int(3 * std::sin(i / 15.0)) + (i % 7 == 0 ? 1 : 0);
        records << data;
    }
    return records;
}

QVector<Zelnor3Data> SampleRecords::discharge(int sampleCount, int cellCount)
{
    QVector<Zelnor3Data> records;
    double energy = 0;
    for (int i = 0; i < sampleCount; ++i) {
        const double progress = double(i) / std::max(1, sampleCount - 1);
        // A flat middle and a knee towards the end of the run.
        const double cellVoltage = 4050 - 350 * progress - 300 * std::pow(progress, 8);
        Zelnor3Data data = record(Zelnor3Data::Discharge, 5 * i, int(cellCount * cellVoltage), 3000,
                                  int(230 + 120 * progress));
        data.cellCount = cellCount;
        energy += 3000.0 * 5 / 3600;
        data.energy = int(energy);
        records << data;
    }
    return records;
}

QVector<Zelnor3Data> SampleRecords::balancing(int sampleCount, int cellCount)
{
    QVector<Zelnor3Data> records;
    const int offsets[Zelnor3Data::MaxCells] = { 40, -35, 10, 25, -20, 5, 30, -10,
                                                 15, -25, 0, 20, -5, 35, -15, 45 };
    for (int i = 0; i < sampleCount; ++i) {
        const double progress = double(i) / std::max(1, sampleCount - 1);
        Zelnor3Data data;
        data.device = Zelnor3Data::Balvex;
        data.mode = Zelnor3Data::Balancing;
        data.cellType = Zelnor3Data::LiPo;
        data.flag5 = 'B';
        data.cellCount = cellCount;
        data.ballansingCurrent = 500;
        const double convergence = std::exp(-progress * 3);
        for (int c = 0; c < cellCount; ++c) {
            data.cells[c].voltage = int(3900 + 100 * progress + offsets[c] * convergence);
            data.cells[c].balanceLevel = offsets[c] > 0 ? int(100 * convergence) / 10 * 10 : 0;
        }
        setCellStatistics(data);
        data.voltage = data.cellVoltageAvg * cellCount;
        records << data;
    }
    return records;
}

void SampleRecords::feed(Run &run, const QVector<Zelnor3Data> &records)
{
    for (Zelnor3Data data : records)
        run.addData(data);
}

RecordList SampleRecords::recordList(const QVector<Zelnor3Data> &records)
{
    return RecordList(records.begin(), records.end());
}

QVector<double> SampleRecords::seriesOf(const SampleSeries &series, int count)
{
    QVector<double> values;
    for (int i = 0; i < count; ++i)
        values << series[i];
    return values;
}

QVector<const SampleSeries *> SampleRecords::allSeries(const GraphStore &store)
{
    QVector<const SampleSeries *> series{ &store.timeSeries(), &store.currentSeries(),
            &store.temperatureSeries(), &store.resistanceSeries(), &store.voltageSeries(),
            &store.deltaVSeries(), &store.energySeries(), &store.cellMinSeries(),
            &store.cellMaxSeries(), &store.cellAvgSeries(), &store.cellSpreadSeries() };
    for (int c = 0; c < Zelnor3Data::MaxCells; ++c)
        series << &store.cellVoltageSeries(c);
    return series;
}
