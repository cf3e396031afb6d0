// The time axis of the plots: how elapsed seconds are written, on the axis and
// elsewhere, and the narrowest span a zoom shows.
#include "scaledrawtime.h"
#include "timeaxis.h"

#include <QtTest>

#include <cmath>

class TstTimeAxis : public QObject
{
    Q_OBJECT

private slots:
    void timeToString_data();
    void timeToString();
    void ensureMinimumSpan_data();
    void ensureMinimumSpan();
    void timeScaleLabels_data();
    void timeScaleLabels();
};

void TstTimeAxis::timeToString_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("fraction dropped") << 3725.9 << "01:02:05";
    QTest::newRow("zero") << 0.0 << "00:00:00";
    QTest::newRow("last second of an hour") << 3599.0 << "00:59:59";
    QTest::newRow("just under a minute") << 59.999 << "00:00:59";
    QTest::newRow("hundred hours") << 360000.0 << "100:00:00";
    QTest::newRow("negative") << -1.0 << "        ";
    QTest::newRow("negative fraction") << -0.5 << "        ";
    QTest::newRow("not a number") << std::nan("") << "        ";
    QTest::newRow("beyond an int") << 1e12 << "596523:14:07";
}

void TstTimeAxis::timeToString()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(::timeToString(seconds), text);
}

void TstTimeAxis::ensureMinimumSpan_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("expectedMin");
    QTest::addColumn<double>("expectedMax");
    QTest::newRow("widened around centre") << 100.0 << 110.0 << 90.0 << 120.0;
    QTest::newRow("kept above zero") << 0.0 << 10.0 << 0.0 << 30.0;
    QTest::newRow("centre near zero") << 5.0 << 6.0 << 0.0 << 30.0;
    QTest::newRow("wide enough") << 10.0 << 50.0 << 10.0 << 50.0;
    QTest::newRow("exactly 30") << 10.0 << 40.0 << 10.0 << 40.0;
    QTest::newRow("single point") << 100.0 << 100.0 << 85.0 << 115.0;
}

void TstTimeAxis::ensureMinimumSpan()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, expectedMin);
    QFETCH(double, expectedMax);
    ::ensureMinimumSpan(&min, &max);
    QCOMPARE(min, expectedMin);
    QCOMPARE(max, expectedMax);
}

void TstTimeAxis::timeScaleLabels_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("negative") << -0.1 << " ";
    QTest::newRow("zero") << 0.0 << "00:00:00";
    QTest::newRow("time") << 3725.0 << "01:02:05";
}

void TstTimeAxis::timeScaleLabels()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ScaleDrawTime().label(value).text(), text);
}

QTEST_MAIN(TstTimeAxis)
#include "tst_timeaxis.moc"
