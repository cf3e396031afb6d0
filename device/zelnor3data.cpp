#include "zelnor3data.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringView>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <type_traits>

namespace {

constexpr int BalvexMaxCells = 12;
constexpr int BalancingCurrentStep = 250; // mA per step of the balancing digit
constexpr int BalanceChargePerMah = 360000;
// A cell's voltage takes four characters on the wire, a minus sign counting as
// one; no device sends any other number there.
constexpr int LowestCellVoltage = -999; // mV
constexpr int HighestCellVoltage = 9999; // mV

bool fitsInt(qint64 value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// A line's characters, read alike whether they are QChars or ASCII bytes.
unsigned codeOf(QChar c)
{
    return c.unicode();
}

unsigned codeOf(char c)
{
    return uchar(c);
}

// The character as Latin-1; 0 for one beyond Latin-1.
char latin1Of(QChar c)
{
    return c.toLatin1();
}

char latin1Of(char c)
{
    return c;
}

QString toQString(QStringView text)
{
    return text.toString();
}

QString toQString(QLatin1String text)
{
    return QString(text);
}

QString textOf(const QChar *begin, int size)
{
    return QString(begin, size);
}

QString textOf(const char *begin, int size)
{
    return QString::fromLatin1(begin, size);
}

// Runs one dialect decoder; anything thrown while decoding rejects the line.
template<typename View, typename Decoder>
bool guarded(const char *warning, View line, Decoder decode)
{
    try {
        return decode();
    } catch (...) {
        qWarning().noquote() << QString::fromUtf8(warning) + toQString(line);
        return false;
    }
}

// A mode without a letter (None) never comes from a decoded line; '_' marks it.
QChar modeLetter(int mode)
{
    static const char letters[] = "CDBFT";
    return mode >= 0 && mode < 5 ? QLatin1Char(letters[mode]) : QLatin1Char('_');
}

QChar balancingCurrentDigit(int current)
{
    switch (current) {
    case 250: return QLatin1Char('1');
    case 500: return QLatin1Char('2');
    case 750: return QLatin1Char('3');
    case 1000: return QLatin1Char('4');
    default: return QLatin1Char('0');
    }
}

QString zeroPadded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Mode letter of the two older dialects, either case; 'F' charges or discharges
// by the sign of the current.
int olderMode(char letter, bool positiveCurrent)
{
    switch (letter) {
    case 'C': case 'c': return Zelnor3Data::Charge;
    case 'D': case 'd': return Zelnor3Data::Discharge;
    case 'F': case 'f': return positiveCurrent ? Zelnor3Data::Charge : Zelnor3Data::Discharge;
    default: return Zelnor3Data::NoMode;
    }
}

struct Chemistry
{
    const char *name;
    int voltageLow;  // mV per cell, lower end of the voltage axis
    int voltageHigh; // mV per cell, upper end
};

// Indexed by CellType code 0..11.
constexpr Chemistry chemistries[] = {
    {"NiCd", 850, 1850}, {"NiMh", 1000, 1850}, {"Pb", 1800, 2550}, {"RAM", 1000, 1850},
    {"LiIo", 3000, 4300}, {"LiPo", 3300, 4350}, {"LiTa", 2400, 3600}, {"LiFe", 2800, 3800},
    {"LiS", 1700, 2850}, {"NiZn", 1100, 1980}, {"LiXX", 2800, 4750}, {"LiHV", 3300, 4550},
};

const Chemistry *chemistry(int cellType)
{
    return cellType >= Zelnor3Data::NiCd && cellType <= Zelnor3Data::LiHV ? &chemistries[cellType]
                                                                          : nullptr;
}

// Reads an optional sign and one to nine digits, as many as stand there, from
// text[*at] on, not beyond text[size - 1], and leaves *at behind them; false
// when there is no digit. Nine digits never overflow an int. Inlined, as it
// reads almost every field of every line.
template<typename Char>
Q_ALWAYS_INLINE bool readShortNumber(const Char *text, int size, int *at, int *value)
{
    int i = *at;
    const bool negative = i < size && codeOf(text[i]) == '-';
    if (negative || (i < size && codeOf(text[i]) == '+'))
        ++i;
    const int firstDigit = i;
    int number = 0;
    for (; i < size && i - firstDigit < 9; ++i) {
        const unsigned digit = codeOf(text[i]) - unsigned('0');
        if (digit > 9)
            break;
        number = number * 10 + int(digit);
    }
    if (i == firstDigit)
        return false;
    *at = i;
    *value = negative ? -number : number;
    return true;
}

struct Clock
{
    int hour;
    int minute;
    int second;
};

Clock clockOf(int seconds)
{
    return { seconds / 3600, (seconds % 3600) / 60, (seconds % 3600) % 60 };
}

// Balancing level in percent of a level character: '0'..'9' are 0..90, ':' is
// 100, anything else 0.
int balanceLevelOf(char c)
{
    return c >= '0' && c <= ':' ? (c - '0') * 10 : 0;
}

} // namespace

// A stretch of a telemetry line, read in place.
template<typename Char>
class Zelnor3Data::Text
{
public:
    Text(const Char *begin, int size)
        : m_begin(begin)
        , m_size(size)
    {
    }

    int size() const { return m_size; }

    // Character k as Latin-1; a missing character or one beyond Latin-1 is 0.
    char at(int k) const { return k < size() ? latin1Of(m_begin[k]) : '\0'; }

    // n characters from pos, fewer where the text ends.
    Text mid(int pos, int n) const
    {
        const int from = std::min(pos, size());
        return Text(m_begin + from, std::min(n, size() - from));
    }

    // A decimal number exactly as QString::toInt(ok, 10) reads it: white space
    // around it, an optional sign, no overflow; 0 when ok is false. The devices
    // send a sign and a few digits, which are read here; anything else is left
    // to Qt.
    int toInt(bool &ok) const
    {
        int end = 0;
        int value;
        if (readShortNumber(m_begin, size(), &end, &value) && end == size()) {
            ok = true;
            return value;
        }
        return textOf(m_begin, m_size).toInt(&ok, 10);
    }

    // Balancing level in percent from the field's first character.
    int balanceLevel() const { return balanceLevelOf(at(0)); }

private:
    const Char *m_begin;
    int m_size;
};

namespace {

// The commas of a line, found eight characters at a time where the line is
// held as bytes. commaBytes() marks every byte of a word that is a comma with
// its high bit, and no other byte: adding 0x7F to the low seven bits carries
// into the high bit of every byte but a zero one, and no further.
constexpr quint64 EveryByte = 0x0101010101010101ULL;
constexpr quint64 LowBits = 0x7F7F7F7F7F7F7F7FULL;

Q_ALWAYS_INLINE quint64 commaBytes(quint64 word)
{
    const quint64 x = word ^ (EveryByte * ',');
    return ~(((x & LowBits) + LowBits) | x | LowBits);
}

// Writes where the first `most` commas of text[0 .. size - 1] stand to
// commas[] and returns how many there are, `most` for any more.
int findCommas(const char *text, int size, int most, int *commas)
{
    int found = 0;
    int at = 0;
    for (; at + 8 <= size; at += 8) {
        for (quint64 marks = commaBytes(qFromLittleEndian<quint64>(text + at)); marks != 0;
             marks &= marks - 1) {
            commas[found++] = at + int(qCountTrailingZeroBits(marks) / 8);
            if (found == most)
                return found;
        }
    }
    for (; at < size; ++at) {
        if (text[at] == ',') {
            commas[found++] = at;
            if (found == most)
                return found;
        }
    }
    return found;
}

int findCommas(const QChar *text, int size, int most, int *commas)
{
    int found = 0;
    for (int at = 0; at < size; ++at) {
        if (text[at] == QLatin1Char(',')) {
            commas[found++] = at;
            if (found == most)
                return found;
        }
    }
    return found;
}

// A field of one to nine plain digits, as the devices send nearly all of them.
template<typename Char>
Q_ALWAYS_INLINE bool readPlainDigits(const Char *text, int size, int *value)
{
    if (size < 1 || size > 9)
        return false;
    int number = 0;
    for (int i = 0; i < size; ++i) {
        const unsigned digit = codeOf(text[i]) - unsigned('0');
        if (digit > 9)
            return false;
        number = number * 10 + int(digit);
    }
    *value = number;
    return true;
}

} // namespace

// The fields of a line between its commas, which are all found at once. A
// line of more fields than any dialect has is told by its count.
template<typename Char>
class Zelnor3Data::Fields
{
public:
    static constexpr int MostFields = 39;

    Fields(const Char *line, int size)
        : m_text(line)
    {
        const int commas = findCommas(line, size, MostFields, m_ends);
        m_count = commas + 1;
        if (commas < MostFields)
            m_ends[commas] = size;
    }

    // Fields of the line; MostFields + 1 for any more.
    int count() const { return m_count; }

    // Field i, 0 <= i < count() <= MostFields.
    Text<Char> operator[](int i) const { return Text<Char>(m_text + begin(i), size(i)); }

    // Field i as Text::toInt reads it.
    Q_ALWAYS_INLINE int toInt(int i, bool &ok) const
    {
        int value;
        if (readPlainDigits(m_text + begin(i), size(i), &value)) {
            ok = true;
            return value;
        }
        return (*this)[i].toInt(ok);
    }

    // The balancing level of field i, as Text::balanceLevel reads it.
    Q_ALWAYS_INLINE int balanceLevel(int i) const
    {
        return size(i) > 0 ? balanceLevelOf(latin1Of(m_text[begin(i)])) : 0;
    }

private:
    int begin(int i) const { return i == 0 ? 0 : m_ends[i - 1] + 1; }
    int size(int i) const { return m_ends[i] - begin(i); }

    const Char *m_text;
    int m_count;
    int m_ends[MostFields];
};

void Zelnor3Data::setTime(int seconds)
{
    time = seconds;
    const Clock clock = clockOf(seconds);
    hour = clock.hour;
    minute = clock.minute;
    second = clock.second;
}

bool Zelnor3Data::clockFollowsTime() const
{
    const Clock clock = clockOf(time);
    return hour == clock.hour && minute == clock.minute && second == clock.second;
}

int Zelnor3Data::maxBalanceCharge() const
{
    const int counted = std::min(cellCount, MaxCells);
    int largest = 0;
    for (int i = 0; i < counted; ++i)
        largest = std::max(largest, cells[i].balanceCharge);
    return largest / BalanceChargePerMah;
}

bool Zelnor3Data::parse(const QString &line)
{
    return parse(QStringView(line));
}

template<typename View>
bool Zelnor3Data::parseLine(View line)
{
    if (!line.startsWith(QLatin1Char('#')))
        return false;

    using Char = std::remove_const_t<std::remove_pointer_t<decltype(line.data())>>;
    Fields<Char> fields(line.data(), int(line.size()));
    switch (fields.count()) {
    case 39:
        return guarded("Błąd parsowania Zelnor3: ", line, [&] { return parseZelnor3(fields); });
    case 4:
        return guarded("Błąd parsowania zelnor2P: ", line, [&] { return parseZelnor2Plus(fields); });
    case 5:
        return guarded("Błąd parsowania zelnor2: ", line, [&] { return parseZelnor2(fields); });
    case 24:
        return guarded("Błąd parsowania Balvex: ", line, [&] { return parseBalvex(fields); });
    default:
        return false;
    }
}

bool Zelnor3Data::parse(QStringView line)
{
    return parseLine(line);
}

bool Zelnor3Data::parse(QLatin1String line)
{
    return parseLine(line);
}

// Stores the count even when it is no number, then accepts it only if the record's
// cell slots (or the dialect's line) can hold it.
template<typename Char>
bool Zelnor3Data::readCellCount(const Text<Char> &text, int maxCount)
{
    bool ok;
    cellCount = text.toInt(ok);
    return ok && cellCount >= 0 && cellCount <= maxCount;
}

// A number outside the wire's range is stored as 0, like a field that is no
// number, so that no impossible voltage stays in the record. Inlined, as
// it reads most fields of a line.
template<typename Char>
Q_ALWAYS_INLINE bool Zelnor3Data::readCellVoltage(int cell, Fields<Char> &fields, int field)
{
    bool ok;
    const int millivolts = fields.toInt(field, ok);
    ok = ok && millivolts >= LowestCellVoltage && millivolts <= HighestCellVoltage;
    cells[cell].voltage = ok ? millivolts : 0;
    return ok;
}

template<typename Char>
bool Zelnor3Data::parseZelnor3(Fields<Char> &fields)
{
    device = Zelnor3;
    const Text<Char> head = fields[0];
    if (head.size() != 12)
        return false;
    if (!readCellCount(head.mid(1, 2), MaxCells))
        return false;

    switch (head.at(3)) {
    case 'C': mode = Charge; break;
    case 'D': mode = Discharge; break;
    case 'B': mode = Balancing; break;
    case 'F': mode = Format; break;
    case 'T': mode = Test; break;
    default:
        mode = NoMode;
        return false;
    }

    bool ok;
    const int chemistry = head.mid(4, 2).toInt(ok);
    if (!ok)
        return false;
    if (chemistry < NiCd || chemistry > LiHV) {
        cellType = NoCellType;
        return false;
    }
    cellType = chemistry;

    flag1 = head.at(6);
    flag2 = head.at(7);
    flag3 = head.at(8);
    flag4 = head.at(9);
    flag5 = head.at(10);

    ballansingCurrent = 0;
    const int currentSteps = head.mid(11, 1).toInt(ok);
    if (!ok)
        return false;
    ballansingCurrent = currentSteps * BalancingCurrentStep;

    setTime(fields.toInt(1, ok));
    if (!ok)
        return false;
    voltage = fields.toInt(2, ok);
    if (!ok)
        return false;
    current = fields.toInt(3, ok);
    if (!ok)
        return false;
    temperature = fields.toInt(4, ok);
    if (!ok)
        return false;

    // A device counting in 10 mAh units sends a tenth of the charge.
    energy = fields.toInt(5, ok);
    if (!ok)
        return false;
    if (flag2 == '1') {
        const qint64 scaled = qint64(energy) * 10;
        if (!fitsInt(scaled)) {
            energy = 0;
            return false;
        }
        energy = int(scaled);
    }

    internalResistance = fields.toInt(6, ok);
    if (!ok)
        return false;

    // The device also sends the slot after the last cell; it is read as well.
    for (int i = 0; i <= cellCount && i < MaxCells; ++i) {
        if (!readCellVoltage(i, fields, 7 + 2 * i))
            return false;
        cells[i].balanceLevel = fields.balanceLevel(8 + 2 * i);
    }

    updateCellStatistics();
    return true;
}

template<typename Char>
bool Zelnor3Data::readOlderChemistry(const Text<Char> &text)
{
    bool ok;
    const int code = text.toInt(ok);
    if (!ok)
        return false;
    if (code < NiCd + 1 || code > LiHV + 1) {
        cellType = NoCellType;
        return false;
    }
    cellType = code - 1;
    return true;
}

template<typename Char>
bool Zelnor3Data::parseZelnor2Plus(Fields<Char> &fields)
{
    device = Zelnor2Plus;
    const Text<Char> head = fields[0];
    if (head.size() != 12)
        return false;
    const Text<Char> electrical = fields[1]; // voltage, sign, current
    mode = olderMode(head.at(1), electrical.at(5) == '+');
    if (mode == NoMode)
        return false;
    return readOlderValues(head, electrical.mid(0, 5), electrical.mid(6, 5), fields[2],
                           fields[3]);
}

template<typename Char>
bool Zelnor3Data::parseZelnor2(Fields<Char> &fields)
{
    device = Zelnor2;
    const Text<Char> head = fields[0];
    if (head.size() != 12)
        return false;
    const Text<Char> signedCurrent = fields[2];
    mode = olderMode(head.at(1), signedCurrent.at(0) == '+');
    if (mode == NoMode)
        return false;
    return readOlderValues(head, fields[1], signedCurrent.mid(1, 4), fields[3], fields[4]);
}

// The two older dialects share the pack description in field 0 and the order of
// their values; only where each value stands differs.
template<typename Char>
bool Zelnor3Data::readOlderValues(const Text<Char> &head, const Text<Char> &voltageText,
                                  const Text<Char> &currentText, const Text<Char> &temperatureText,
                                  const Text<Char> &energyText)
{
    if (!readCellCount(head.mid(2, 2), MaxCells))
        return false;
    if (!readOlderChemistry(head.mid(4, 2)))
        return false;

    bool ok;
    setTime(head.mid(7, 5).toInt(ok));
    if (!ok)
        return false;
    voltage = voltageText.toInt(ok);
    if (!ok)
        return false;
    current = currentText.toInt(ok);
    if (!ok)
        return false;
    temperature = temperatureText.toInt(ok);
    if (!ok)
        return false;
    energy = energyText.toInt(ok);
    return ok;
}

template<typename Char>
bool Zelnor3Data::parseBalvex(Fields<Char> &fields)
{
    flag5 = 'B';
    device = Balvex;
    const Text<Char> head = fields[0];
    if (head.size() != 11)
        return false;
    mode = Balancing;
    if (!readCellCount(head.mid(2, 2), BalvexMaxCells))
        return false;

    bool ok;
    const int chemistry = head.mid(4, 2).toInt(ok);
    if (!ok)
        return false;
    switch (chemistry) {
    case 5: cellType = LiIo; break;
    case 6: cellType = LiPo; break;
    case 7: cellType = LiFe; break;
    case 8: cellType = LiHV; break;
    default:
        cellType = NoCellType;
        return false;
    }

    switch (head.at(6)) {
    case 'B': ballansingCurrent = 250; break;
    case 'C': ballansingCurrent = 500; break;
    case 'D': ballansingCurrent = 750; break;
    default: ballansingCurrent = 0; break;
    }

    // Four characters hold no voltage beyond the wire's range.
    const int firstVoltage = head.mid(7, 4).toInt(ok);
    if (!ok)
        return false;
    cells[0].voltage = firstVoltage;
    cells[0].balanceLevel = fields.balanceLevel(1);
    voltage = firstVoltage;

    // As in the newest dialect the slot after the last cell is read too; the
    // pack voltage sums exactly the slots read.
    for (int i = 1; i <= cellCount && i < BalvexMaxCells; ++i) {
        if (!readCellVoltage(i, fields, 2 * i))
            return false;
        voltage += cells[i].voltage;
        cells[i].balanceLevel = fields.balanceLevel(2 * i + 1);
    }

    updateCellStatistics();
    return true;
}

// Only called once cellCount is known to lie within 0..MaxCells.
void Zelnor3Data::updateCellStatistics()
{
    if (flag5 != 'B' || cellCount <= 0) {
        cellVoltageMax = cellVoltageMin = cellVoltageAvg = balanceLevelMax = 0;
        return;
    }
    cellVoltageMax = cellVoltageMin = cells[0].voltage;
    balanceLevelMax = cells[0].balanceLevel;
    qint64 sum = cells[0].voltage;
    for (int j = 1; j < cellCount; ++j) {
        sum += cells[j].voltage;
        cellVoltageMax = std::max(cellVoltageMax, cells[j].voltage);
        cellVoltageMin = std::min(cellVoltageMin, cells[j].voltage);
        balanceLevelMax = std::max(balanceLevelMax, cells[j].balanceLevel);
    }
    cellVoltageAvg = int(sum / cellCount); // a mean of ints always fits an int
}

bool Zelnor3Data::parseResistances(const QString &line)
{
    if (!line.startsWith(QLatin1Char('!')))
        return false;
    // The fields refer into the text, so the trimmed copy must outlive them.
    const QString trimmed = line.trimmed();
    Fields<QChar> values(trimmed.constData() + 1, trimmed.size() - 1);
    if (values.count() != MaxCells)
        return false;

    resistanceSum = 0.0;
    for (int i = 0; i < MaxCells; ++i) {
        bool ok;
        const int tenths = values.toInt(i, ok);
        if (!ok)
            continue; // an unreadable value only leaves that cell out
        cells[i].resistance = tenths / 10.0;
        resistanceSum += cells[i].resistance;
    }
    resistancesValid = true;
    return true;
}

QString Zelnor3Data::toFileLine() const
{
    // One multi-argument arg() so that flag characters such as '%' are never
    // taken for placeholders.
    QString line = QStringLiteral("#%1%2%3%4%5%6%7%8%9")
                       .arg(zeroPadded(cellCount, 2), QString(modeLetter(mode)),
                            zeroPadded(cellType, 2), QString(QLatin1Char(flag1)),
                            QString(QLatin1Char(flag2)), QString(QLatin1Char(flag3)),
                            QString(QLatin1Char(flag4)), QString(QLatin1Char(flag5)),
                            QString(balancingCurrentDigit(ballansingCurrent)));

    const int writtenEnergy = flag2 == '1' ? energy / 10 : energy;
    line += QStringLiteral(",%1,%2,%3,%4,%5,%6,")
                .arg(zeroPadded(time, 5), zeroPadded(voltage, 5), zeroPadded(current, 5),
                     zeroPadded(temperature, 3), zeroPadded(writtenEnergy, 5),
                     zeroPadded(internalResistance, 5));

    QStringList pairs;
    for (int i = 0; i < MaxCells; ++i) {
        if (i <= cellCount)
            pairs << QStringLiteral("%1,%2").arg(zeroPadded(cells[i].voltage, 4),
                                                 QString(QChar('0' + cells[i].balanceLevel / 10)));
        else
            pairs << QStringLiteral("0000,0");
    }
    return line + pairs.join(QLatin1Char(','));
}

QString Zelnor3Data::toResistanceLine() const
{
    QStringList tenths;
    for (const CellData &cell : cells)
        tenths << QString::number(qRound64(cell.resistance * 10));
    return QLatin1Char('!') + tenths.join(QLatin1Char(','));
}

QString Zelnor3Data::deviceName(int code)
{
    switch (code) {
    case Zelnor3: return QCoreApplication::translate("Zelnor3Data", "Zelnor 3");
    case Zelnor2: return QCoreApplication::translate("Zelnor3Data", "Zelnor 2");
    case Zelnor2Plus: return QCoreApplication::translate("Zelnor3Data", "Zelnor 2+");
    case Balvex: return QCoreApplication::translate("Zelnor3Data", "Balvex");
    default: return QCoreApplication::translate("Zelnor3Data", "None");
    }
}

QString Zelnor3Data::modeName(int code)
{
    switch (code) {
    case Charge: return QCoreApplication::translate("Zelnor3Data", "Charge");
    case Discharge: return QCoreApplication::translate("Zelnor3Data", "Discharge");
    case Balancing: return QCoreApplication::translate("Zelnor3Data", "Balancing");
    case Format: return QCoreApplication::translate("Zelnor3Data", "Format");
    case Test: return QCoreApplication::translate("Zelnor3Data", "Test");
    case NoMode: return QCoreApplication::translate("Zelnor3Data", "None");
    default: return QString();
    }
}

QString Zelnor3Data::cellTypeName(int code)
{
    const Chemistry *known = chemistry(code);
    return QLatin1String(known ? known->name : "None");
}

int Zelnor3Data::chemistryVoltageLow(int cellType)
{
    const Chemistry *known = chemistry(cellType);
    return known ? known->voltageLow : 0;
}

int Zelnor3Data::chemistryVoltageHigh(int cellType)
{
    const Chemistry *known = chemistry(cellType);
    return known ? known->voltageHigh : 0;
}
