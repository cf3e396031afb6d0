#include "csvexport.h"

#include "graphstore.h"
#include "wholefile.h"

#include <cstdlib>

namespace {

const QLatin1String LineEnd("\r\n");
const int BlockSize = 64 * 1024;

// An integer count of 10^-decimals units as a decimal number: 15830 with three
// decimals is "15.830". Integer arithmetic keeps every digit exact.
QString fixedPoint(qint64 units, int decimals)
{
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const qint64 magnitude = std::llabs(units);
    QString text = QString::number(magnitude / scale);
    if (decimals > 0) {
        text += QLatin1Char('.')
                + QString::number(magnitude % scale).rightJustified(decimals, QLatin1Char('0'));
    }
    return units < 0 ? QLatin1Char('-') + text : text;
}

// QString::number ignores the locale; rounding to zero drops the sign.
QString oneDecimal(double value)
{
    const QString text = QString::number(value, 'f', 1);
    return text == QLatin1String("-0.0") ? QStringLiteral("0.0") : text;
}

QString unlessZero(int value)
{
    return value == 0 ? QString() : QString::number(value);
}

} // namespace

CsvExport::CsvExport(const GraphStore &store)
    : store(store)
{
}

QStringList CsvExport::header() const
{
    QStringList names = {QStringLiteral("time_s"),        QStringLiteral("voltage_V"),
                         QStringLiteral("current_A"),     QStringLiteral("temperature_C"),
                         QStringLiteral("charge_mAh"),    QStringLiteral("resistance_mOhm"),
                         QStringLiteral("slope_mV_min")};
    for (int cell = 1; cell <= store.cellSeriesCount(); ++cell) {
        names << QStringLiteral("cell%1_V").arg(cell)
              << QStringLiteral("cell%1_level_pct").arg(cell)
              << QStringLiteral("cell%1_resistance_mOhm").arg(cell);
    }
    return names;
}

QStringList CsvExport::row(int index) const
{
    const Zelnor3Data &record = store.records().at(index);
    QStringList fields;
    fields << QString::number(record.time) << fixedPoint(record.voltage, 3)
           << fixedPoint(record.current, 3)
           << (record.temperature == 0 ? QString() : fixedPoint(record.temperature, 1))
           << QString::number(record.energy) << unlessZero(record.internalResistance)
           // The slope is drawn once it has settled; before that it means nothing.
           << (index < GraphStore::WarmUpSamples ? QString()
                                                 : oneDecimal(store.deltaVSeries()[index]));
    for (int cell = 0; cell < store.cellSeriesCount(); ++cell) {
        if (cell >= record.cellCount) {
            fields << QString() << QString() << QString();
            continue;
        }
        const CellData &data = record.cells[cell];
        fields << fixedPoint(data.voltage, 3) << QString::number(data.balanceLevel)
               << (data.resistance == 0.0 ? QString() : oneDecimal(data.resistance));
    }
    return fields;
}

Outcome CsvExport::save(const QString &fileName) const
{
    WholeFile file(fileName);
    const Outcome opened = file.open();
    if (!opened)
        return opened;
    // A long run goes out in blocks, never whole in memory.
    QString block;
    appendLine(&block, header());
    for (int index = 0; index < store.sampleCount(); ++index) {
        appendLine(&block, row(index));
        if (block.size() >= BlockSize) {
            file.write(block.toUtf8());
            block.clear();
        }
    }
    file.write(block.toUtf8());
    return file.commit();
}

void CsvExport::appendLine(QString *text, const QStringList &fields)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            *text += QLatin1Char(',');
        *text += quoted(fields[i]);
    }
    *text += LineEnd;
}

QString CsvExport::quoted(const QString &field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"'))
            && !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    QString text = field;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}
