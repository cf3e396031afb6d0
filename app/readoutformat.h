#ifndef READOUTFORMAT_H
#define READOUTFORMAT_H

#include <QChar>
#include <QString>
#include <QVector>

class QFontMetrics;

class Zelnor3Data;

// The texts of the six readouts of the data tool bar for one record. Numbers use
// the decimal separator of the default locale.
class ReadoutFormat
{
public:
    struct Texts
    {
        QString mode;
        QString voltage;
        QString current;
        QString energy;
        QString time;
        QString temperature;
    };

    // The placeholder of a missing temperature reading takes its decimal point
    // from the caller (the main window passes the system locale's).
    explicit ReadoutFormat(QChar placeholderDecimalPoint);

    // A record without cells or without a process has nothing to show.
    static bool hasValues(const Zelnor3Data &record);
    // All texts are empty for a record without values.
    Texts format(const Zelnor3Data &record) const;
    // For each readout the widest text it can show in `metrics`, to size it by.
    Texts widest(const QFontMetrics &metrics) const;

private:
    static QVector<Zelnor3Data> widestRecords();
    QString temperature(int tenthsOfDegree) const;

    QChar m_placeholderDecimalPoint;
};

#endif // READOUTFORMAT_H
