#include "samplerecords.h"

#include "mdigraphchild.h"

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

void SampleRecords::feed(MdiGraphChild &window, const QVector<Zelnor3Data> &records)
{
    for (const Zelnor3Data &data : records)
        window.store.addData(data);
}
