#include "readoutformat.h"

#include "zelnor3data.h"

#include <QFontMetrics>

namespace {

const QChar degreeSign(0x00B0);

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

ReadoutFormat::ReadoutFormat(QChar placeholderDecimalPoint)
    : m_placeholderDecimalPoint(placeholderDecimalPoint)
{
}

bool ReadoutFormat::hasValues(const Zelnor3Data &record)
{
    return record.cellCount != 0 && record.mode != Zelnor3Data::NoMode;
}

ReadoutFormat::Texts ReadoutFormat::format(const Zelnor3Data &record) const
{
    Texts texts;
    if (!hasValues(record))
        return texts;

    texts.mode = QStringLiteral("%1 %2x%3")
            .arg(Zelnor3Data::modeName(record.mode),
                 QStringLiteral("%1").arg(record.cellCount, 2, 10, QLatin1Char(' ')),
                 Zelnor3Data::cellTypeName(record.cellType));
    texts.voltage = QStringLiteral("%L1 V").arg(record.voltage / 1000.0, 5, 'f', 2);
    texts.current = QStringLiteral("%L1 A").arg(record.current / 1000.0, 5, 'f', 2);
    // Above 99.999 Ah a third decimal would not fit the readout.
    const int energyDecimals = record.energy <= 99999 ? 3 : 2;
    texts.energy = QStringLiteral("%L1 Ah").arg(record.energy / 1000.0, 5, 'f', energyDecimals);
    texts.time = QStringLiteral("%1:%2:%3")
            .arg(twoDigits(record.hour), twoDigits(record.minute), twoDigits(record.second));
    texts.temperature = temperature(record.temperature);
    return texts;
}

ReadoutFormat::Texts ReadoutFormat::widest(const QFontMetrics &metrics) const
{
    Texts widest;
    const auto keepWider = [&metrics](QString *kept, const QString &text) {
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(*kept))
            *kept = text;
    };
    for (const Zelnor3Data &record : widestRecords()) {
        const Texts texts = format(record);
        keepWider(&widest.mode, texts.mode);
        keepWider(&widest.voltage, texts.voltage);
        keepWider(&widest.current, texts.current);
        keepWider(&widest.energy, texts.energy);
        keepWider(&widest.time, texts.time);
        keepWider(&widest.temperature, texts.temperature);
    }
    keepWider(&widest.temperature, temperature(0));
    return widest;
}

// Every mode with every chemistry and a two-digit cell count, and every digit
// in each place of the largest numbers a charger reports, negative ones too:
// which digit is widest depends on the font.
QVector<Zelnor3Data> ReadoutFormat::widestRecords()
{
    QVector<Zelnor3Data> records;
    Zelnor3Data record;
    for (int mode = Zelnor3Data::Charge; mode < Zelnor3Data::NoMode; ++mode) {
        for (int cellType = Zelnor3Data::NiCd; cellType < Zelnor3Data::NoCellType; ++cellType) {
            record.mode = mode;
            record.cellType = cellType;
            for (int cells = 10; cells <= Zelnor3Data::MaxCells; ++cells) {
                record.cellCount = cells;
                records.append(record);
            }
        }
    }
    for (int digit = 0; digit <= 9; ++digit) {
        for (int sign : {1, -1}) {
            record.voltage = digit * 11110;
            record.current = sign * digit * 11110;
            record.energy = sign > 0 ? digit * 11111 : digit * 111110;
            record.temperature = sign > 0 ? digit * 1111 : -digit * 111;
            record.hour = record.minute = record.second = digit * 11;
            records.append(record);
        }
    }
    return records;
}

// A reading of 0 is shown as a placeholder rather than as 0.0 degrees.
QString ReadoutFormat::temperature(int tenthsOfDegree) const
{
    if (tenthsOfDegree == 0)
        return QStringLiteral("--%1- %2C").arg(QString(m_placeholderDecimalPoint), QString(degreeSign));
    return QStringLiteral("%L1 %2C").arg(tenthsOfDegree / 10.0, 4, 'f', 1).arg(degreeSign);
}
