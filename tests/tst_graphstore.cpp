// The graph window's data store: live records, the derived series and filters,
// the file-load derivation and the queries other windows make.
#include "graphstore.h"
#include "limitedchild.h"

#include "samplerecords.h"

#include <QtTest>

#include <limits>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(QVector<int>)

using SampleRecords::seriesOf;

namespace {

Zelnor3Data chargerRecord(int device, int time, int voltage = 16000, int current = 2000)
{
    Zelnor3Data d;
    d.device = device;
    d.mode = Zelnor3Data::Charge;
    d.cellType = Zelnor3Data::LiPo;
    d.setTime(time);
    d.voltage = voltage;
    d.current = current;
    d.temperature = 235;
    d.energy = time / 2;
    d.internalResistance = 45;
    return d;
}

// A balancer record whose statistics match its cells, as the parsers give them.
Zelnor3Data balancerRecord(int device, int time, const QVector<int> &voltages, int level = 0,
                           int balancingCurrent = 500)
{
    Zelnor3Data d = chargerRecord(device, time);
    d.flag5 = 'B';
    d.ballansingCurrent = balancingCurrent;
    d.cellCount = voltages.size();
    int sum = 0;
    for (int c = 0; c < voltages.size(); ++c) {
        d.cells[c].voltage = voltages[c];
        d.cells[c].balanceLevel = level;
        sum += voltages[c];
    }
    if (!voltages.isEmpty()) {
        d.cellVoltageMin = *std::min_element(voltages.begin(), voltages.end());
        d.cellVoltageMax = *std::max_element(voltages.begin(), voltages.end());
        d.cellVoltageAvg = sum / voltages.size();
    }
    return d;
}

// A Zelnor 3 charge of `count` records 5 s apart with a voltage that rises,
// stalls and falls back, so that the slope takes both signs.
QVector<Zelnor3Data> chargeRun(int count, int mode, const QVector<int> &resistances = {})
{
    QVector<Zelnor3Data> run;
    for (int i = 0; i < count; ++i) {
        Zelnor3Data d = chargerRecord(Zelnor3Data::Zelnor3, 5 * i, 15000 + 7 * i + (i % 5) * 3 - (i > 60 ? 20 * (i - 60) : 0));
        d.mode = mode;
        d.temperature = 230 + (i * 13) % 17;
        d.internalResistance = i < resistances.size() ? resistances[i] : 40 + (i * 7) % 9;
        run << d;
    }
    return run;
}

QVector<int> voltageDeltasOf(const GraphStore &store)
{
    QVector<int> deltas;
    for (const Zelnor3Data &d : store.records())
        deltas << d.voltageDelta;
    return deltas;
}

GraphStore storeOf(const QVector<Zelnor3Data> &records)
{
    GraphStore store;
    for (const Zelnor3Data &d : records)
        store.addData(d);
    return store;
}

} // namespace

class TstGraphStore : public QObject
{
    Q_OBJECT

private slots:
    void firstRecord();
    void onlyTheFirstRecordStartsTheStore();
    void temperatureFilter();
    void extremeReadingsKeepTheirValue();

    void resistanceWarmUp_data();
    void resistanceWarmUp();
    void zeroResistanceUsesNeighboursOnceSuccessorArrives();
    void liveResistanceMatchesFileDerivation_data();
    void liveResistanceMatchesFileDerivation();
    void olderDevicesHaveNoLiveResistance_data();
    void olderDevicesHaveNoLiveResistance();

    void voltageSlopeValues();
    void slopeFollowsTheTimeStep_data();
    void slopeFollowsTheTimeStep();
    void slopeOfStepWithoutTime_data();
    void slopeOfStepWithoutTime();
    void liveSlopeMatchesFullRecomputation_data();
    void liveSlopeMatchesFullRecomputation();

    void balvexClock();
    void otherDevicesKeepTheirTime();
    void balancingCharge_data();
    void balancingCharge();
    void balancingChargeFollowsRecordTimes();
    void balancingChargeStopsAtIntegerLimit();

    void balancerSeries();
    void cellsBeyondFirstRecordHaveNoSeries();
    void oddCellCounts_data();
    void oddCellCounts();
    void nonBalancerStoreHasNoBalancerSeries();

    void endMarker_data();
    void endMarker();
    void endMarkerCapacityEntry();
    void capacityEntry_data();
    void capacityEntry();
    void firstFlaggedIndex_data();
    void firstFlaggedIndex();

    void storesLongRuns();
    void shortRunsCostLittleMemory();

public:
    static int runChild(const QStringList &arguments);

private slots:

    void lastData();
    void voltageData();
    void cellResistancesDropped_data();
    void cellResistancesDropped();
    void resetStore();
    void loadRecordsDerivesEverySeries();
    void longLoadedRunMatchesLiveRun();
};

void TstGraphStore::firstRecord()
{
    GraphStore store;
    Zelnor3Data d = chargerRecord(Zelnor3Data::Zelnor2Plus, 120, 16800, 2500);
    d.temperature = 236;
    d.energy = 1500;

    QVERIFY(store.addData(d));

    QCOMPARE(store.sampleCount(), 1);
    QCOMPARE(store.records().size(), 1);
    QCOMPARE(store.deviceKind(), int(Zelnor3Data::Zelnor2Plus));
    QCOMPARE(store.timeSeries()[0], 120.0);
    QCOMPARE(store.currentSeries()[0], 2.5);
    QCOMPARE(store.voltageSeries()[0], 16.8);
    QCOMPARE(store.energySeries()[0], 1500.0);
    QCOMPARE(store.temperatureSeries()[0], 23.6);
    QCOMPARE(store.temperatureFilter(), qint64(4 * 236));
    QCOMPARE(store.deltaVSeries()[0], 0.0);
    QCOMPARE(store.resistanceSeries()[0], 0.0);
    QCOMPARE(store.lastBalanceTime(), 120);
    QCOMPARE(store.syntheticClock(), 5);
    QVERIFY(!store.endMarked());
}

void TstGraphStore::onlyTheFirstRecordStartsTheStore()
{
    GraphStore store;
    QVERIFY(store.addData(chargerRecord(Zelnor3Data::Zelnor3, 0)));
    QVERIFY(!store.addData(chargerRecord(Zelnor3Data::Zelnor3, 5)));
    QVERIFY(!store.addData(chargerRecord(Zelnor3Data::Balvex, 10)));
    QCOMPARE(store.deviceKind(), int(Zelnor3Data::Zelnor3));
    QCOMPARE(store.sampleCount(), 3);
}

void TstGraphStore::temperatureFilter()
{
    GraphStore store;
    const int temperatures[] = {235, 255, 255, -40};
    for (int i = 0; i < 4; ++i) {
        Zelnor3Data d = chargerRecord(Zelnor3Data::Zelnor3, 5 * i);
        d.temperature = temperatures[i];
        store.addData(d);
    }
    // 4 x state: 940; 940 - 235 + 255 = 960; 960 - 240 + 255 = 975; 975 - 243 - 40 = 692.
    QCOMPARE(seriesOf(store.temperatureSeries(), 4), QVector<double>({23.5, 24.0, 24.3, 17.3}));
    QCOMPARE(store.temperatureFilter(), qint64(692));
}

void TstGraphStore::extremeReadingsKeepTheirValue()
{
    // A line may carry any int; the filters hold four times a reading.
    GraphStore store;
    Zelnor3Data d = chargerRecord(Zelnor3Data::Zelnor3, 0);
    d.temperature = std::numeric_limits<int>::max();
    d.internalResistance = std::numeric_limits<int>::max();
    for (int i = 0; i < 30; ++i) {
        d.setTime(5 * i);
        store.addData(d);
    }
    QCOMPARE(store.temperatureSeries()[29], std::numeric_limits<int>::max() / 10.0);
    QCOMPARE(store.resistanceSeries()[29], double(std::numeric_limits<int>::max()));

    GraphStore loaded;
    loaded.loadRecords(store.records(), BalanceChargeAccumulator());
    QCOMPARE(loaded.resistanceSeries()[29], double(std::numeric_limits<int>::max()));
}

void TstGraphStore::resistanceWarmUp_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<double>>("expected");

    // Records 0..16 carry 100 + i, record 17 carries 40 and record 18 carries 80.
    QTest::newRow("16 records") << 16 << QVector<double>(16, 0.0);
    QTest::newRow("17 records: not yet written") << 17 << QVector<double>(17, 0.0);
    QTest::newRow("18 records: seeded from the 18th") << 18 << QVector<double>(18, 40.0);
    // (4 x 40 - 40 + 80) / 4 = 50
    QTest::newRow("19 records") << 19 << (QVector<double>(18, 40.0) << 50.0);
}

void TstGraphStore::resistanceWarmUp()
{
    QFETCH(int, count);
    QFETCH(QVector<double>, expected);

    QVector<int> resistances;
    for (int i = 0; i < 17; ++i)
        resistances << 100 + i;
    resistances << 40 << 80;
    const GraphStore store = storeOf(chargeRun(count, Zelnor3Data::Charge, resistances));

    QCOMPARE(seriesOf(store.resistanceSeries(), store.sampleCount()), expected);
}

void TstGraphStore::zeroResistanceUsesNeighboursOnceSuccessorArrives()
{
    QVector<int> resistances(20, 40);
    resistances[19] = 0;
    QVector<Zelnor3Data> run = chargeRun(20, Zelnor3Data::Charge, resistances);
    GraphStore store = storeOf(run);

    // The newest zero counts as 0: 4 x 40 - 40 + 0 = 120.
    QCOMPARE(store.resistanceSeries()[19], 30.0);

    Zelnor3Data next = chargeRun(21, Zelnor3Data::Charge).last();
    next.internalResistance = 60;
    store.addData(next);

    // Now it is (40 + 60) / 2 = 50: 160 - 40 + 50 = 170 -> 42; 170 - 42 + 60 = 188 -> 47.
    QCOMPARE(store.resistanceSeries()[18], 40.0);
    QCOMPARE(store.resistanceSeries()[19], 42.0);
    QCOMPARE(store.resistanceSeries()[20], 47.0);
    QCOMPARE(store.resistanceFilter(), qint64(188));
}

void TstGraphStore::liveResistanceMatchesFileDerivation_data()
{
    QTest::addColumn<QVector<int>>("zeroAt");

    QTest::newRow("steady readings") << QVector<int>();
    QTest::newRow("a zero in the middle") << QVector<int>({30});
    QTest::newRow("zeros in a row") << QVector<int>({25, 26, 27});
    QTest::newRow("zero at the seed") << QVector<int>({17});
    QTest::newRow("zero after the seed") << QVector<int>({18, 40});
    QTest::newRow("zero in the warm-up") << QVector<int>({3, 16});
}

void TstGraphStore::liveResistanceMatchesFileDerivation()
{
    QFETCH(QVector<int>, zeroAt);

    QVector<Zelnor3Data> run = chargeRun(70, Zelnor3Data::Charge);
    for (int index : zeroAt)
        run[index].internalResistance = 0;

    GraphStore live;
    for (int n = 1; n <= run.size(); ++n) {
        live.addData(run[n - 1]);
        GraphStore loaded;
        loaded.loadRecords(SampleRecords::recordList(run.mid(0, n)), BalanceChargeAccumulator());
        QCOMPARE(seriesOf(live.resistanceSeries(), n), seriesOf(loaded.resistanceSeries(), n));
        QCOMPARE(seriesOf(live.temperatureSeries(), n), seriesOf(loaded.temperatureSeries(), n));
        QCOMPARE(live.resistanceFilter(), loaded.resistanceFilter());
    }
}

void TstGraphStore::olderDevicesHaveNoLiveResistance_data()
{
    QTest::addColumn<int>("device");
    QTest::newRow("Zelnor 2") << int(Zelnor3Data::Zelnor2);
    QTest::newRow("Zelnor 2+") << int(Zelnor3Data::Zelnor2Plus);
    QTest::newRow("Balvex") << int(Zelnor3Data::Balvex);
}

void TstGraphStore::olderDevicesHaveNoLiveResistance()
{
    QFETCH(int, device);

    QVector<Zelnor3Data> run = chargeRun(30, Zelnor3Data::Charge);
    for (Zelnor3Data &d : run)
        d.device = device;
    const GraphStore live = storeOf(run);
    QCOMPARE(seriesOf(live.resistanceSeries(), 30), QVector<double>(30, 0.0));

    // A file of the same records gets its resistance whatever the device was.
    GraphStore loaded;
    loaded.loadRecords(SampleRecords::recordList(run), BalanceChargeAccumulator());
    QVERIFY(run[17].internalResistance > 0);
    QCOMPARE(loaded.resistanceSeries()[0], double(run[17].internalResistance));
}

void TstGraphStore::voltageSlopeValues()
{
    QVector<Zelnor3Data> run = chargeRun(20, Zelnor3Data::Charge);
    for (int i = 0; i < 20; ++i)
        run[i].voltage = i < 18 ? 16000 : 16010;
    const GraphStore store = storeOf(run);

    // Record 18 rises by 10 mV in 5 s: 120 mV/min, smoothed to 120 / 12 = 10;
    // record 19 holds it: (120 - 10 + 0) / 12.
    QCOMPARE(seriesOf(store.deltaVSeries(), 18), QVector<double>(18, 0.0));
    QCOMPARE(store.deltaVSeries()[18], 10.0);
    QCOMPARE(store.deltaVSeries()[19], 110.0 / 12.0);
    QCOMPARE(store.records()[18].voltageDelta, 10);
    QCOMPARE(store.records()[19].voltageDelta, 9);
}

void TstGraphStore::slopeFollowsTheTimeStep_data()
{
    QTest::addColumn<int>("step");      // s between samples
    QTest::addColumn<int>("risePerMinute"); // mV
    QTest::newRow("every second") << 1 << 36;
    QTest::newRow("every 2 s") << 2 << 36;
    QTest::newRow("every 5 s") << 5 << 36;
    QTest::newRow("every 10 s") << 10 << 36;
    QTest::newRow("every minute, falling") << 60 << -12;
}

// A voltage rising at a steady rate shows that rate in mV/min whatever the
// samples' time step; the whole millivolts of the readings only make it waver.
void TstGraphStore::slopeFollowsTheTimeStep()
{
    QFETCH(int, step);
    QFETCH(int, risePerMinute);
    const int count = 400;
    QVector<Zelnor3Data> run;
    for (int i = 0; i < count; ++i) {
        const int time = step * i;
        run << chargerRecord(Zelnor3Data::Zelnor3, time, 16000 + risePerMinute * time / 60);
    }
    const GraphStore store = storeOf(run);

    // The filter has settled long before the last 120 samples, whole minutes of them.
    double sum = 0.0;
    for (int i = count - 120; i < count; ++i) {
        QVERIFY2(qAbs(store.deltaVSeries()[i] - risePerMinute) < 6.0, qPrintable(QString::number(i)));
        sum += store.deltaVSeries()[i];
    }
    QVERIFY2(qAbs(sum / 120 - risePerMinute) < 0.5, qPrintable(QString::number(sum / 120)));
}

void TstGraphStore::slopeOfStepWithoutTime_data()
{
    QTest::addColumn<int>("secondsBack");
    QTest::newRow("the same time") << 0;
    QTest::newRow("back in time") << 30;
}

// A step of no time, or one back in time, is taken for the usual 5 s.
void TstGraphStore::slopeOfStepWithoutTime()
{
    QFETCH(int, secondsBack);
    QVector<Zelnor3Data> run = chargeRun(19, Zelnor3Data::Charge);
    for (int i = 0; i < 19; ++i)
        run[i].voltage = 16000;
    run[18] = chargerRecord(Zelnor3Data::Zelnor3, run[17].time - secondsBack, 16010);
    const GraphStore store = storeOf(run);
    // 10 mV in 5 s: 120 mV/min, smoothed to 120 / 12.
    QCOMPARE(store.deltaVSeries()[18], 10.0);
}

void TstGraphStore::liveSlopeMatchesFullRecomputation_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("charge") << int(Zelnor3Data::Charge);
    QTest::newRow("discharge") << int(Zelnor3Data::Discharge);
}

void TstGraphStore::liveSlopeMatchesFullRecomputation()
{
    QFETCH(int, mode);

    const QVector<Zelnor3Data> run = chargeRun(90, mode);
    GraphStore live;
    for (int n = 1; n <= run.size(); ++n) {
        live.addData(run[n - 1]);
        // A file of the same records has every slope computed from the start.
        GraphStore recomputed;
        recomputed.loadRecords(SampleRecords::recordList(run.mid(0, n)),
                               BalanceChargeAccumulator());
        if (n <= GraphStore::WarmUpSamples) {
            // The slope is first computed with the 18th record.
            QCOMPARE(seriesOf(live.deltaVSeries(), n), QVector<double>(n, 0.0));
            continue;
        }
        QCOMPARE(seriesOf(live.deltaVSeries(), n), seriesOf(recomputed.deltaVSeries(), n));
        QCOMPARE(voltageDeltasOf(live), voltageDeltasOf(recomputed));
    }
    QVERIFY(live.deltaVSeries()[80] < 0.0);
    QVERIFY(live.deltaVSeries()[40] > 0.0);
}

void TstGraphStore::balvexClock()
{
    GraphStore store;
    const int sentTimes[] = {4000, 17, 17, 9999};
    for (int sent : sentTimes)
        store.addData(balancerRecord(Zelnor3Data::Balvex, sent, {4100, 4120}));

    for (int i = 0; i < 4; ++i) {
        QCOMPARE(store.records()[i].time, 5 * i);
        QCOMPARE(store.records()[i].second, 5 * i);
        QCOMPARE(store.timeSeries()[i], 5.0 * i);
    }
    QCOMPARE(store.syntheticClock(), 20);
}

void TstGraphStore::otherDevicesKeepTheirTime()
{
    GraphStore store;
    store.addData(chargerRecord(Zelnor3Data::Zelnor3, 3725));
    store.addData(chargerRecord(Zelnor3Data::Zelnor3, 3731));
    QCOMPARE(store.records()[1].time, 3731);
    QCOMPARE(store.timeSeries()[1], 3731.0);
    QCOMPARE(store.syntheticClock(), 10);
}

void TstGraphStore::balancingCharge_data()
{
    // The balancer sends no time; the reader's record may still hold one from
    // an earlier line, which the 5 s clock replaces.
    QTest::addColumn<int>("sentTime");
    QTest::newRow("no time") << 0;
    QTest::newRow("stale time") << 3600;
}

void TstGraphStore::balancingCharge()
{
    QFETCH(int, sentTime);
    GraphStore store;
    for (int i = 0; i < 4; ++i) {
        Zelnor3Data d = balancerRecord(Zelnor3Data::Balvex, sentTime, {4100, 4150, 4120}, 50, 500);
        d.cells[2].balanceLevel = 0;
        store.addData(d);
    }

    // 5 s x 50 % x 500 mA per record after the first.
    for (int i = 0; i < 4; ++i) {
        const Zelnor3Data &d = store.records()[i];
        QCOMPARE(d.cells[0].balanceCharge, i * 5 * 50 * 500);
        QCOMPARE(d.cells[1].balanceCharge, i * 5 * 50 * 500);
        QCOMPARE(d.cells[2].balanceCharge, 0);
        QCOMPARE(d.balanceCharge, i * 5 * 50 * 500 / 360000);
    }
    QCOMPARE(store.records()[3].balanceCharge, 1);
    QCOMPARE(store.balanceAccumulator(0), 3 * 125000);
    QCOMPARE(store.lastBalanceTime(), 15);
}

void TstGraphStore::balancingChargeFollowsRecordTimes()
{
    GraphStore store;
    store.addData(balancerRecord(Zelnor3Data::Zelnor3, 100, {4100}, 20, 1000));
    store.addData(chargerRecord(Zelnor3Data::Zelnor3, 104)); // no balancer data: not counted
    store.addData(balancerRecord(Zelnor3Data::Zelnor3, 110, {4100}, 20, 1000));

    QCOMPARE(store.records()[0].cells[0].balanceCharge, 0);
    QCOMPARE(store.records()[1].cells[0].balanceCharge, 0);
    QCOMPARE(store.records()[2].cells[0].balanceCharge, 10 * 20 * 1000);
    QCOMPARE(store.lastBalanceTime(), 110);
}

void TstGraphStore::balancingChargeStopsAtIntegerLimit()
{
    GraphStore store;
    store.addData(balancerRecord(Zelnor3Data::Zelnor3, 0, {4100}, 100, 2250));
    store.addData(balancerRecord(Zelnor3Data::Zelnor3, 1000000, {4100}, 100, 2250));

    QCOMPARE(store.records()[1].cells[0].balanceCharge, INT_MAX);
    QCOMPARE(store.records()[1].balanceCharge, INT_MAX / 360000);
}

void TstGraphStore::balancerSeries()
{
    GraphStore store;
    store.addData(balancerRecord(Zelnor3Data::Zelnor3, 0, {4100, 4150, 4120, 4090}));
    store.addData(balancerRecord(Zelnor3Data::Zelnor3, 5, {4110, 4160, 4130, 4100}));

    QVERIFY(store.hasBalancerSeries());
    QCOMPARE(store.cellSeriesCount(), 4);
    QCOMPARE(seriesOf(store.cellMinSeries(), 2), QVector<double>({4.09, 4.1}));
    QCOMPARE(seriesOf(store.cellMaxSeries(), 2), QVector<double>({4.15, 4.16}));
    QCOMPARE(seriesOf(store.cellAvgSeries(), 2), QVector<double>({4.115, 4.125}));
    QCOMPARE(store.cellSpreadSeries()[1], 4.16 - 4.1);
    QCOMPARE(seriesOf(store.cellVoltageSeries(1), 2), QVector<double>({4.15, 4.16}));
    QCOMPARE(seriesOf(store.cellVoltageSeries(3), 2), QVector<double>({4.09, 4.1}));
    QVERIFY(store.cellVoltageSeries(4).isEmpty());
}

void TstGraphStore::cellsBeyondFirstRecordHaveNoSeries()
{
    GraphStore store;
    store.addData(balancerRecord(Zelnor3Data::Zelnor3, 0, {4100, 4150}));
    store.addData(balancerRecord(Zelnor3Data::Zelnor3, 5, {4101, 4151, 4120, 4130, 4140}));
    store.addData(balancerRecord(Zelnor3Data::Zelnor3, 10, {4102}));

    QCOMPARE(store.cellSeriesCount(), 2);
    QVERIFY(store.cellVoltageSeries(2).isEmpty());
    QVERIFY(store.cellVoltageSeries(-1).isEmpty());
    QCOMPARE(seriesOf(store.cellVoltageSeries(0), 3), QVector<double>({4.1, 4.101, 4.102}));
    // The last record carries one cell only; the second cell reads 0 there.
    QCOMPARE(seriesOf(store.cellVoltageSeries(1), 3), QVector<double>({4.15, 4.151, 0.0}));
}

void TstGraphStore::oddCellCounts_data()
{
    QTest::addColumn<int>("firstCellCount");
    QTest::addColumn<int>("seriesCount");

    QTest::newRow("negative") << -3 << 0;
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("all 16") << 16 << 16;
    QTest::newRow("17") << 17 << 16;
    QTest::newRow("far too many") << 1000 << 16;
}

// Counts the record cannot hold never index past its 16 cells or the series
// (the sanitizer build would catch it).
void TstGraphStore::oddCellCounts()
{
    QFETCH(int, firstCellCount);
    QFETCH(int, seriesCount);

    Zelnor3Data first = balancerRecord(Zelnor3Data::Zelnor3, 0, QVector<int>(16, 4100), 10);
    first.cellCount = firstCellCount;
    Zelnor3Data odd = balancerRecord(Zelnor3Data::Zelnor3, 5, QVector<int>(16, 4200), 10);
    odd.cellCount = -firstCellCount;
    Zelnor3Data many = balancerRecord(Zelnor3Data::Zelnor3, 10, QVector<int>(16, 4300), 10);
    many.cellCount = 999;

    GraphStore store;
    store.addData(first);
    store.addData(odd);
    store.addData(many);

    QCOMPARE(store.cellSeriesCount(), seriesCount);
    QCOMPARE(store.sampleCount(), 3);
    for (int c = 0; c < seriesCount; ++c)
        QCOMPARE(store.cellVoltageSeries(c)[2], 4.3);
    QVERIFY(store.cellVoltageSeries(seriesCount).isEmpty());
    QCOMPARE(store.records()[2].cells[15].balanceCharge, 5 * 10 * 500);
}

void TstGraphStore::nonBalancerStoreHasNoBalancerSeries()
{
    GraphStore store;
    store.addData(chargerRecord(Zelnor3Data::Zelnor3, 0));
    store.addData(balancerRecord(Zelnor3Data::Zelnor3, 5, {4100, 4150}));

    QVERIFY(!store.hasBalancerSeries());
    QCOMPARE(store.cellSeriesCount(), 0);
    QVERIFY(store.cellMinSeries().isEmpty());
    QVERIFY(store.cellSpreadSeries().isEmpty());
    QVERIFY(store.cellVoltageSeries(0).isEmpty());
}

void TstGraphStore::endMarker_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QVector<int>>("currents");
    QTest::addColumn<QString>("flags");

    const QVector<int> dropout = {1500, 1500, 1500, 1500, 1500, 0, 1400};
    QTest::newRow("Zelnor 2 dropout") << int(Zelnor3Data::Zelnor2) << dropout << "_____EE";
    QTest::newRow("Zelnor 2+ dropout") << int(Zelnor3Data::Zelnor2Plus) << dropout << "_____EE";
    QTest::newRow("later records marked too") << int(Zelnor3Data::Zelnor2)
            << (QVector<int>(dropout) << 1300 << 0 << 0) << "_____EEEEE";
    QTest::newRow("Zelnor 3 is never marked") << int(Zelnor3Data::Zelnor3) << dropout << "_______";
    QTest::newRow("Balvex is never marked") << int(Zelnor3Data::Balvex) << dropout << "_______";
    QTest::newRow("dropout within 5 records") << int(Zelnor3Data::Zelnor2)
            << QVector<int>({1500, 1500, 1500, 0, 1400, 1400}) << "______";
    QTest::newRow("two samples without current") << int(Zelnor3Data::Zelnor2)
            << QVector<int>({1500, 1500, 1500, 1500, 0, 0, 1400}) << "_______";
    QTest::newRow("current stops for good") << int(Zelnor3Data::Zelnor2)
            << QVector<int>({1500, 1500, 1500, 1500, 1500, 1500, 0, 0}) << "________";
}

void TstGraphStore::endMarker()
{
    QFETCH(int, device);
    QFETCH(QVector<int>, currents);
    QFETCH(QString, flags);

    GraphStore store;
    for (int i = 0; i < currents.size(); ++i)
        store.addData(chargerRecord(device, 5 * i, 16000, currents[i]));

    QString stored;
    for (const Zelnor3Data &d : store.records())
        stored += QLatin1Char(d.flag4);
    QCOMPARE(stored, flags);
    QCOMPARE(store.endMarked(), flags.contains(QLatin1Char('E')));
}

void TstGraphStore::endMarkerCapacityEntry()
{
    GraphStore store;
    const int currents[] = {1500, 1500, 1500, 1500, 1500, 0, 1400, 1300};
    for (int i = 0; i < 8; ++i) {
        Zelnor3Data d = chargerRecord(Zelnor3Data::Zelnor2, 60 * i, 16000, currents[i]);
        d.energy = 100 * i;
        store.addData(d);
    }

    const CapacityEntry entry = store.capacityEntry();
    QCOMPARE(store.firstFlaggedIndex(), 5);
    QCOMPARE(entry.cap, 700);
    QCOMPARE(entry.mode, 'C');
    QCOMPARE(entry.inf, 500);
}

void TstGraphStore::capacityEntry_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstMode");
    QTest::addColumn<int>("flaggedAt");
    QTest::addColumn<int>("cap");
    QTest::addColumn<char>("mode");
    QTest::addColumn<int>("inf");

    // Record i has energy 100 x i.
    QTest::newRow("empty store") << 0 << 0 << -1 << 0 << 'C' << 0;
    QTest::newRow("5 records: too few for a flag") << 5 << 0 << 3 << 400 << 'C' << 400;
    QTest::newRow("6 records flagged") << 6 << 0 << 3 << 500 << 'C' << 300;
    QTest::newRow("discharge flagged") << 8 << 1 << 2 << 700 << 'D' << 200;
    QTest::newRow("no flag") << 8 << 1 << -1 << 700 << 'D' << 700;
    QTest::newRow("flag on the first record") << 8 << 0 << 0 << 700 << 'C' << 700;
    QTest::newRow("balancing first record") << 8 << 2 << 3 << 700 << ' ' << 700;
    QTest::newRow("format") << 8 << 3 << 3 << 700 << ' ' << 700;
}

void TstGraphStore::capacityEntry()
{
    QFETCH(int, count);
    QFETCH(int, firstMode);
    QFETCH(int, flaggedAt);

    GraphStore store;
    for (int i = 0; i < count; ++i) {
        Zelnor3Data d = chargerRecord(Zelnor3Data::Zelnor3, 5 * i);
        d.mode = i == 0 ? firstMode : Zelnor3Data::Charge;
        d.energy = 100 * i;
        d.flag4 = i == flaggedAt ? 'M' : '_';
        store.addData(d);
    }

    const CapacityEntry entry = store.capacityEntry();
    QTEST(entry.cap, "cap");
    QTEST(entry.mode, "mode");
    QTEST(entry.inf, "inf");
}

void TstGraphStore::firstFlaggedIndex_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstMode");
    QTest::addColumn<QVector<int>>("flaggedAt");
    QTest::addColumn<int>("expected");

    QTest::newRow("empty") << 0 << 0 << QVector<int>() << -1;
    QTest::newRow("5 records") << 5 << 0 << QVector<int>({2}) << -1;
    QTest::newRow("6 records") << 6 << 0 << QVector<int>({2}) << 2;
    QTest::newRow("first of two") << 9 << 1 << QVector<int>({7, 4}) << 4;
    QTest::newRow("none") << 9 << 1 << QVector<int>() << -1;
    QTest::newRow("test mode") << 9 << 4 << QVector<int>({4}) << -1;
    QTest::newRow("no mode") << 9 << 5 << QVector<int>({4}) << -1;
}

void TstGraphStore::firstFlaggedIndex()
{
    QFETCH(int, count);
    QFETCH(int, firstMode);
    QFETCH(QVector<int>, flaggedAt);

    GraphStore store;
    for (int i = 0; i < count; ++i) {
        Zelnor3Data d = chargerRecord(Zelnor3Data::Zelnor3, 5 * i);
        d.mode = i == 0 ? firstMode : Zelnor3Data::Charge;
        if (flaggedAt.contains(i))
            d.flag4 = 'x';
        store.addData(d);
    }
    QTEST(store.firstFlaggedIndex(), "expected");

    GraphStore loaded;
    loaded.loadRecords(store.records(), BalanceChargeAccumulator());
    QTEST(loaded.firstFlaggedIndex(), "expected");
}

// A run longer than 15 days at one sample every 5 s (262144 samples) is kept whole.
void TstGraphStore::storesLongRuns()
{
    const int count = 0x40000 + 3;
    GraphStore store;
    Zelnor3Data d = chargerRecord(Zelnor3Data::Zelnor3, 0);
    for (int i = 0; i < count; ++i) {
        d.setTime(5 * i);
        d.voltage = 16000 + i % 100;
        d.energy = i;
        store.addData(d);
    }

    QCOMPARE(store.sampleCount(), count);
    QCOMPARE(store.records().size(), count);
    QCOMPARE(store.records().last().time, 5 * (count - 1));
    QCOMPARE(store.timeSeries()[count - 1], 5.0 * (count - 1));
    QCOMPARE(store.voltageSeries()[count - 1], (16000 + (count - 1) % 100) / 1000.0);
    QCOMPARE(store.energySeries()[count - 1], double(count - 1));
    QCOMPARE(store.resistanceSeries()[count - 1], 45.0);
    QCOMPARE(store.temperatureSeries()[count - 1], 23.5);
}

// A device that starts a run with every line opens a window per line: 500
// stores of one 16-cell balancer record each must fit in far less memory than
// the program may take.
void TstGraphStore::shortRunsCostLittleMemory()
{
    if (!LimitedChild::addressSpaceCanBeLimited())
        QSKIP("an AddressSanitizer build cannot run under an address-space limit");
    const LimitedChild::Result child = LimitedChild::run({ QStringLiteral("stores"), QStringLiteral("500") },
                                                         RLIMIT_AS, rlim_t(512) << 20);
    QVERIFY2(child.exitedNormally && child.exitCode == 0, child.log.right(2000).constData());
    QCOMPARE(child.values.value(QStringLiteral("stores")), QStringLiteral("500"));
    QCOMPARE(child.values.value(QStringLiteral("cells")), QStringLiteral("16"));
}

// "stores <count>": that many stores of one 16-cell balancer record each.
int TstGraphStore::runChild(const QStringList &arguments)
{
    if (arguments.size() != 2 || arguments.at(0) != QLatin1String("stores"))
        return 2;
    const int count = arguments.at(1).toInt();
    const Zelnor3Data record = balancerRecord(Zelnor3Data::Zelnor3, 0, QVector<int>(16, 4100));
    std::vector<std::unique_ptr<GraphStore>> stores;
    for (int i = 0; i < count; ++i) {
        stores.push_back(std::make_unique<GraphStore>());
        stores.back()->addData(record);
    }
    LimitedChild::report(QStringLiteral("stores"), QString::number(stores.size()));
    LimitedChild::report(QStringLiteral("cells"), QString::number(stores.back()->cellSeriesCount()));
    return 0;
}

void TstGraphStore::lastData()
{
    GraphStore store;
    QCOMPARE(store.lastData().mode, int(Zelnor3Data::NoMode));
    QCOMPARE(store.lastData().device, int(Zelnor3Data::NoDevice));
    QCOMPARE(&store.lastData(), &GraphStore().lastData());

    store.addData(chargerRecord(Zelnor3Data::Zelnor3, 0));
    store.addData(chargerRecord(Zelnor3Data::Zelnor3, 5, 16123));
    QCOMPARE(store.lastData().voltage, 16123);

    // Resistance lines are applied to the stored record itself.
    store.lastData().cells[0].resistance = 3.5;
    QCOMPARE(store.records().last().cells[0].resistance, 3.5);
}

void TstGraphStore::voltageData()
{
    GraphStore store;
    const SampleSeries *time = nullptr;
    const SampleSeries *voltage = nullptr;
    int cellCount = -1;
    QCOMPARE(store.voltageData(&time, &voltage, &cellCount), 0);
    QCOMPARE(cellCount, 0);

    store.addData(balancerRecord(Zelnor3Data::Zelnor3, 0, {4100, 4100, 4100}));
    store.addData(balancerRecord(Zelnor3Data::Zelnor3, 5, {4100, 4100}));
    QCOMPARE(store.voltageData(&time, &voltage, &cellCount), 2);
    QCOMPARE(cellCount, 3);
    QCOMPARE(time, &store.timeSeries());
    QCOMPARE(voltage, &store.voltageSeries());
    QCOMPARE((*time)[1], 5.0);
}

void TstGraphStore::cellResistancesDropped_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<char>("newestFlag5");
    QTest::addColumn<double>("previousResistance");
    QTest::addColumn<double>("newestResistance");
    QTest::addColumn<bool>("expected");

    QTest::newRow("dropped") << 3 << 'B' << 3.5 << 0.0 << true;
    QTest::newRow("two records only") << 2 << 'B' << 3.5 << 0.0 << false;
    QTest::newRow("still there") << 3 << 'B' << 3.5 << 3.4 << false;
    QTest::newRow("never there") << 3 << 'B' << 0.0 << 0.0 << false;
    QTest::newRow("no balancer data") << 3 << '_' << 3.5 << 0.0 << false;
}

void TstGraphStore::cellResistancesDropped()
{
    QFETCH(int, count);
    QFETCH(char, newestFlag5);
    QFETCH(double, previousResistance);
    QFETCH(double, newestResistance);

    GraphStore store;
    for (int i = 0; i < count; ++i) {
        Zelnor3Data d = balancerRecord(Zelnor3Data::Zelnor3, 5 * i, {4100, 4100});
        if (i == count - 2)
            d.cells[0].resistance = previousResistance;
        if (i == count - 1) {
            d.cells[0].resistance = newestResistance;
            d.flag5 = newestFlag5;
        }
        store.addData(d);
    }
    QTEST(store.cellResistancesDropped(), "expected");
}

void TstGraphStore::resetStore()
{
    GraphStore store = storeOf(chargeRun(20, Zelnor3Data::Charge));
    store.addData(balancerRecord(Zelnor3Data::Zelnor3, 100, {4100}));
    store.resetStore();

    QCOMPARE(store.sampleCount(), 0);
    QVERIFY(store.records().isEmpty());
    QCOMPARE(store.syntheticClock(), 0);
    QCOMPARE(store.lastData().device, int(Zelnor3Data::NoDevice));

    QVERIFY(store.addData(balancerRecord(Zelnor3Data::Balvex, 100, {4100, 4200})));
    QCOMPARE(store.deviceKind(), int(Zelnor3Data::Balvex));
    QVERIFY(store.hasBalancerSeries());
    QCOMPARE(store.cellSeriesCount(), 2);
    QCOMPARE(store.timeSeries()[0], 0.0);
}

void TstGraphStore::loadRecordsDerivesEverySeries()
{
    QVector<Zelnor3Data> records;
    for (int i = 0; i < 20; ++i) {
        Zelnor3Data d = balancerRecord(Zelnor3Data::Zelnor3, 5 * i, {4100 + i, 4150, 4120}, 50, 1000);
        d.mode = Zelnor3Data::Discharge;
        d.voltage = 16000 + 2 * i;
        d.cells[0].balanceCharge = 360000 * i;
        records << d;
    }
    records[19].cellCount = 1; // the cell series follow the first record's cells
    BalanceChargeAccumulator balance;
    balance.reset(95);

    GraphStore store;
    store.addData(chargerRecord(Zelnor3Data::Zelnor2, 0));
    store.loadRecords(SampleRecords::recordList(records), balance);

    QCOMPARE(store.sampleCount(), 20);
    QCOMPARE(store.timeSeries()[19], 95.0);
    QCOMPARE(store.resistanceSeries()[0], 45.0);
    // 2 mV per 5 s: 24 mV/min from record 18 on, smoothed with weight 1/12.
    QCOMPARE(seriesOf(store.deltaVSeries(), 18), QVector<double>(18, 0.0));
    QCOMPARE(store.deltaVSeries()[18], 2.0);
    QCOMPARE(store.deltaVSeries()[19], 46.0 / 12.0);
    QCOMPARE(store.records()[19].voltageDelta, 3);
    QCOMPARE(store.lastBalanceTime(), 95);
    QCOMPARE(store.cellSeriesCount(), 3);
    QCOMPARE(store.cellVoltageSeries(0)[19], 4.119);
    QCOMPARE(store.cellVoltageSeries(2)[19], 4.12);
    QCOMPARE(store.cellMaxSeries()[19], 4.15);
    QCOMPARE(store.records()[19].balanceCharge, 19);
    QCOMPARE(store.records()[18].balanceCharge, 0);
}

// A file's series are derived a stretch of records at a time; across the
// stretches and the chunks of records they are the series of the same run live.
void TstGraphStore::longLoadedRunMatchesLiveRun()
{
    const int n = 2 * 1024 + 77;
    QVector<Zelnor3Data> run;
    for (int i = 0; i < n; ++i)
        run << SampleRecords::noisyBalancerCharge(i);
    run[1500].flag4 = 'X';
    GraphStore live = storeOf(run);
    GraphStore loaded;
    loaded.loadRecords(SampleRecords::recordList(run), BalanceChargeAccumulator());

    QCOMPARE(loaded.sampleCount(), n);
    QCOMPARE(loaded.cellSeriesCount(), int(Zelnor3Data::MaxCells));
    const QVector<const SampleSeries *> liveSeries = SampleRecords::allSeries(live);
    const QVector<const SampleSeries *> loadedSeries = SampleRecords::allSeries(loaded);
    for (int s = 0; s < liveSeries.size(); ++s) {
        const SampleSeries &expected = *liveSeries[s];
        const SampleSeries &series = *loadedSeries[s];
        QVERIFY2(seriesOf(series, n) == seriesOf(expected, n), qPrintable(QString::number(s)));
        QCOMPARE(series.isNonDecreasing(), expected.isNonDecreasing());
        for (int begin = 0; begin < n; begin += 200) {
            const SampleSeries::Extremes found = series.extremes(begin, n);
            const SampleSeries::Extremes wanted = expected.extremes(begin, n);
            QCOMPARE(found.lowest, wanted.lowest);
            QCOMPARE(found.highest, wanted.highest);
        }
    }
    QCOMPARE(voltageDeltasOf(loaded), voltageDeltasOf(live));
    QCOMPARE(loaded.firstFlaggedIndex(), 1500);
}

ZELNOR_TEST_MAIN_WITH_CHILDREN(QCoreApplication, TstGraphStore)
#include "tst_graphstore.moc"
