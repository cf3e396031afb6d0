// The records of a run as the record list keeps them: compact but for the
// newest, and given back exactly as they were stored.
#include "recordlist.h"
#include "samplerecords.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(Zelnor3Data)

namespace {

// The fields in which two records differ, empty when they are the same.
QStringList differences(const Zelnor3Data &a, const Zelnor3Data &b)
{
    QStringList fields;
    const auto check = [&fields](bool same, const QString &name) {
        if (!same)
            fields << name;
    };
    check(a.balanceCharge == b.balanceCharge, QStringLiteral("balanceCharge"));
    check(a.mode == b.mode, QStringLiteral("mode"));
    check(a.cellType == b.cellType, QStringLiteral("cellType"));
    check(a.flag1 == b.flag1 && a.flag2 == b.flag2 && a.flag3 == b.flag3 && a.flag4 == b.flag4
                  && a.flag5 == b.flag5,
          QStringLiteral("flags"));
    check(a.ballansingCurrent == b.ballansingCurrent, QStringLiteral("ballansingCurrent"));
    check(a.time == b.time && a.hour == b.hour && a.minute == b.minute && a.second == b.second,
          QStringLiteral("time"));
    check(a.voltage == b.voltage, QStringLiteral("voltage"));
    check(a.current == b.current, QStringLiteral("current"));
    check(a.temperature == b.temperature, QStringLiteral("temperature"));
    check(a.energy == b.energy, QStringLiteral("energy"));
    check(a.internalResistance == b.internalResistance, QStringLiteral("internalResistance"));
    check(a.voltageDelta == b.voltageDelta, QStringLiteral("voltageDelta"));
    check(a.cellCount == b.cellCount, QStringLiteral("cellCount"));
    for (int c = 0; c < Zelnor3Data::MaxCells; ++c) {
        const CellData &x = a.cells[c];
        const CellData &y = b.cells[c];
        check(x.voltage == y.voltage && x.balanceLevel == y.balanceLevel
                      && x.balanceCharge == y.balanceCharge && x.resistance == y.resistance
                      && std::signbit(x.resistance) == std::signbit(y.resistance),
              QStringLiteral("cell %1").arg(c));
    }
    check(a.cellVoltageMax == b.cellVoltageMax && a.cellVoltageMin == b.cellVoltageMin
                  && a.cellVoltageAvg == b.cellVoltageAvg,
          QStringLiteral("cell statistics"));
    check(a.balanceLevelMax == b.balanceLevelMax, QStringLiteral("balanceLevelMax"));
    check(a.device == b.device, QStringLiteral("device"));
    check(a.resistancesValid == b.resistancesValid && a.resistanceSum == b.resistanceSum
                  && std::signbit(a.resistanceSum) == std::signbit(b.resistanceSum),
          QStringLiteral("resistances"));
    return fields;
}

Zelnor3Data withResistances(Zelnor3Data record)
{
    record.parseResistances(QStringLiteral("!35,36,37,38,0,0,0,0,0,0,0,0,0,0,0,41"));
    return record;
}

// A 16-cell balancer record whose cells carry balancing charges.
Zelnor3Data balancingCharges()
{
    Zelnor3Data record = SampleRecords::realisticCharge(40, 16);
    for (int c = 0; c < 16; ++c) {
        record.cells[c].balanceLevel = 10 * (c % 11);
        record.cells[c].balanceCharge = 360000 * c + 7;
    }
    record.balanceCharge = record.maxBalanceCharge();
    return record;
}

} // namespace

class tst_RecordList : public QObject
{
    Q_OBJECT

private slots:
    void recordsComeBackAsStored_data();
    void recordsComeBackAsStored();
    void replaceKeepsTheNeighbours_data();
    void replaceKeepsTheNeighbours();
    void newestIsCompletedInPlace();
    void pendingRecordIsDecodedInPlace();
    void pendingRecordIsDefaultWhateverItsPlaceHeld_data();
    void pendingRecordIsDefaultWhateverItsPlaceHeld();
};

void tst_RecordList::recordsComeBackAsStored_data()
{
    QTest::addColumn<Zelnor3Data>("record");

    Zelnor3Data clockApart = SampleRecords::realisticCharge(3);
    clockApart.minute = 59; // not the minute of its time
    Zelnor3Data wideCell = SampleRecords::realisticCharge(3);
    wideCell.cells[2].voltage = 40000;
    Zelnor3Data wideMode = SampleRecords::realisticCharge(3);
    wideMode.mode = 300;
    Zelnor3Data negativeZero = SampleRecords::realisticCharge(3);
    negativeZero.cells[5].resistance = -0.0;
    Zelnor3Data slotAfterTheCells = SampleRecords::realisticCharge(3, 4);
    slotAfterTheCells.cells[4].voltage = 12;
    Zelnor3Data lastSlot = SampleRecords::realisticCharge(3, 2);
    lastSlot.cells[15].balanceLevel = 30;
    Zelnor3Data extremes = SampleRecords::realisticCharge(3, 4);
    extremes.cells[0].voltage = -32768;
    extremes.cells[1].voltage = 32767;
    extremes.cells[2].balanceLevel = 127;
    extremes.energy = INT_MAX;
    extremes.current = INT_MIN;

    QTest::newRow("empty record") << Zelnor3Data();
    QTest::newRow("4-cell charge") << SampleRecords::realisticCharge(7, 4);
    QTest::newRow("16-cell charge") << SampleRecords::realisticCharge(7, 16);
    QTest::newRow("balancing charges") << balancingCharges();
    QTest::newRow("older charger") << SampleRecords::charge(30, 3).at(20);
    QTest::newRow("Balvex") << SampleRecords::balancing(30).at(12);
    QTest::newRow("a slot after the cells") << slotAfterTheCells;
    QTest::newRow("the last slot") << lastSlot;
    QTest::newRow("extremes of the narrow fields") << extremes;
    QTest::newRow("cell resistances") << withResistances(SampleRecords::realisticCharge(7, 4));
    QTest::newRow("negative zero resistance") << negativeZero;
    QTest::newRow("clock apart from the time") << clockApart;
    QTest::newRow("cell voltage beyond 16 bits") << wideCell;
    QTest::newRow("mode beyond 8 bits") << wideMode;
}

// Stored between other records, compact and as the newest.
void tst_RecordList::recordsComeBackAsStored()
{
    QFETCH(Zelnor3Data, record);

    const Zelnor3Data before = SampleRecords::realisticCharge(1, 6);
    const Zelnor3Data after = withResistances(SampleRecords::realisticCharge(2, 3));
    RecordList records = { before, record };
    QCOMPARE(differences(records.last(), record), QStringList());
    records.append(after);
    records.append(record);

    QCOMPARE(records.size(), 4);
    QCOMPARE(differences(records[0], before), QStringList());
    QCOMPARE(differences(records[1], record), QStringList());
    QCOMPARE(differences(records[2], after), QStringList());
    QCOMPARE(differences(records[3], record), QStringList());
    int i = 0;
    for (const Zelnor3Data &stored : records)
        QCOMPARE(stored.toFileLine(), records.at(i++).toFileLine());
    QCOMPARE(i, 4);
}

void tst_RecordList::replaceKeepsTheNeighbours_data()
{
    QTest::addColumn<Zelnor3Data>("stored");
    QTest::addColumn<Zelnor3Data>("replacement");

    Zelnor3Data marked = SampleRecords::realisticCharge(5, 4);
    marked.flag4 = 'E';
    marked.voltageDelta = -12;
    QTest::newRow("same slots") << SampleRecords::realisticCharge(5, 4) << marked;
    QTest::newRow("fewer slots") << SampleRecords::realisticCharge(5, 8)
                                 << SampleRecords::realisticCharge(6, 2);
    QTest::newRow("more slots") << SampleRecords::realisticCharge(5, 2)
                                << SampleRecords::realisticCharge(6, 16);
    QTest::newRow("compact to whole") << SampleRecords::realisticCharge(5, 4)
                                      << withResistances(SampleRecords::realisticCharge(5, 4));
    QTest::newRow("whole to compact") << withResistances(SampleRecords::realisticCharge(5, 4))
                                      << SampleRecords::realisticCharge(6, 16);
}

void tst_RecordList::replaceKeepsTheNeighbours()
{
    QFETCH(Zelnor3Data, stored);
    QFETCH(Zelnor3Data, replacement);

    QVector<Zelnor3Data> expected;
    for (int i = 0; i < 5; ++i)
        expected << SampleRecords::realisticCharge(10 + i, 1 + 3 * i);
    expected[2] = stored;
    RecordList records = SampleRecords::recordList(expected);
    expected[2] = replacement;
    records.replace(2, replacement);
    // The newest is replaced as well.
    expected[4] = balancingCharges();
    records.replace(4, expected[4]);

    QCOMPARE(records.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(differences(records[i], expected[i]).isEmpty(),
                 qPrintable(QStringLiteral("record %1: ").arg(i)
                            + differences(records[i], expected[i]).join(QLatin1String(", "))));
}

// The lines after a record may still complete it; what they write stays once
// the next record comes.
void tst_RecordList::newestIsCompletedInPlace()
{
    RecordList records = { SampleRecords::realisticCharge(0), SampleRecords::realisticCharge(1) };
    records.last().parseResistances(QStringLiteral("!1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"));
    records.last().balanceCharge = 17;
    records.append(SampleRecords::realisticCharge(2));

    const Zelnor3Data completed = records[1];
    QVERIFY(completed.resistancesValid);
    QCOMPARE(completed.cells[15].resistance, 1.6);
    QCOMPARE(completed.balanceCharge, 17);
    QCOMPARE(completed.toFileLine(), SampleRecords::realisticCharge(1).toFileLine());

    records.clear();
    QVERIFY(records.isEmpty());
    records.append(SampleRecords::realisticCharge(3));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().toFileLine(), SampleRecords::realisticCharge(3).toFileLine());
}

// A reader decodes each line into the pending record; a line that fails
// leaves neither the list nor the next pending record changed.
void tst_RecordList::pendingRecordIsDecodedInPlace()
{
    const Zelnor3Data first = SampleRecords::realisticCharge(0, 4);
    const Zelnor3Data second = withResistances(SampleRecords::realisticCharge(1, 6));
    const Zelnor3Data third = SampleRecords::realisticCharge(2, 16);
    RecordList records = { first, second };

    Zelnor3Data &rejected = records.pending();
    QCOMPARE(differences(rejected, Zelnor3Data()), QStringList());
    QVERIFY(!rejected.parse(QStringLiteral("#04C05____B2,00010,oops")));
    QCOMPARE(records.size(), 2);
    QCOMPARE(differences(records.last(), second), QStringList());

    Zelnor3Data &decoded = records.pending();
    QCOMPARE(differences(decoded, Zelnor3Data()), QStringList());
    QVERIFY(decoded.parse(third.toFileLine()));
    records.appendPending();
    records.pending() = first; // handed out, never appended

    QCOMPARE(records.size(), 3);
    QCOMPARE(differences(records[0], first), QStringList());
    QCOMPARE(differences(records[1], second), QStringList());
    QCOMPARE(records.last().toFileLine(), third.toFileLine());
    QCOMPARE(records[2].toFileLine(), third.toFileLine());
    QCOMPARE(&records.last(), &decoded);
}

void tst_RecordList::pendingRecordIsDefaultWhateverItsPlaceHeld_data()
{
    QTest::addColumn<Zelnor3Data>("held");
    QTest::newRow("4 cells") << SampleRecords::realisticCharge(5, 4);
    QTest::newRow("16 cells") << SampleRecords::realisticCharge(5, 16);
    QTest::newRow("balancing charges") << balancingCharges();
    QTest::newRow("kept whole") << withResistances(SampleRecords::realisticCharge(5, 4));
    Zelnor3Data lastCellOnly;
    lastCellOnly.cells[15].balanceLevel = 30;
    QTest::newRow("last cell only") << lastCellOnly;
    Zelnor3Data emptyCellResistance;
    emptyCellResistance.cells[15].resistance = -0.0;
    QTest::newRow("empty cell, negative zero resistance") << emptyCellResistance;
}

// The place of the record before the newest is the next pending record's:
// that comes out default, also in the cells the one before filled, and so
// does one handed out again after a line that wrote cells was rejected.
void tst_RecordList::pendingRecordIsDefaultWhateverItsPlaceHeld()
{
    QFETCH(Zelnor3Data, held);
    RecordList records = { SampleRecords::realisticCharge(0, 2), held };
    records.append(SampleRecords::realisticCharge(6, 2)); // held's place is the pending one now
    QCOMPARE(differences(records[1], held), QStringList());

    Zelnor3Data &pending = records.pending();
    QCOMPARE(differences(pending, Zelnor3Data()), QStringList());
    pending = held; // as a line that was then rejected may leave it
    QCOMPARE(differences(records.pending(), Zelnor3Data()), QStringList());
}

QTEST_APPLESS_MAIN(tst_RecordList)
#include "tst_recordlist.moc"
