// The safety check on its own: which record sequences raise which alarms.
#include "alarmcheck.h"
#include "zelnor3data.h"

#include <QtTest>

#include <climits>

namespace {

// One record as the check sees it: the cell spread in mV (NoCells for a
// record without balancer data) and the temperature in tenths of a degree
// (0 for no reading).
struct Reading
{
    int spread;
    int temperature;
};

constexpr int NoCells = -1;

using Readings = QVector<Reading>;

Readings times(int count, Reading reading)
{
    return Readings(count, reading);
}

Zelnor3Data record(const Reading &reading)
{
    Zelnor3Data data;
    data.cellCount = 4;
    data.temperature = reading.temperature;
    // A record without balancer data may still carry stale statistics.
    data.cellVoltageMin = 3900;
    data.cellVoltageMax = 3900 + (reading.spread == NoCells ? 900 : reading.spread);
    if (reading.spread != NoCells)
        data.flag5 = 'B';
    return data;
}

} // namespace

Q_DECLARE_METATYPE(Readings)
Q_DECLARE_METATYPE(AlarmLimits)

class tst_AlarmCheck : public QObject
{
    Q_OBJECT

private slots:
    void raisesAlarms_data();
    void raisesAlarms();
    void spreadOfCellsAtTheEndsOfTheirRange();
};

void tst_AlarmCheck::raisesAlarms_data()
{
    QTest::addColumn<Readings>("readings");
    QTest::addColumn<AlarmLimits>("limits");
    // "kind value at index" for every alarm raised, in order.
    QTest::addColumn<QStringList>("alarms");

    const AlarmLimits defaults;
    const Reading wide{150, 250};
    const Reading narrow{40, 250};
    const Reading noCells{NoCells, 250};

    QTest::newRow("spread below the limit") << times(10, {99, 250}) << defaults << QStringList();
    QTest::newRow("spread at the limit") << times(10, {100, 250}) << defaults << QStringList();
    QTest::newRow("spread just above the limit")
        << times(3, {101, 250}) << defaults << QStringList{"spread 101 at 2"};
    QTest::newRow("two in a row, twice")
        << times(2, wide) + times(1, narrow) + times(2, wide) << defaults << QStringList();
    QTest::newRow("one noisy line, then three in a row")
        << times(1, wide) + times(1, narrow) + times(3, wide) << defaults
        << QStringList{"spread 150 at 4"};
    QTest::newRow("raised once while it holds")
        << times(100, wide) << defaults << QStringList{"spread 150 at 2"};
    QTest::newRow("raised again after 30 clear records")
        << times(3, wide) + times(30, narrow) + times(3, wide) << defaults
        << QStringList{"spread 150 at 2", "spread 150 at 35"};
    QTest::newRow("29 clear records do not re-arm")
        << times(3, wide) + times(29, narrow) + times(3, wide) << defaults
        << QStringList{"spread 150 at 2"};
    QTest::newRow("a line that holds breaks the clear run")
        << times(3, wide) + times(20, narrow) + times(1, wide) + times(20, narrow)
               + times(3, wide)
        << defaults << QStringList{"spread 150 at 2"};
    QTest::newRow("records without cells are not checked")
        << times(10, noCells) << defaults << QStringList();
    QTest::newRow("records without cells do not break a run")
        << times(2, wide) + times(1, noCells) + times(1, wide) << defaults
        << QStringList{"spread 150 at 3"};
    QTest::newRow("records without cells do not clear")
        << times(3, wide) + times(30, noCells) + times(3, wide) << defaults
        << QStringList{"spread 150 at 2"};
    QTest::newRow("spread limit 0 is off")
        << times(10, {2000, 250}) << AlarmLimits{0, 55} << QStringList();
    QTest::newRow("spread limit of the user")
        << times(3, {60, 250}) << AlarmLimits{50, 55} << QStringList{"spread 60 at 2"};

    QTest::newRow("temperature below the limit") << times(10, {40, 549}) << defaults
                                                 << QStringList();
    QTest::newRow("temperature at the limit") << times(10, {40, 550}) << defaults << QStringList();
    QTest::newRow("temperature just above the limit")
        << times(3, {40, 551}) << defaults << QStringList{"temperature 551 at 2"};
    QTest::newRow("temperature, two in a row")
        << times(2, {40, 600}) + times(1, narrow) + times(2, {40, 600}) << defaults
        << QStringList();
    QTest::newRow("temperature raised again after 30 clear records")
        << times(3, {40, 600}) + times(30, narrow) + times(4, {40, 610}) << defaults
        << QStringList{"temperature 600 at 2", "temperature 610 at 35"};
    QTest::newRow("no temperature reading is skipped")
        << times(2, {40, 600}) + times(5, {40, 0}) + times(1, {40, 600}) << defaults
        << QStringList{"temperature 600 at 7"};
    QTest::newRow("temperature without cells")
        << times(3, {NoCells, 600}) << defaults << QStringList{"temperature 600 at 2"};
    QTest::newRow("temperature limit 0 is off")
        << times(10, {40, 900}) << AlarmLimits{100, 0} << QStringList();
    // Limits whose tenths of a degree lie past the int range.
    QTest::newRow("temperature limit of 214748365")
        << times(10, {40, 220}) << AlarmLimits{100, 214748365} << QStringList();
    QTest::newRow("largest temperature limit")
        << times(10, {40, INT_MAX}) << AlarmLimits{100, INT_MAX} << QStringList();

    QTest::newRow("both at once, spread first")
        << times(3, {300, 700}) << defaults
        << QStringList{"spread 300 at 2", "temperature 700 at 2"};
    QTest::newRow("each on its own count")
        << times(2, wide) + times(3, {40, 600}) << defaults
        << QStringList{"temperature 600 at 4"};
}

void tst_AlarmCheck::raisesAlarms()
{
    QFETCH(Readings, readings);
    QFETCH(AlarmLimits, limits);
    QFETCH(QStringList, alarms);

    AlarmCheck check;
    QStringList raised;
    for (int index = 0; index < readings.size(); ++index) {
        for (const AlarmCheck::Alarm &alarm : check.check(record(readings.at(index)), limits)) {
            const int limit = alarm.kind == AlarmCheck::CellSpread ? limits.cellSpread
                                                                   : limits.temperature;
            QCOMPARE(alarm.limit, limit);
            raised << QStringLiteral("%1 %2 at %3")
                          .arg(alarm.kind == AlarmCheck::CellSpread ? "spread" : "temperature")
                          .arg(alarm.value)
                          .arg(index);
        }
    }
    QCOMPARE(raised, alarms);
}

void tst_AlarmCheck::spreadOfCellsAtTheEndsOfTheirRange()
{
    Zelnor3Data data;
    data.flag5 = 'B';
    data.cellCount = 2;
    data.cellVoltageMin = INT_MIN;
    data.cellVoltageMax = INT_MAX;

    AlarmCheck check;
    QVector<AlarmCheck::Alarm> alarms;
    for (int i = 0; i < AlarmCheck::HoldRecords; ++i)
        alarms = check.check(data, AlarmLimits());
    QCOMPARE(alarms.size(), 1);
    QCOMPARE(alarms.first().kind, AlarmCheck::CellSpread);
    QCOMPARE(alarms.first().value, qint64(UINT_MAX));
}

QTEST_MAIN(tst_AlarmCheck)
#include "tst_alarmcheck.moc"
