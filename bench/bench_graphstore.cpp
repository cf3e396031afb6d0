// Cost of one live record in the graph store as the run grows: prints the mean
// time of addData at several numbers of stored samples. It should stay flat.
#include "graphstore.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

// A Zelnor 3 charge with 8 balanced cells, one record every 5 s.
Zelnor3Data sample(int i)
{
    Zelnor3Data d;
    d.device = Zelnor3Data::Zelnor3;
    d.mode = Zelnor3Data::Charge;
    d.cellType = Zelnor3Data::LiPo;
    d.flag5 = 'B';
    d.ballansingCurrent = 500;
    d.setTime(5 * i);
    d.cellCount = 8;
    d.voltage = 0;
    for (int c = 0; c < d.cellCount; ++c) {
        d.cells[c].voltage = 3900 + (i / 50) % 300 + c;
        d.cells[c].balanceLevel = 10 * ((i + c) % 11);
        d.voltage += d.cells[c].voltage;
    }
    d.cellVoltageMin = d.cells[0].voltage;
    d.cellVoltageMax = d.cells[7].voltage;
    d.cellVoltageAvg = d.voltage / d.cellCount;
    d.current = 2000;
    d.temperature = 230 + i % 40;
    d.energy = i / 2;
    d.internalResistance = i % 97 == 0 ? 0 : 40 + i % 5;
    return d;
}

} // namespace

int main()
{
    const int measured = 2000;
    GraphStore store;
    int next = 0;
    for (int stored : { 1000, 10000, 100000, 300000 }) {
        while (store.sampleCount() < stored)
            store.addData(sample(next++));
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < measured; ++i)
            store.addData(sample(next++));
        const double nsPerRecord = double(timer.nsecsElapsed()) / measured;
        std::printf("addData at %6d stored samples: %8.0f ns\n", stored, nsPerRecord);
    }
    return 0;
}
