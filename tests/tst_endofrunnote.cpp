// The line of the end-of-process message that names the run that ended and
// sums it up.
#include "endofrunnote.h"
#include "runsummary.h"
#include "samplerecords.h"

#include <QtTest>

Q_DECLARE_METATYPE(Zelnor3Data)

using SampleRecords::reading;

class TstEndOfRunNote : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void text_data();
    void text();
    void durationText_data();
    void durationText();
    void numbersInTheUsersNotation();
};

// Numbers as written, unless a test chooses a language.
void TstEndOfRunNote::init()
{
    QLocale::setDefault(QLocale::c());
}

void TstEndOfRunNote::text_data()
{
    QTest::addColumn<int>("windowNumber");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QVector<Zelnor3Data>>("records");
    QTest::addColumn<QString>("text");

    QTest::newRow("charge without balancer data")
        << 2 << "/dev/ttyUSB0"
        << QVector<Zelnor3Data> {reading(0, 0, 200), reading(4000, 2150, 315),
                                 reading(5025, 2480, 301)}
        << "Window 2, port /dev/ttyUSB0: 1:23:45, 2480 mAh moved, highest temperature "
           "31.5 °C.";
    QTest::newRow("balancer data gives the spread")
        << 7 << "COM3"
        << QVector<Zelnor3Data> {reading(60, 100, 230, {3700, 3710, 3705}),
                                 reading(120, 160, 240, {3800, 3875, 3790}),
                                 reading(180, 220, 235, {4190, 4200, 4195})}
        << "Window 7, port COM3: 0:02:00, 120 mAh moved, highest temperature 24.0 °C, "
           "largest cell spread 85 mV.";
    QTest::newRow("below freezing")
        << 1 << "/dev/ttyACM1" << QVector<Zelnor3Data> {reading(10, 5, -52), reading(19, 6, -48)}
        << "Window 1, port /dev/ttyACM1: 0:00:09, 1 mAh moved, highest temperature -4.8 °C.";
}

void TstEndOfRunNote::text()
{
    QFETCH(int, windowNumber);
    QFETCH(QString, port);
    QFETCH(QVector<Zelnor3Data>, records);

    const RunSummary summary(SampleRecords::recordList(records));

    QTEST(EndOfRunNote::text(windowNumber, port, summary), "text");
}

void TstEndOfRunNote::durationText_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("nothing") << 0 << "0:00:00";
    QTest::newRow("under a minute") << 59 << "0:00:59";
    QTest::newRow("an hour, a minute, a second") << 3661 << "1:01:01";
    QTest::newRow("over a day") << 100000 << "27:46:40";
}

void TstEndOfRunNote::durationText()
{
    QFETCH(int, seconds);
    QTEST(EndOfRunNote::durationText(seconds), "text");
}

void TstEndOfRunNote::numbersInTheUsersNotation()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const RunSummary summary(
        SampleRecords::recordList({reading(0, 0, 200), reading(7200, 4800, 427)}));

    QCOMPARE(EndOfRunNote::text(3, QStringLiteral("/dev/ttyUSB1"), summary),
             QStringLiteral("Window 3, port /dev/ttyUSB1: 2:00:00, 4.800 mAh moved, highest "
                            "temperature 42,7 °C."));
}

QTEST_APPLESS_MAIN(TstEndOfRunNote)
#include "tst_endofrunnote.moc"
