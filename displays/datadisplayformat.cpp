#include "datadisplayformat.h"

#include "timeaxis.h"
#include "zelnor3data.h"

#include <algorithm>

DataDisplayFormat::DataDisplayFormat(const QLocale &numberLocale)
    : locale(numberLocale)
{
    // A group separator would push the figures out of their fields.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
}

QString DataDisplayFormat::fixed(double value, int width, int decimals) const
{
    return QStringLiteral("%1").arg(locale.toString(value, 'f', decimals), width);
}

QString DataDisplayFormat::missingFigure() const
{
    return QStringLiteral("--") + locale.decimalPoint() + QLatin1Char('-');
}

QString DataDisplayFormat::time(int seconds) const
{
    return timeToString(std::max(seconds, 0));
}

QString DataDisplayFormat::temperature(int tenthsOfDegree) const
{
    if (tenthsOfDegree == 0)
        return missingFigure();
    return fixed(tenthsOfDegree / 10.0, 4, 1);
}

QString DataDisplayFormat::packVoltage(int millivolts) const
{
    return fixed(millivolts / 1000.0, 5, 2);
}

QString DataDisplayFormat::meanCellVoltage(int packMillivolts, int cellCount) const
{
    if (cellCount <= 0)
        return QString();
    return fixed(double(packMillivolts) / cellCount / 1000.0, 5, 3);
}

QString DataDisplayFormat::current(int milliamps) const
{
    return fixed(milliamps / 1000.0, 5, 2);
}

QString DataDisplayFormat::energy(int milliampHours) const
{
    const double ampHours = milliampHours / 1000.0;
    if (ampHours < 10)
        return fixed(ampHours, 7, 3);
    if (ampHours < 100)
        return fixed(ampHours, 6, 2);
    return fixed(ampHours, 5, 1);
}

QString DataDisplayFormat::resistance(int milliohms) const
{
    if (milliohms == 0)
        return QLatin1Char('-') + locale.decimalPoint() + QStringLiteral("---");
    return fixed(milliohms / 1000.0, 5, 3);
}

QString DataDisplayFormat::slope(int millivoltsPerMinute, int seconds) const
{
    if (seconds < 90)
        return QString();
    return QString::number(millivoltsPerMinute);
}

QString DataDisplayFormat::pack(int cellCount, int cellType) const
{
    return QString::number(cellCount) + QStringLiteral(" x ") + Zelnor3Data::cellTypeName(cellType);
}

QString DataDisplayFormat::cellValue(double value) const
{
    return fixed(value, 5, 3);
}

QString DataDisplayFormat::cellResistance(double milliohms) const
{
    if (milliohms > 0)
        return fixed(milliohms, 5, 1);
    return QStringLiteral("--.-");
}
