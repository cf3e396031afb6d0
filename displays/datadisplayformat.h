#ifndef DATADISPLAYFORMAT_H
#define DATADISPLAYFORMAT_H

#include <QLocale>
#include <QString>

// The texts of the data display's figures: numbers in fixed notation with the
// locale's decimal separator, padded with blanks to the width of their field,
// and the dash placeholders of missing readings.
class DataDisplayFormat
{
public:
    explicit DataDisplayFormat(const QLocale &numberLocale = QLocale::system());

    // "hh:mm:ss"; a negative time counts as 0.
    QString time(int seconds) const;
    QString temperature(int tenthsOfDegree) const;
    // Volts of the pack.
    QString packVoltage(int millivolts) const;
    // The mean cell voltage of the pack; empty when the cell count is unknown.
    QString meanCellVoltage(int packMillivolts, int cellCount) const;
    QString current(int milliamps) const;
    // Ampere-hours with as many decimals as the field leaves room for.
    QString energy(int milliampHours) const;
    // Ohms of the pack's internal resistance.
    QString resistance(int milliohms) const;
    // The voltage slope is shown once 90 s of the run have given it a base.
    QString slope(int millivoltsPerMinute, int seconds) const;
    // "4 x LiPo"
    QString pack(int cellCount, int cellType) const;
    // One cell's volts or ampere-hours.
    QString cellValue(double value) const;
    // One cell's internal resistance; a cell without a reading gets dashes.
    QString cellResistance(double milliohms) const;

    // The value in fixed notation with the decimals given, right-aligned in a
    // field of the width given.
    QString fixed(double value, int width, int decimals) const;
    // "--.-" with the locale's decimal point, for a figure without a value.
    QString missingFigure() const;

private:
    QLocale locale;
};

#endif // DATADISPLAYFORMAT_H
