#ifndef AXISUNIT_H
#define AXISUNIT_H

#include <QCoreApplication>
#include <QString>

// The units the value axes name at their top, translated once for every plot.
class AxisUnit
{
    Q_DECLARE_TR_FUNCTIONS(AxisUnit)

public:
    static QString volts() { return tr("V"); }
    static QString amperes() { return tr("A"); }
    static QString degreesCelsius() { return tr("°C"); }
    static QString milliohms() { return tr("mΩ"); }
    static QString millivoltsPerMinute() { return tr("mV/min"); }
    static QString milliampereHours() { return tr("mAh"); }
};

#endif // AXISUNIT_H
