#include "splittingparser.h"

#include <QDebug>
#include <QVector>

#include <algorithm>
#include <limits>

namespace {

using Fields = QVector<QStringRef>;

constexpr int BalvexMaxCells = 12;
constexpr int BalancingCurrentStep = 250;

int number(const QStringRef &text, bool &ok)
{
    return text.toInt(&ok, 10);
}

char latin1At(const QStringRef &field, int k)
{
    return k < field.size() ? field.at(k).toLatin1() : '\0';
}

int balanceLevelFrom(const QStringRef &field)
{
    const char c = latin1At(field, 0);
    return c >= '0' && c <= ':' ? (c - '0') * 10 : 0;
}

bool fitsInt(qint64 value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// A cell voltage the wire's four characters carry; any other is stored as 0.
bool readCellVoltage(Zelnor3Data &d, int cell, const QStringRef &field)
{
    bool ok;
    const int millivolts = number(field, ok);
    ok = ok && millivolts >= -999 && millivolts <= 9999;
    d.cells[cell].voltage = ok ? millivolts : 0;
    return ok;
}

template<typename Decoder>
bool guarded(const char *warning, const QString &line, Decoder decode)
{
    try {
        return decode();
    } catch (...) {
        qWarning().noquote() << QString::fromUtf8(warning) + line;
        return false;
    }
}

int olderMode(char letter, bool positiveCurrent)
{
    switch (letter) {
    case 'C': case 'c': return Zelnor3Data::Charge;
    case 'D': case 'd': return Zelnor3Data::Discharge;
    case 'F': case 'f': return positiveCurrent ? Zelnor3Data::Charge : Zelnor3Data::Discharge;
    default: return Zelnor3Data::NoMode;
    }
}

bool readCellCount(Zelnor3Data &d, const QStringRef &text, int maxCount)
{
    bool ok;
    d.cellCount = number(text, ok);
    return ok && d.cellCount >= 0 && d.cellCount <= maxCount;
}

void updateCellStatistics(Zelnor3Data &d)
{
    if (d.flag5 != 'B' || d.cellCount <= 0) {
        d.cellVoltageMax = d.cellVoltageMin = d.cellVoltageAvg = d.balanceLevelMax = 0;
        return;
    }
    d.cellVoltageMax = d.cellVoltageMin = d.cells[0].voltage;
    d.balanceLevelMax = d.cells[0].balanceLevel;
    qint64 sum = d.cells[0].voltage;
    for (int j = 1; j < d.cellCount; ++j) {
        sum += d.cells[j].voltage;
        d.cellVoltageMax = std::max(d.cellVoltageMax, d.cells[j].voltage);
        d.cellVoltageMin = std::min(d.cellVoltageMin, d.cells[j].voltage);
        d.balanceLevelMax = std::max(d.balanceLevelMax, d.cells[j].balanceLevel);
    }
    d.cellVoltageAvg = int(sum / d.cellCount);
}

bool parseZelnor3(Zelnor3Data &d, const Fields &fields)
{
    d.device = Zelnor3Data::Zelnor3;
    const QStringRef &head = fields.at(0);
    if (head.size() != 12)
        return false;
    if (!readCellCount(d, head.mid(1, 2), Zelnor3Data::MaxCells))
        return false;

    switch (latin1At(head, 3)) {
    case 'C': d.mode = Zelnor3Data::Charge; break;
    case 'D': d.mode = Zelnor3Data::Discharge; break;
    case 'B': d.mode = Zelnor3Data::Balancing; break;
    case 'F': d.mode = Zelnor3Data::Format; break;
    case 'T': d.mode = Zelnor3Data::Test; break;
    default:
        d.mode = Zelnor3Data::NoMode;
        return false;
    }

    bool ok;
    const int chemistry = number(head.mid(4, 2), ok);
    if (!ok)
        return false;
    if (chemistry < Zelnor3Data::NiCd || chemistry > Zelnor3Data::LiHV) {
        d.cellType = Zelnor3Data::NoCellType;
        return false;
    }
    d.cellType = chemistry;

    d.flag1 = latin1At(head, 6);
    d.flag2 = latin1At(head, 7);
    d.flag3 = latin1At(head, 8);
    d.flag4 = latin1At(head, 9);
    d.flag5 = latin1At(head, 10);

    d.ballansingCurrent = 0;
    const int currentSteps = number(head.mid(11, 1), ok);
    if (!ok)
        return false;
    d.ballansingCurrent = currentSteps * BalancingCurrentStep;

    d.setTime(number(fields.at(1), ok));
    if (!ok)
        return false;
    d.voltage = number(fields.at(2), ok);
    if (!ok)
        return false;
    d.current = number(fields.at(3), ok);
    if (!ok)
        return false;
    d.temperature = number(fields.at(4), ok);
    if (!ok)
        return false;

    d.energy = number(fields.at(5), ok);
    if (!ok)
        return false;
    if (d.flag2 == '1') {
        const qint64 scaled = qint64(d.energy) * 10;
        if (!fitsInt(scaled)) {
            d.energy = 0;
            return false;
        }
        d.energy = int(scaled);
    }

    d.internalResistance = number(fields.at(6), ok);
    if (!ok)
        return false;

    for (int i = 0; i <= d.cellCount && i < Zelnor3Data::MaxCells; ++i) {
        if (!readCellVoltage(d, i, fields.at(7 + 2 * i)))
            return false;
        d.cells[i].balanceLevel = balanceLevelFrom(fields.at(8 + 2 * i));
    }

    updateCellStatistics(d);
    return true;
}

bool readOlderChemistry(Zelnor3Data &d, const QStringRef &text)
{
    bool ok;
    const int code = number(text, ok);
    if (!ok)
        return false;
    if (code < Zelnor3Data::NiCd + 1 || code > Zelnor3Data::LiHV + 1) {
        d.cellType = Zelnor3Data::NoCellType;
        return false;
    }
    d.cellType = code - 1;
    return true;
}

bool readOlderValues(Zelnor3Data &d, const QStringRef &head, const QStringRef &voltageText,
                     const QStringRef &currentText, const QStringRef &temperatureText,
                     const QStringRef &energyText)
{
    if (!readCellCount(d, head.mid(2, 2), Zelnor3Data::MaxCells))
        return false;
    if (!readOlderChemistry(d, head.mid(4, 2)))
        return false;

    bool ok;
    d.setTime(number(head.mid(7, 5), ok));
    if (!ok)
        return false;
    d.voltage = number(voltageText, ok);
    if (!ok)
        return false;
    d.current = number(currentText, ok);
    if (!ok)
        return false;
    d.temperature = number(temperatureText, ok);
    if (!ok)
        return false;
    d.energy = number(energyText, ok);
    return ok;
}

bool parseZelnor2Plus(Zelnor3Data &d, const Fields &fields)
{
    d.device = Zelnor3Data::Zelnor2Plus;
    const QStringRef &head = fields.at(0);
    if (head.size() != 12)
        return false;
    const QStringRef &electrical = fields.at(1);
    d.mode = olderMode(latin1At(head, 1), latin1At(electrical, 5) == '+');
    if (d.mode == Zelnor3Data::NoMode)
        return false;
    return readOlderValues(d, head, electrical.mid(0, 5), electrical.mid(6, 5), fields.at(2),
                           fields.at(3));
}

bool parseZelnor2(Zelnor3Data &d, const Fields &fields)
{
    d.device = Zelnor3Data::Zelnor2;
    const QStringRef &head = fields.at(0);
    if (head.size() != 12)
        return false;
    const QStringRef &signedCurrent = fields.at(2);
    d.mode = olderMode(latin1At(head, 1), latin1At(signedCurrent, 0) == '+');
    if (d.mode == Zelnor3Data::NoMode)
        return false;
    return readOlderValues(d, head, fields.at(1), signedCurrent.mid(1, 4), fields.at(3),
                           fields.at(4));
}

bool parseBalvex(Zelnor3Data &d, const Fields &fields)
{
    d.flag5 = 'B';
    d.device = Zelnor3Data::Balvex;
    const QStringRef &head = fields.at(0);
    if (head.size() != 11)
        return false;
    d.mode = Zelnor3Data::Balancing;
    if (!readCellCount(d, head.mid(2, 2), BalvexMaxCells))
        return false;

    bool ok;
    const int chemistry = number(head.mid(4, 2), ok);
    if (!ok)
        return false;
    switch (chemistry) {
    case 5: d.cellType = Zelnor3Data::LiIo; break;
    case 6: d.cellType = Zelnor3Data::LiPo; break;
    case 7: d.cellType = Zelnor3Data::LiFe; break;
    case 8: d.cellType = Zelnor3Data::LiHV; break;
    default:
        d.cellType = Zelnor3Data::NoCellType;
        return false;
    }

    switch (latin1At(head, 6)) {
    case 'B': d.ballansingCurrent = 250; break;
    case 'C': d.ballansingCurrent = 500; break;
    case 'D': d.ballansingCurrent = 750; break;
    default: d.ballansingCurrent = 0; break;
    }

    const int firstVoltage = number(head.mid(7, 4), ok);
    if (!ok)
        return false;
    d.cells[0].voltage = firstVoltage;
    d.cells[0].balanceLevel = balanceLevelFrom(fields.at(1));
    d.voltage = firstVoltage;

    for (int i = 1; i <= d.cellCount && i < BalvexMaxCells; ++i) {
        if (!readCellVoltage(d, i, fields.at(2 * i)))
            return false;
        d.voltage += d.cells[i].voltage;
        d.cells[i].balanceLevel = balanceLevelFrom(fields.at(2 * i + 1));
    }

    updateCellStatistics(d);
    return true;
}

} // namespace

bool SplittingParser::parse(Zelnor3Data &record, const QString &line)
{
    if (!line.startsWith(QLatin1Char('#')))
        return false;

    const Fields fields = line.splitRef(QLatin1Char(','), Qt::KeepEmptyParts);
    switch (fields.size()) {
    case 39:
        return guarded("Błąd parsowania Zelnor3: ", line, [&] { return parseZelnor3(record, fields); });
    case 4:
        return guarded("Błąd parsowania zelnor2P: ", line, [&] { return parseZelnor2Plus(record, fields); });
    case 5:
        return guarded("Błąd parsowania zelnor2: ", line, [&] { return parseZelnor2(record, fields); });
    case 24:
        return guarded("Błąd parsowania Balvex: ", line, [&] { return parseBalvex(record, fields); });
    default:
        return false;
    }
}

bool SplittingParser::parseResistances(Zelnor3Data &record, const QString &line)
{
    if (!line.startsWith(QLatin1Char('!')))
        return false;
    const QString trimmed = line.trimmed();
    const Fields values = trimmed.midRef(1).split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (values.size() != Zelnor3Data::MaxCells)
        return false;

    record.resistanceSum = 0.0;
    for (int i = 0; i < Zelnor3Data::MaxCells; ++i) {
        bool ok;
        const int tenths = number(values.at(i), ok);
        if (!ok)
            continue;
        record.cells[i].resistance = tenths / 10.0;
        record.resistanceSum += record.cells[i].resistance;
    }
    record.resistancesValid = true;
    return true;
}
