// Decoding the four telemetry dialects and cell-resistance lines into the record,
// and reading back what the record writes as a file line.
#include "splittingparser.h"
#include "zelnor3data.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <limits>

Q_DECLARE_METATYPE(Zelnor3Data)

namespace {

const QString zelnor3Example = QStringLiteral(
    "#04C05____B2,3600,16800,2000,235,1500,45,4200,1,4205,0,4198,3,4201,:,0000,0,0000,0,0000,0,"
    "0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0");
const QString zelnor2PlusExample = QStringLiteral("#C0405 03600,16800+02000,235,1500");
const QString zelnor2Example = QStringLiteral("#F0405 03600,16800,-2000,235,1500");
const QString balvexExample = QStringLiteral(
    "# 0406C4200,1,4205,0,4198,3,4201,:,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0");
const QString resistanceExample = QStringLiteral("!35,35,35,35,0,0,0,0,0,0,0,0,0,0,0,0");

QString withField(const QString &line, int field, const QString &text)
{
    QStringList fields = line.split(QLatin1Char(','));
    fields[field] = text;
    return fields.join(QLatin1Char(','));
}

// Overwrites characters of field 0, which start the line.
QString withChars(const QString &line, int position, const QString &text)
{
    return QString(line).replace(position, text.size(), text);
}

// The voltage and level character of cell slot i in the generated lines below:
// a permutation of 4000..4015 and the levels 0..100 % cycling.
int slotVoltage(int i) { return 4000 + (i * 7) % 16; }
QChar slotLevel(int i) { return QChar('0' + i % 11); }

QString zelnor3LineWithCells(int cellCount)
{
    QString line = QStringLiteral("#") + QStringLiteral("%1").arg(cellCount, 2, 10, QLatin1Char('0'))
                   + QStringLiteral("C05____B2,3600,16800,2000,235,1500,45");
    for (int i = 0; i < Zelnor3Data::MaxCells; ++i)
        line += QLatin1Char(',') + QString::number(slotVoltage(i)) + QLatin1Char(',') + slotLevel(i);
    return line;
}

QString balvexLineWithCells(int cellCount)
{
    QString line = QStringLiteral("# ") + QStringLiteral("%1").arg(cellCount, 2, 10, QLatin1Char('0'))
                   + QStringLiteral("06C") + QString::number(slotVoltage(0)) + QLatin1Char(',')
                   + slotLevel(0);
    for (int i = 1; i < 12; ++i)
        line += QLatin1Char(',') + QString::number(slotVoltage(i)) + QLatin1Char(',') + slotLevel(i);
    return line;
}

QString zelnor3LineAllCellsAt(int cellCount, const QString &voltage)
{
    QString line = withChars(zelnor3Example, 1, QStringLiteral("%1").arg(cellCount, 2, 10, QLatin1Char('0')));
    for (int i = 0; i < Zelnor3Data::MaxCells; ++i)
        line = withField(line, 7 + 2 * i, voltage);
    return line;
}

// A record whose every field differs from defaults and from the example values,
// so that a test sees exactly which fields a decode wrote.
Zelnor3Data marked()
{
    Zelnor3Data d;
    d.balanceCharge = 7000;
    d.mode = Zelnor3Data::Format;
    d.cellType = Zelnor3Data::LiS;
    d.flag1 = 'a';
    d.flag2 = 'b';
    d.flag3 = 'c';
    d.flag4 = 'd';
    d.flag5 = 'e';
    d.ballansingCurrent = 77;
    d.setTime(7777);
    d.voltage = 7001;
    d.current = 7002;
    d.temperature = 7003;
    d.energy = 7004;
    d.internalResistance = 7005;
    d.voltageDelta = 7006;
    d.cellCount = 7;
    for (int i = 0; i < Zelnor3Data::MaxCells; ++i)
        d.cells[i] = CellData{7100 + i, 70, 7200 + i, 7.5};
    d.cellVoltageMax = 7301;
    d.cellVoltageMin = 7302;
    d.cellVoltageAvg = 7303;
    d.balanceLevelMax = 7304;
    d.device = Zelnor3Data::NoDevice;
    d.resistancesValid = true;
    d.resistanceSum = 7.25;
    return d;
}

QString shown(int value) { return QString::number(value); }
QString shown(double value) { return QString::number(value); }
QString shown(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString shown(char value) { return QStringLiteral("'%1' (%2)").arg(QLatin1Char(value)).arg(int(value)); }

// Names the first field in which the records differ, empty when they are equal.
QString firstDifference(const Zelnor3Data &a, const Zelnor3Data &b, bool compareDevice = true)
{
#define SAME(field) \
    if (!(a.field == b.field)) \
        return QStringLiteral(#field ": %1 instead of %2").arg(shown(a.field), shown(b.field));
    SAME(balanceCharge) SAME(mode) SAME(cellType)
    SAME(flag1) SAME(flag2) SAME(flag3) SAME(flag4) SAME(flag5)
    SAME(ballansingCurrent) SAME(time) SAME(hour) SAME(minute) SAME(second)
    SAME(voltage) SAME(current) SAME(temperature) SAME(energy) SAME(internalResistance)
    SAME(voltageDelta) SAME(cellCount)
    for (int i = 0; i < Zelnor3Data::MaxCells; ++i) {
        SAME(cells[i].voltage) SAME(cells[i].balanceLevel) SAME(cells[i].balanceCharge)
        SAME(cells[i].resistance)
    }
    SAME(cellVoltageMax) SAME(cellVoltageMin) SAME(cellVoltageAvg) SAME(balanceLevelMax)
    if (compareDevice) {
        SAME(device)
    }
    SAME(resistancesValid) SAME(resistanceSum)
#undef SAME
    return QString();
}

// Decodes the line into d with the program's decoder, and fails the running
// test unless the splitting decoder, from the same record, accepts or rejects
// the line alike and leaves the same record.
bool decodeAlike(Zelnor3Data &d, const QString &line, bool (Zelnor3Data::*decoder)(const QString &),
                 bool (*splittingDecoder)(Zelnor3Data &, const QString &))
{
    Zelnor3Data reference = d;
    const bool referenceAccepted = splittingDecoder(reference, line);
    const bool accepted = (d.*decoder)(line);
    const QString difference = accepted != referenceAccepted
            ? QStringLiteral("accepted %1, the splitting decoder %2").arg(accepted).arg(referenceAccepted)
            : firstDifference(d, reference);
    if (!difference.isEmpty())
        QTest::qFail(qPrintable(difference + QStringLiteral(" for ") + line), __FILE__, __LINE__);
    return accepted;
}

bool isAscii(const QString &line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The same, and for a line of ASCII text also fails the running test unless
// its bytes, decoded from the same record, are accepted or rejected alike and
// leave the same record.
bool decode(Zelnor3Data &d, const QString &line)
{
    Zelnor3Data fromBytes = d;
    const bool accepted = decodeAlike(d, line, &Zelnor3Data::parse, &SplittingParser::parse);
    if (isAscii(line)) {
        const QByteArray bytes = line.toLatin1();
        const bool bytesAccepted = fromBytes.parse(QLatin1String(bytes));
        const QString difference = bytesAccepted != accepted
                ? QStringLiteral("accepted %1, its bytes %2").arg(accepted).arg(bytesAccepted)
                : firstDifference(fromBytes, d);
        if (!difference.isEmpty())
            QTest::qFail(qPrintable(difference + QStringLiteral(" for the bytes of ") + line),
                         __FILE__, __LINE__);
    }
    return accepted;
}

bool decodeResistances(Zelnor3Data &d, const QString &line)
{
    return decodeAlike(d, line, &Zelnor3Data::parseResistances, &SplittingParser::parseResistances);
}

const CellData exampleCells[] = {{4200, 10, 0, 0}, {4205, 0, 0, 0}, {4198, 30, 0, 0}, {4201, 100, 0, 0}, {0, 0, 0, 0}};

// The example cells' voltages and levels in the first count slots.
void setExampleCells(Zelnor3Data &d, int count)
{
    for (int i = 0; i < count; ++i) {
        d.cells[i].voltage = exampleCells[i].voltage;
        d.cells[i].balanceLevel = exampleCells[i].balanceLevel;
    }
}

void setExampleStatistics(Zelnor3Data &d)
{
    d.cellVoltageMax = 4205;
    d.cellVoltageMin = 4198;
    d.cellVoltageAvg = 4201;
    d.balanceLevelMax = 100;
}

// A marked record after the Zelnor 3 example line was decoded up to and
// including the given step of that dialect.
Zelnor3Data zelnor3Through(int step)
{
    Zelnor3Data d = marked();
    if (step >= 1)
        d.device = Zelnor3Data::Zelnor3;
    if (step >= 3)
        d.cellCount = 4;
    if (step >= 4)
        d.mode = Zelnor3Data::Charge;
    if (step >= 5)
        d.cellType = Zelnor3Data::LiPo;
    if (step >= 6) {
        d.flag1 = d.flag2 = d.flag3 = d.flag4 = '_';
        d.flag5 = 'B';
    }
    if (step >= 7)
        d.ballansingCurrent = 500;
    if (step >= 8)
        d.setTime(3600);
    if (step >= 9)
        d.voltage = 16800;
    if (step >= 10)
        d.current = 2000;
    if (step >= 11)
        d.temperature = 235;
    if (step >= 12)
        d.energy = 1500;
    if (step >= 13)
        d.internalResistance = 45;
    if (step >= 14)
        setExampleCells(d, 5);
    if (step >= 15)
        setExampleStatistics(d);
    return d;
}

// The same for the Zelnor 2+ and Zelnor 2 example lines, which differ only in
// the device and in the mode their 'F' or 'C' gives.
Zelnor3Data olderThrough(int device, int mode, int step)
{
    Zelnor3Data d = marked();
    if (step >= 1)
        d.device = device;
    if (step >= 3)
        d.mode = mode;
    if (step >= 4)
        d.cellCount = 4;
    if (step >= 5)
        d.cellType = Zelnor3Data::LiIo;
    if (step >= 6)
        d.setTime(3600);
    if (step >= 7)
        d.voltage = 16800;
    if (step >= 8)
        d.current = 2000;
    if (step >= 9)
        d.temperature = 235;
    if (step >= 10)
        d.energy = 1500;
    return d;
}

Zelnor3Data zelnor2PlusThrough(int step) { return olderThrough(Zelnor3Data::Zelnor2Plus, Zelnor3Data::Charge, step); }
Zelnor3Data zelnor2Through(int step) { return olderThrough(Zelnor3Data::Zelnor2, Zelnor3Data::Discharge, step); }

Zelnor3Data balvexThrough(int step)
{
    Zelnor3Data d = marked();
    if (step >= 1) {
        d.flag5 = 'B';
        d.device = Zelnor3Data::Balvex;
    }
    if (step >= 3)
        d.mode = Zelnor3Data::Balancing;
    if (step >= 4)
        d.cellCount = 4;
    if (step >= 5)
        d.cellType = Zelnor3Data::LiPo;
    if (step >= 6)
        d.ballansingCurrent = 500;
    if (step >= 7)
        d.cells[0].voltage = 4200;
    if (step >= 8)
        d.cells[0].balanceLevel = 10;
    if (step >= 9)
        d.voltage = 4200;
    if (step >= 10) {
        setExampleCells(d, 5);
        d.voltage = 16804;
    }
    if (step >= 11)
        setExampleStatistics(d);
    return d;
}

void addDecodingColumns()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Zelnor3Data>("expected");
}

void checkDecoding()
{
    QFETCH(QString, line);
    QFETCH(Zelnor3Data, expected);
    Zelnor3Data d = marked();
    QTEST(decode(d, line), "accepted");
    QCOMPARE(firstDifference(d, expected), QString());
}


// Records of every dialect's range of values, as the devices could send them.
Zelnor3Data randomRecord(QRandomGenerator &random)
{
    static const char flags[] = "_1ABEx%";
    static const int balancingCurrents[] = { 0, 250, 500, 750, 1000 };
    const auto between = [&random](int lowest, int highest) {
        return int(random.bounded(lowest, highest + 1));
    };
    Zelnor3Data d;
    d.cellCount = between(0, Zelnor3Data::MaxCells);
    d.mode = between(Zelnor3Data::Charge, Zelnor3Data::Test);
    d.cellType = between(Zelnor3Data::NiCd, Zelnor3Data::LiHV);
    char *flagFields[] = { &d.flag1, &d.flag2, &d.flag3, &d.flag4, &d.flag5 };
    for (char *flag : flagFields)
        *flag = flags[between(0, int(sizeof(flags)) - 2)];
    d.ballansingCurrent = balancingCurrents[between(0, 4)];
    d.setTime(between(0, 9999999));
    d.voltage = between(0, 99999);
    d.current = between(-30000, 30000);
    d.temperature = between(-400, 1500);
    d.energy = between(0, 999999) * (d.flag2 == '1' ? 10 : 1);
    d.internalResistance = between(0, 5000);
    for (int i = 0; i <= d.cellCount && i < Zelnor3Data::MaxCells; ++i)
        d.cells[i] = CellData{ between(0, 9999), 10 * between(0, 10), 0, 0.0 };
    return d;
}

// A line of one of the dialects (or a resistance line) with a few random
// edits: fields replaced by numbers of every form or by odd text, characters
// changed, inserted or dropped, fields added or removed.
QString randomLine(QRandomGenerator &random)
{
    static const QString bases[] = { zelnor3Example, zelnor2PlusExample, zelnor2Example,
                                     balvexExample, resistanceExample, zelnor3LineWithCells(16),
                                     balvexLineWithCells(12) };
    static const QString characters = QStringLiteral("0123456789 +-,:#!_xAB\t\u00a0\u00e9\u0143\u0661");
    static const QString numbers[] = { QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("+12"),
                                       QStringLiteral(" 42 "), QStringLiteral("000000000007"),
                                       QStringLiteral("2147483647"), QStringLiteral("-2147483648"),
                                       QStringLiteral("2147483648"), QStringLiteral("99999999999"),
                                       QString(), QStringLiteral("-"), QStringLiteral("1e3"),
                                       QStringLiteral("\u0661\u0662"), QStringLiteral("12\u2003") };
    const auto below = [&random](int bound) { return int(random.bounded(bound)); };
    const auto character = [&] { return characters.at(below(characters.size())); };

    QString line = bases[below(int(std::size(bases)))];
    const int edits = 1 + below(3);
    for (int e = 0; e < edits; ++e) {
        QStringList fields = line.split(QLatin1Char(','));
        const int field = below(fields.size());
        switch (below(7)) {
        case 0:
            fields[field] = QString::number(random.bounded(2000000) - 1000000);
            break;
        case 1:
            fields[field] = numbers[below(int(std::size(numbers)))];
            break;
        case 2:
            fields[field] = QString(1 + below(4), character());
            break;
        case 3:
            fields.insert(field, QString::number(below(10000)));
            break;
        case 4:
            if (fields.size() > 1)
                fields.removeAt(field);
            break;
        default: {
            QString &text = fields[field];
            const int at = below(text.size() + 1);
            if (at < text.size() && below(2) == 0)
                text[at] = character();
            else if (at < text.size())
                text.remove(at, 1);
            else
                text.insert(below(text.size() + 1), character());
            break;
        }
        }
        line = fields.join(QLatin1Char(','));
    }
    return line;
}

} // namespace

class TstZelnor3Parse : public QObject
{
    Q_OBJECT

private slots:
    void notATelemetryLine_data();
    void notATelemetryLine();

    void zelnor3ExampleLine();
    void zelnor2PlusExampleLine();
    void zelnor2ExampleLine();
    void balvexExampleLine();

    void zelnor3Decoding_data();
    void zelnor3Decoding();
    void zelnor2PlusDecoding_data();
    void zelnor2PlusDecoding();
    void zelnor2Decoding_data();
    void zelnor2Decoding();
    void balvexDecoding_data();
    void balvexDecoding();

    void formatModeFollowsCurrentSign_data();
    void formatModeFollowsCurrentSign();
    void cellCountLimits_data();
    void cellCountLimits();
    void zelnor3CellSlots_data();
    void zelnor3CellSlots();
    void balvexCellSlots_data();
    void balvexCellSlots();
    void cellStatistics_data();
    void cellStatistics();
    void balanceLevelCharacters_data();
    void balanceLevelCharacters();
    void numbersAsQStringToInt_data();
    void numbersAsQStringToInt();

    void resistanceExampleLine();
    void resistanceLineRejected_data();
    void resistanceLineRejected();
    void resistanceLineTrimmedAfterTheMark();
    void unreadableResistanceLeavesCellOut();

    void fileLineOfDecodedExample();
    void fileLineRoundTrip_data();
    void fileLineRoundTrip();
    void generatedRecordsRoundTrip();

    void generatedLinesDecodeAsBefore();
    void latin1BytesAreNoCommas_data();
    void latin1BytesAreNoCommas();
};

void TstZelnor3Parse::notATelemetryLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << QString();
    QTest::newRow("no hash") << zelnor3Example.mid(1);
    QTest::newRow("blank before hash") << QStringLiteral(" ") + zelnor3Example;
    QTest::newRow("resistance line") << resistanceExample;
    QTest::newRow("hash only") << QStringLiteral("#");
    QTest::newRow("3 fields") << QStringLiteral("#C0405 03600,16800+02000,235");
    QTest::newRow("6 fields") << zelnor2Example + QStringLiteral(",0");
    QTest::newRow("23 fields") << balvexExample.left(balvexExample.lastIndexOf(QLatin1Char(',')));
    QTest::newRow("25 fields") << balvexExample + QStringLiteral(",0");
    QTest::newRow("38 fields") << zelnor3Example.left(zelnor3Example.lastIndexOf(QLatin1Char(',')));
    QTest::newRow("40 fields") << zelnor3Example + QStringLiteral(",0");
}

void TstZelnor3Parse::notATelemetryLine()
{
    QFETCH(QString, line);
    Zelnor3Data d = marked();
    QVERIFY(!decode(d, line));
    QCOMPARE(firstDifference(d, marked()), QString());
}

void TstZelnor3Parse::zelnor3ExampleLine()
{
    Zelnor3Data d;
    QVERIFY(decode(d, zelnor3Example));
    QCOMPARE(d.device, 0);
    QCOMPARE(d.cellCount, 4);
    QCOMPARE(d.mode, 0);
    QCOMPARE(d.cellType, 5);
    QCOMPARE(d.flag1, '_');
    QCOMPARE(d.flag2, '_');
    QCOMPARE(d.flag3, '_');
    QCOMPARE(d.flag4, '_');
    QCOMPARE(d.flag5, 'B');
    QCOMPARE(d.ballansingCurrent, 500);
    QCOMPARE(d.time, 3600);
    QCOMPARE(d.hour, 1);
    QCOMPARE(d.minute, 0);
    QCOMPARE(d.second, 0);
    QCOMPARE(d.voltage, 16800);
    QCOMPARE(d.current, 2000);
    QCOMPARE(d.temperature, 235);
    QCOMPARE(d.energy, 1500);
    QCOMPARE(d.internalResistance, 45);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(d.cells[i].voltage, exampleCells[i].voltage);
        QCOMPARE(d.cells[i].balanceLevel, exampleCells[i].balanceLevel);
    }
    QCOMPARE(d.cellVoltageMax, 4205);
    QCOMPARE(d.cellVoltageMin, 4198);
    QCOMPARE(d.cellVoltageAvg, 4201);
    QCOMPARE(d.balanceLevelMax, 100);
}

void TstZelnor3Parse::zelnor2PlusExampleLine()
{
    Zelnor3Data d;
    QVERIFY(decode(d, zelnor2PlusExample));
    QCOMPARE(d.device, 2);
    QCOMPARE(d.mode, 0);
    QCOMPARE(d.cellCount, 4);
    QCOMPARE(d.cellType, 4);
    QCOMPARE(d.time, 3600);
    QCOMPARE(d.hour, 1);
    QCOMPARE(d.voltage, 16800);
    QCOMPARE(d.current, 2000);
    QCOMPARE(d.temperature, 235);
    QCOMPARE(d.energy, 1500);
}

void TstZelnor3Parse::zelnor2ExampleLine()
{
    Zelnor3Data d;
    QVERIFY(decode(d, zelnor2Example));
    QCOMPARE(d.device, 1);
    QCOMPARE(d.mode, 1);
    QCOMPARE(d.cellCount, 4);
    QCOMPARE(d.cellType, 4);
    QCOMPARE(d.time, 3600);
    QCOMPARE(d.hour, 1);
    QCOMPARE(d.voltage, 16800);
    QCOMPARE(d.current, 2000);
    QCOMPARE(d.temperature, 235);
    QCOMPARE(d.energy, 1500);
}

void TstZelnor3Parse::balvexExampleLine()
{
    Zelnor3Data d;
    QVERIFY(decode(d, balvexExample));
    QCOMPARE(d.device, 3);
    QCOMPARE(d.mode, 2);
    QCOMPARE(d.flag5, 'B');
    QCOMPARE(d.cellCount, 4);
    QCOMPARE(d.cellType, 5);
    QCOMPARE(d.ballansingCurrent, 500);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(d.cells[i].voltage, exampleCells[i].voltage);
        QCOMPARE(d.cells[i].balanceLevel, exampleCells[i].balanceLevel);
    }
    QCOMPARE(d.voltage, 16804);
    QCOMPARE(d.cellVoltageMax, 4205);
    QCOMPARE(d.cellVoltageMin, 4198);
    QCOMPARE(d.cellVoltageAvg, 4201);
    QCOMPARE(d.balanceLevelMax, 100);
}

void TstZelnor3Parse::zelnor3Decoding_data()
{
    addDecodingColumns();
    const QString &line = zelnor3Example;
    QTest::newRow("example") << line << true << zelnor3Through(15);

    QTest::newRow("field 0 of 11 characters") << withField(line, 0, QStringLiteral("#04C05____B")) << false << zelnor3Through(1);
    QTest::newRow("field 0 of 13 characters") << withField(line, 0, QStringLiteral("#04C05____B22")) << false << zelnor3Through(1);

    Zelnor3Data noCount = zelnor3Through(1);
    noCount.cellCount = 0;
    QTest::newRow("cell count no number") << withChars(line, 1, QStringLiteral("x4")) << false << noCount;

    const char modes[] = "CDBFT";
    for (int m = 0; m < 5; ++m) {
        Zelnor3Data withMode = zelnor3Through(15);
        withMode.mode = m;
        QTest::addRow("mode %c", modes[m]) << withChars(line, 3, QString(QLatin1Char(modes[m]))) << true << withMode;
    }
    Zelnor3Data noMode = zelnor3Through(3);
    noMode.mode = Zelnor3Data::NoMode;
    for (const QString &letter : {QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("b"), QStringLiteral("f"),
                                  QStringLiteral("t"), QStringLiteral("X"), QStringLiteral(" "), QStringLiteral("\u0143")})
        QTest::addRow("mode letter U+%04X", letter.at(0).unicode()) << withChars(line, 3, letter) << false << noMode;

    for (int code : {0, 11}) {
        Zelnor3Data chemistry = zelnor3Through(15);
        chemistry.cellType = code;
        QTest::addRow("chemistry %d", code) << withChars(line, 4, QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'))) << true << chemistry;
    }
    Zelnor3Data noChemistry = zelnor3Through(4);
    noChemistry.cellType = Zelnor3Data::NoCellType;
    QTest::newRow("chemistry 12") << withChars(line, 4, QStringLiteral("12")) << false << noChemistry;
    QTest::newRow("chemistry -1") << withChars(line, 4, QStringLiteral("-1")) << false << noChemistry;
    QTest::newRow("chemistry no number") << withChars(line, 4, QStringLiteral("x5")) << false << zelnor3Through(4);

    Zelnor3Data flags = zelnor3Through(15);
    flags.flag1 = '1';
    flags.flag2 = 'x';
    flags.flag3 = 'E';
    flags.flag4 = '#';
    flags.flag5 = '\0';
    flags.cellVoltageMax = flags.cellVoltageMin = flags.cellVoltageAvg = flags.balanceLevelMax = 0;
    QTest::newRow("flags copied, beyond Latin-1 as 0") << withChars(line, 6, QStringLiteral("1xE#\u0143")) << true << flags;

    for (int digit : {0, 4, 9}) {
        Zelnor3Data current = zelnor3Through(15);
        current.ballansingCurrent = digit * 250;
        QTest::addRow("balancing digit %d", digit) << withChars(line, 11, QString::number(digit)) << true << current;
    }
    Zelnor3Data noCurrent = zelnor3Through(6);
    noCurrent.ballansingCurrent = 0;
    QTest::newRow("balancing digit x") << withChars(line, 11, QStringLiteral("x")) << false << noCurrent;
    QTest::newRow("balancing digit blank") << withChars(line, 11, QStringLiteral(" ")) << false << noCurrent;

    Zelnor3Data noTime = zelnor3Through(7);
    noTime.setTime(0);
    QTest::newRow("time no number") << withField(line, 1, QStringLiteral("36x0")) << false << noTime;
    Zelnor3Data noVoltage = zelnor3Through(8);
    noVoltage.voltage = 0;
    QTest::newRow("voltage no number") << withField(line, 2, QStringLiteral("16.8")) << false << noVoltage;
    Zelnor3Data noCurrentField = zelnor3Through(9);
    noCurrentField.current = 0;
    QTest::newRow("current no number") << withField(line, 3, QString()) << false << noCurrentField;
    Zelnor3Data noTemperature = zelnor3Through(10);
    noTemperature.temperature = 0;
    QTest::newRow("temperature no number") << withField(line, 4, QStringLiteral("x")) << false << noTemperature;
    Zelnor3Data noEnergy = zelnor3Through(11);
    noEnergy.energy = 0;
    QTest::newRow("energy no number") << withField(line, 5, QStringLiteral("1500mAh")) << false << noEnergy;
    Zelnor3Data noResistance = zelnor3Through(12);
    noResistance.internalResistance = 0;
    QTest::newRow("internal resistance no number") << withField(line, 6, QStringLiteral("4 5")) << false << noResistance;

    for (int slot : {0, 2, 4}) {
        Zelnor3Data noCell = zelnor3Through(13);
        setExampleCells(noCell, slot);
        noCell.cells[slot].voltage = 0;
        QTest::addRow("cell %d voltage no number", slot) << withField(line, 7 + 2 * slot, QStringLiteral("x")) << false << noCell;
        // Four characters on the wire: a voltage beyond them is refused like no number.
        for (const QString &text : {QStringLiteral("10000"), QStringLiteral("-1000"), QStringLiteral("2147483647"),
                                    QStringLiteral("-2147483648")})
            QTest::addRow("cell %d voltage %s", slot, qPrintable(text)) << withField(line, 7 + 2 * slot, text) << false << noCell;
    }
    for (const QString &text : {QStringLiteral("9999"), QStringLiteral("-999")}) {
        Zelnor3Data inRange = zelnor3Through(15);
        inRange.cells[1].voltage = text.toInt();
        inRange.cellVoltageMax = std::max(4201, text.toInt());
        inRange.cellVoltageMin = std::min(4198, text.toInt());
        inRange.cellVoltageAvg = (4200 + text.toInt() + 4198 + 4201) / 4;
        QTest::addRow("cell 1 voltage %s", qPrintable(text)) << withField(line, 9, text) << true << inRange;
    }

    // A device counting in 10 mAh units sends a tenth of the charge.
    const QString inTens = withChars(line, 7, QStringLiteral("1"));
    Zelnor3Data tens = zelnor3Through(15);
    tens.flag2 = '1';
    QTest::newRow("flag2 1, energy 150") << withField(inTens, 5, QStringLiteral("150")) << true << tens;
    tens.energy = -1500;
    QTest::newRow("flag2 1, energy -150") << withField(inTens, 5, QStringLiteral("-150")) << true << tens;
    tens.energy = 2147483640;
    QTest::newRow("flag2 1, largest energy") << withField(inTens, 5, QStringLiteral("214748364")) << true << tens;
    Zelnor3Data notTens = zelnor3Through(15);
    notTens.flag2 = '2';
    notTens.energy = 150;
    QTest::newRow("flag2 2, energy 150") << withField(withChars(line, 7, QStringLiteral("2")), 5, QStringLiteral("150")) << true << notTens;
    Zelnor3Data tensOverflow = zelnor3Through(11);
    tensOverflow.flag2 = '1';
    tensOverflow.energy = 0;
    QTest::newRow("flag2 1, energy beyond int") << withField(inTens, 5, QStringLiteral("214748365")) << false << tensOverflow;
}

void TstZelnor3Parse::zelnor3Decoding() { checkDecoding(); }

void TstZelnor3Parse::zelnor2PlusDecoding_data()
{
    addDecodingColumns();
    const QString &line = zelnor2PlusExample;
    QTest::newRow("example") << line << true << zelnor2PlusThrough(10);
    QTest::newRow("field 0 of 11 characters") << withField(line, 0, QStringLiteral("#C0405 0360")) << false << zelnor2PlusThrough(1);
    QTest::newRow("field 0 of 13 characters") << withField(line, 0, QStringLiteral("#C0405 036000")) << false << zelnor2PlusThrough(1);

    Zelnor3Data lowerCase = zelnor2PlusThrough(10);
    QTest::newRow("mode c") << withChars(line, 1, QStringLiteral("c")) << true << lowerCase;
    lowerCase.mode = Zelnor3Data::Discharge;
    QTest::newRow("mode D") << withChars(line, 1, QStringLiteral("D")) << true << lowerCase;
    QTest::newRow("mode d") << withChars(line, 1, QStringLiteral("d")) << true << lowerCase;
    Zelnor3Data noMode = zelnor2PlusThrough(1);
    noMode.mode = Zelnor3Data::NoMode;
    for (const QString &letter : {QStringLiteral("B"), QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("\u0143")})
        QTest::addRow("mode letter U+%04X", letter.at(0).unicode()) << withChars(line, 1, letter) << false << noMode;

    Zelnor3Data noCount = zelnor2PlusThrough(3);
    noCount.cellCount = 0;
    QTest::newRow("cell count no number") << withChars(line, 2, QStringLiteral("4x")) << false << noCount;

    for (int code : {1, 12}) {
        Zelnor3Data chemistry = zelnor2PlusThrough(10);
        chemistry.cellType = code - 1;
        QTest::addRow("chemistry %d", code) << withChars(line, 4, QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'))) << true << chemistry;
    }
    Zelnor3Data noChemistry = zelnor2PlusThrough(4);
    noChemistry.cellType = Zelnor3Data::NoCellType;
    QTest::newRow("chemistry 0") << withChars(line, 4, QStringLiteral("00")) << false << noChemistry;
    QTest::newRow("chemistry 13") << withChars(line, 4, QStringLiteral("13")) << false << noChemistry;
    QTest::newRow("chemistry no number") << withChars(line, 4, QStringLiteral("0x")) << false << zelnor2PlusThrough(4);

    QTest::newRow("char 6 of field 0 unread") << withChars(line, 6, QStringLiteral("?")) << true << zelnor2PlusThrough(10);
    Zelnor3Data noTime = zelnor2PlusThrough(5);
    noTime.setTime(0);
    QTest::newRow("time no number") << withChars(line, 7, QStringLiteral("0x600")) << false << noTime;
    Zelnor3Data noVoltage = zelnor2PlusThrough(6);
    noVoltage.voltage = 0;
    QTest::newRow("voltage no number") << withField(line, 1, QStringLiteral("168x0+02000")) << false << noVoltage;
    Zelnor3Data noCurrent = zelnor2PlusThrough(7);
    noCurrent.current = 0;
    QTest::newRow("current no number") << withField(line, 1, QStringLiteral("16800+020x0")) << false << noCurrent;
    Zelnor3Data noTemperature = zelnor2PlusThrough(8);
    noTemperature.temperature = 0;
    QTest::newRow("temperature no number") << withField(line, 2, QStringLiteral("235x")) << false << noTemperature;
    Zelnor3Data noEnergy = zelnor2PlusThrough(9);
    noEnergy.energy = 0;
    QTest::newRow("energy no number") << withField(line, 3, QString()) << false << noEnergy;
}

void TstZelnor3Parse::zelnor2PlusDecoding() { checkDecoding(); }

void TstZelnor3Parse::zelnor2Decoding_data()
{
    addDecodingColumns();
    const QString &line = zelnor2Example;
    QTest::newRow("example") << line << true << zelnor2Through(10);
    QTest::newRow("field 0 of 11 characters") << withField(line, 0, QStringLiteral("#F0405 0360")) << false << zelnor2Through(1);
    QTest::newRow("field 0 of 13 characters") << withField(line, 0, QStringLiteral("#F0405 036000")) << false << zelnor2Through(1);

    Zelnor3Data charge = zelnor2Through(10);
    charge.mode = Zelnor3Data::Charge;
    QTest::newRow("mode C") << withChars(line, 1, QStringLiteral("C")) << true << charge;
    QTest::newRow("mode c") << withChars(line, 1, QStringLiteral("c")) << true << charge;
    QTest::newRow("mode d") << withChars(line, 1, QStringLiteral("d")) << true << zelnor2Through(10);
    Zelnor3Data noMode = zelnor2Through(1);
    noMode.mode = Zelnor3Data::NoMode;
    for (const QString &letter : {QStringLiteral("B"), QStringLiteral("t"), QStringLiteral("#")})
        QTest::addRow("mode letter %s", qPrintable(letter)) << withChars(line, 1, letter) << false << noMode;

    Zelnor3Data noCount = zelnor2Through(3);
    noCount.cellCount = 0;
    QTest::newRow("cell count no number") << withChars(line, 2, QStringLiteral("--")) << false << noCount;

    Zelnor3Data lihv = zelnor2Through(10);
    lihv.cellType = Zelnor3Data::LiHV;
    QTest::newRow("chemistry 12") << withChars(line, 4, QStringLiteral("12")) << true << lihv;
    Zelnor3Data noChemistry = zelnor2Through(4);
    noChemistry.cellType = Zelnor3Data::NoCellType;
    QTest::newRow("chemistry 0") << withChars(line, 4, QStringLiteral("00")) << false << noChemistry;
    QTest::newRow("chemistry no number") << withChars(line, 4, QStringLiteral("  ")) << false << zelnor2Through(4);

    Zelnor3Data noTime = zelnor2Through(5);
    noTime.setTime(0);
    QTest::newRow("time no number") << withChars(line, 7, QStringLiteral("03.00")) << false << noTime;
    Zelnor3Data noVoltage = zelnor2Through(6);
    noVoltage.voltage = 0;
    QTest::newRow("voltage no number") << withField(line, 1, QStringLiteral("16800V")) << false << noVoltage;
    Zelnor3Data noCurrent = zelnor2Through(7);
    noCurrent.current = 0;
    QTest::newRow("current no number") << withField(line, 2, QStringLiteral("-2x00")) << false << noCurrent;
    Zelnor3Data noTemperature = zelnor2Through(8);
    noTemperature.temperature = 0;
    QTest::newRow("temperature no number") << withField(line, 3, QStringLiteral("x")) << false << noTemperature;
    Zelnor3Data noEnergy = zelnor2Through(9);
    noEnergy.energy = 0;
    QTest::newRow("energy no number") << withField(line, 4, QStringLiteral("99999999999")) << false << noEnergy;
}

void TstZelnor3Parse::zelnor2Decoding() { checkDecoding(); }

void TstZelnor3Parse::balvexDecoding_data()
{
    addDecodingColumns();
    const QString &line = balvexExample;
    QTest::newRow("example") << line << true << balvexThrough(11);
    QTest::newRow("field 0 of 10 characters") << withField(line, 0, QStringLiteral("# 0406C420")) << false << balvexThrough(1);
    QTest::newRow("field 0 of 12 characters") << withField(line, 0, QStringLiteral("# 0406C42000")) << false << balvexThrough(1);
    QTest::newRow("char 1 of field 0 unread") << withChars(line, 1, QStringLiteral("e")) << true << balvexThrough(11);

    Zelnor3Data noCount = balvexThrough(3);
    noCount.cellCount = 0;
    QTest::newRow("cell count no number") << withChars(line, 2, QStringLiteral("x4")) << false << noCount;

    const int chemistries[][2] = {{5, Zelnor3Data::LiIo}, {6, Zelnor3Data::LiPo}, {7, Zelnor3Data::LiFe}, {8, Zelnor3Data::LiHV}};
    for (const auto &chemistry : chemistries) {
        Zelnor3Data known = balvexThrough(11);
        known.cellType = chemistry[1];
        QTest::addRow("chemistry %d", chemistry[0]) << withChars(line, 4, QStringLiteral("0%1").arg(chemistry[0])) << true << known;
    }
    Zelnor3Data noChemistry = balvexThrough(4);
    noChemistry.cellType = Zelnor3Data::NoCellType;
    QTest::newRow("chemistry 4") << withChars(line, 4, QStringLiteral("04")) << false << noChemistry;
    QTest::newRow("chemistry 9") << withChars(line, 4, QStringLiteral("09")) << false << noChemistry;
    QTest::newRow("chemistry no number") << withChars(line, 4, QStringLiteral("LP")) << false << balvexThrough(4);

    const QPair<QString, int> currents[] = {{QStringLiteral("B"), 250}, {QStringLiteral("C"), 500}, {QStringLiteral("D"), 750},
                                             {QStringLiteral("A"), 0}, {QStringLiteral("c"), 0}, {QStringLiteral("1"), 0}};
    for (const auto &current : currents) {
        Zelnor3Data withCurrent = balvexThrough(11);
        withCurrent.ballansingCurrent = current.second;
        QTest::addRow("current letter %s", qPrintable(current.first)) << withChars(line, 6, current.first) << true << withCurrent;
    }

    QTest::newRow("cell 0 voltage no number") << withChars(line, 7, QStringLiteral("42x0")) << false << balvexThrough(6);
    Zelnor3Data noCell = balvexThrough(9);
    setExampleCells(noCell, 2);
    noCell.cells[2].voltage = 0;
    noCell.voltage = 4200 + 4205;
    QTest::newRow("cell 2 voltage no number") << withField(line, 4, QStringLiteral("x")) << false << noCell;

    // A cell voltage has four characters on the wire; a line with any other is
    // refused, and the voltage is not kept.
    for (const QString &text : {QStringLiteral("9999"), QStringLiteral("-999"), QStringLiteral("0")}) {
        Zelnor3Data inRange = balvexThrough(11);
        inRange.cells[2].voltage = text.toInt();
        inRange.voltage = 4200 + 4205 + text.toInt() + 4201;
        inRange.cellVoltageMax = std::max(4205, text.toInt());
        inRange.cellVoltageMin = std::min(4200, text.toInt());
        inRange.cellVoltageAvg = inRange.voltage / 4;
        QTest::addRow("cell 2 voltage %s", qPrintable(text)) << withField(line, 4, text) << true << inRange;
    }
    for (const QString &text : {QStringLiteral("10000"), QStringLiteral("-1000"), QStringLiteral("2147483647"),
                                QStringLiteral("-2147483648")}) {
        Zelnor3Data refused = balvexThrough(9);
        setExampleCells(refused, 2);
        refused.cells[2].voltage = 0;
        refused.voltage = 4200 + 4205;
        QTest::addRow("cell 2 voltage %s", qPrintable(text)) << withField(line, 4, text) << false << refused;
    }
    Zelnor3Data lastSlot = balvexThrough(9);
    setExampleCells(lastSlot, 4);
    lastSlot.cells[4].voltage = 0;
    lastSlot.voltage = 16804;
    QTest::newRow("slot after the last cell at 10000 mV") << withField(line, 8, QStringLiteral("10000")) << false << lastSlot;
}

void TstZelnor3Parse::balvexDecoding() { checkDecoding(); }

void TstZelnor3Parse::formatModeFollowsCurrentSign_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("current");
    const QString plus = zelnor2PlusExample;
    QTest::newRow("2+ F +") << withChars(plus, 1, QStringLiteral("F")) << true << 0 << 2000;
    QTest::newRow("2+ f +") << withChars(plus, 1, QStringLiteral("f")) << true << 0 << 2000;
    QTest::newRow("2+ F -") << withField(withChars(plus, 1, QStringLiteral("F")), 1, QStringLiteral("16800-02000")) << true << 1 << 2000;
    QTest::newRow("2+ f blank") << withField(withChars(plus, 1, QStringLiteral("f")), 1, QStringLiteral("16800 02000")) << true << 1 << 2000;
    QTest::newRow("2+ F, field 1 too short for a sign") << withField(withChars(plus, 1, QStringLiteral("F")), 1, QStringLiteral("16800")) << false << 1 << 0;
    const QString older = zelnor2Example;
    QTest::newRow("2 F +") << withField(older, 2, QStringLiteral("+2000")) << true << 0 << 2000;
    QTest::newRow("2 f +") << withField(withChars(older, 1, QStringLiteral("f")), 2, QStringLiteral("+2000")) << true << 0 << 2000;
    QTest::newRow("2 F -") << older << true << 1 << 2000;
    QTest::newRow("2 F, no sign") << withField(older, 2, QStringLiteral("12000")) << true << 1 << 2000;
    QTest::newRow("2 F, empty current") << withField(older, 2, QString()) << false << 1 << 0;
}

void TstZelnor3Parse::formatModeFollowsCurrentSign()
{
    QFETCH(QString, line);
    Zelnor3Data d;
    QTEST(decode(d, line), "accepted");
    QTEST(d.mode, "mode");
    QTEST(d.current, "current");
}

void TstZelnor3Parse::cellCountLimits_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("cellCount");
    QTest::newRow("Zelnor 3, 16") << zelnor3LineWithCells(16) << true << 16;
    QTest::newRow("Zelnor 3, 17") << zelnor3LineWithCells(17) << false << 17;
    QTest::newRow("Zelnor 3, 99") << zelnor3LineWithCells(99) << false << 99;
    QTest::newRow("Zelnor 3, -1") << withChars(zelnor3Example, 1, QStringLiteral("-1")) << false << -1;
    QTest::newRow("Zelnor 3, blank and sign") << withChars(zelnor3Example, 1, QStringLiteral(" 4")) << true << 4;
    QTest::newRow("Zelnor 3, plus sign") << withChars(zelnor3Example, 1, QStringLiteral("+4")) << true << 4;
    QTest::newRow("Zelnor 2+, 16") << withChars(zelnor2PlusExample, 2, QStringLiteral("16")) << true << 16;
    QTest::newRow("Zelnor 2+, 17") << withChars(zelnor2PlusExample, 2, QStringLiteral("17")) << false << 17;
    QTest::newRow("Zelnor 2+, -4") << withChars(zelnor2PlusExample, 2, QStringLiteral("-4")) << false << -4;
    QTest::newRow("Zelnor 2, 16") << withChars(zelnor2Example, 2, QStringLiteral("16")) << true << 16;
    QTest::newRow("Zelnor 2, 20") << withChars(zelnor2Example, 2, QStringLiteral("20")) << false << 20;
    QTest::newRow("Balvex, 12") << balvexLineWithCells(12) << true << 12;
    QTest::newRow("Balvex, 13") << balvexLineWithCells(13) << false << 13;
    QTest::newRow("Balvex, 16") << balvexLineWithCells(16) << false << 16;
    QTest::newRow("Balvex, -1") << withChars(balvexExample, 2, QStringLiteral("-1")) << false << -1;
}

void TstZelnor3Parse::cellCountLimits()
{
    QFETCH(QString, line);
    QFETCH(bool, accepted);
    Zelnor3Data d = marked();
    QCOMPARE(decode(d, line), accepted);
    QTEST(d.cellCount, "cellCount");
    if (!accepted) {
        // Rejected right after the count: nothing from the rest of the line.
        QCOMPARE(d.cellType, marked().cellType);
        QCOMPARE(d.cells[0].voltage, marked().cells[0].voltage);
        QCOMPARE(d.cellVoltageAvg, marked().cellVoltageAvg);
    }
}

void TstZelnor3Parse::zelnor3CellSlots_data()
{
    QTest::addColumn<int>("cellCount");
    QTest::addColumn<int>("slotsRead");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("mean");
    QTest::addColumn<int>("levelMaximum");
    QTest::newRow("0 cells") << 0 << 1 << 0 << 0 << 0 << 0;
    QTest::newRow("1 cell") << 1 << 2 << 4000 << 4000 << 4000 << 0;
    QTest::newRow("2 cells") << 2 << 3 << 4007 << 4000 << 4003 << 10;
    QTest::newRow("3 cells") << 3 << 4 << 4014 << 4000 << 4007 << 20;
    QTest::newRow("15 cells") << 15 << 16 << 4015 << 4000 << 4007 << 100;
    QTest::newRow("16 cells") << 16 << 16 << 4015 << 4000 << 4007 << 100;
}

void TstZelnor3Parse::zelnor3CellSlots()
{
    QFETCH(int, cellCount);
    QFETCH(int, slotsRead);
    Zelnor3Data d = marked();
    QVERIFY(decode(d, zelnor3LineWithCells(cellCount)));
    QCOMPARE(d.cellCount, cellCount);
    for (int i = 0; i < Zelnor3Data::MaxCells; ++i) {
        const bool read = i < slotsRead;
        QCOMPARE(d.cells[i].voltage, read ? slotVoltage(i) : marked().cells[i].voltage);
        QCOMPARE(d.cells[i].balanceLevel, read ? 10 * (i % 11) : marked().cells[i].balanceLevel);
    }
    QTEST(d.cellVoltageMax, "maximum");
    QTEST(d.cellVoltageMin, "minimum");
    QTEST(d.cellVoltageAvg, "mean");
    QTEST(d.balanceLevelMax, "levelMaximum");
}

void TstZelnor3Parse::balvexCellSlots_data()
{
    QTest::addColumn<int>("cellCount");
    QTest::addColumn<int>("slotsRead");
    QTest::addColumn<int>("voltage");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("mean");
    QTest::addColumn<int>("levelMaximum");
    QTest::newRow("0 cells") << 0 << 1 << 4000 << 0 << 0 << 0 << 0;
    QTest::newRow("3 cells") << 3 << 4 << 16026 << 4014 << 4000 << 4007 << 20;
    QTest::newRow("11 cells") << 11 << 12 << 48094 << 4015 << 4000 << 4007 << 100;
    QTest::newRow("12 cells") << 12 << 12 << 48094 << 4015 << 4000 << 4007 << 100;
}

void TstZelnor3Parse::balvexCellSlots()
{
    QFETCH(int, cellCount);
    QFETCH(int, slotsRead);
    Zelnor3Data d = marked();
    QVERIFY(decode(d, balvexLineWithCells(cellCount)));
    QCOMPARE(d.cellCount, cellCount);
    for (int i = 0; i < Zelnor3Data::MaxCells; ++i) {
        const bool read = i < slotsRead;
        QCOMPARE(d.cells[i].voltage, read ? slotVoltage(i) : marked().cells[i].voltage);
        QCOMPARE(d.cells[i].balanceLevel, read ? 10 * (i % 11) : marked().cells[i].balanceLevel);
    }
    QTEST(d.voltage, "voltage");
    QTEST(d.cellVoltageMax, "maximum");
    QTEST(d.cellVoltageMin, "minimum");
    QTEST(d.cellVoltageAvg, "mean");
    QTEST(d.balanceLevelMax, "levelMaximum");
}

void TstZelnor3Parse::cellStatistics_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("mean");
    QTest::addColumn<int>("levelMaximum");
    QTest::newRow("no balancer data") << withChars(zelnor3Example, 10, QStringLiteral("_")) << 0 << 0 << 0 << 0;
    QTest::newRow("lower-case b") << withChars(zelnor3Example, 10, QStringLiteral("b")) << 0 << 0 << 0 << 0;
    const QString twoNegative = withField(withField(withChars(zelnor3Example, 1, QStringLiteral("02")), 7, QStringLiteral("-1")), 9, QStringLiteral("-2"));
    QTest::newRow("mean truncated toward zero") << twoNegative << -1 << -2 << -1 << 10;
    QTest::newRow("16 highest voltages") << zelnor3LineAllCellsAt(16, QStringLiteral("9999")) << 9999 << 9999 << 9999 << 100;
    QTest::newRow("16 lowest voltages") << zelnor3LineAllCellsAt(16, QStringLiteral("-999")) << -999 << -999 << -999 << 100;
    QTest::newRow("Balvex, 0 cells") << withChars(balvexExample, 2, QStringLiteral("00")) << 0 << 0 << 0 << 0;
}

void TstZelnor3Parse::cellStatistics()
{
    QFETCH(QString, line);
    Zelnor3Data d = marked();
    QVERIFY(decode(d, line));
    QTEST(d.cellVoltageMax, "maximum");
    QTEST(d.cellVoltageMin, "minimum");
    QTEST(d.cellVoltageAvg, "mean");
    QTEST(d.balanceLevelMax, "levelMaximum");
}

void TstZelnor3Parse::balanceLevelCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    for (int digit = 0; digit <= 9; ++digit)
        QTest::addRow("'%d'", digit) << QString::number(digit) << 10 * digit;
    QTest::newRow("':'") << QStringLiteral(":") << 100;
    QTest::newRow("only the first character") << QStringLiteral("3:") << 30;
    QTest::newRow("'A'") << QStringLiteral("A") << 0;
    QTest::newRow("';'") << QStringLiteral(";") << 0;
    QTest::newRow("'/'") << QStringLiteral("/") << 0;
    QTest::newRow("blank first") << QStringLiteral(" 5") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("beyond Latin-1") << QStringLiteral("\u0135") << 0;
}

void TstZelnor3Parse::balanceLevelCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, level);
    Zelnor3Data newest = marked();
    QVERIFY(decode(newest, withField(zelnor3Example, 8, text)));
    QCOMPARE(newest.cells[0].balanceLevel, level);
    Zelnor3Data balancer = marked();
    QVERIFY(decode(balancer, withField(balvexExample, 3, text)));
    QCOMPARE(balancer.cells[1].balanceLevel, level);
}

void TstZelnor3Parse::numbersAsQStringToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << QStringLiteral("3600") << true << 3600;
    QTest::newRow("leading zeros") << QStringLiteral("00042") << true << 42;
    QTest::newRow("leading blank") << QStringLiteral(" 3600") << true << 3600;
    QTest::newRow("trailing blank") << QStringLiteral("3600 ") << true << 3600;
    QTest::newRow("tab and line feed") << QStringLiteral("\t3600\n") << true << 3600;
    QTest::newRow("carriage return") << QStringLiteral("\r7") << true << 7;
    QTest::newRow("no-break space") << QStringLiteral("\u00a05") << true << 5;
    QTest::newRow("em space") << QStringLiteral("5\u2003") << true << 5;
    QTest::newRow("plus") << QStringLiteral("+3600") << true << 3600;
    QTest::newRow("minus") << QStringLiteral("-3600") << true << -3600;
    QTest::newRow("largest") << QStringLiteral("2147483647") << true << 2147483647;
    QTest::newRow("smallest") << QStringLiteral("-2147483648") << true << std::numeric_limits<int>::min();
    QTest::newRow("overflow") << QStringLiteral("2147483648") << false << 0;
    QTest::newRow("underflow") << QStringLiteral("-2147483649") << false << 0;
    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("blank") << QStringLiteral(" ") << false << 0;
    QTest::newRow("sign only") << QStringLiteral("-") << false << 0;
    QTest::newRow("two signs") << QStringLiteral("+-1") << false << 0;
    QTest::newRow("sign after blank") << QStringLiteral("- 1") << false << 0;
    QTest::newRow("inner blank") << QStringLiteral("36 00") << false << 0;
    QTest::newRow("trailing letter") << QStringLiteral("3600x") << false << 0;
    QTest::newRow("hexadecimal") << QStringLiteral("0x10") << false << 0;
    QTest::newRow("exponent") << QStringLiteral("1e3") << false << 0;
    QTest::newRow("decimal point") << QStringLiteral("3.6") << false << 0;
    QTest::newRow("group separator") << QStringLiteral("1_000") << false << 0;
    QTest::newRow("full-width digits") << QStringLiteral("\uff11\uff12") << false << 0;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662") << false << 0;
}

// Every numeric field reads exactly what QString::toInt(&ok, 10) accepts.
void TstZelnor3Parse::numbersAsQStringToInt()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    bool qtOk = false;
    QCOMPARE(text.toInt(&qtOk, 10), value);
    QCOMPARE(qtOk, ok);

    Zelnor3Data newest;
    QCOMPARE(decode(newest, withField(zelnor3Example, 1, text)), ok);
    QCOMPARE(newest.time, value);
    Zelnor3Data older;
    QCOMPARE(decode(older, withField(zelnor2Example, 1, text)), ok);
    QCOMPARE(older.voltage, value);
    // One cell at 0 mV before it, so that the pack voltage is the value itself;
    // a cell voltage is kept only within the four characters of the wire.
    const QString oneCell = withChars(withChars(balvexExample, 2, QStringLiteral("01")), 7, QStringLiteral("0000"));
    const bool cellVoltage = ok && value >= -999 && value <= 9999;
    Zelnor3Data balancer;
    QCOMPARE(decode(balancer, withField(oneCell, 2, text)), cellVoltage);
    QCOMPARE(balancer.cells[1].voltage, cellVoltage ? value : 0);
    QCOMPARE(balancer.voltage, cellVoltage ? value : 0);
    Zelnor3Data resistances;
    QVERIFY(decodeResistances(resistances, withField(resistanceExample, 1, text)));
    QCOMPARE(resistances.cells[1].resistance, ok ? value / 10.0 : 0.0);
}

void TstZelnor3Parse::resistanceExampleLine()
{
    Zelnor3Data d = zelnor3Through(15);
    d.resistancesValid = false;
    QVERIFY(decodeResistances(d, resistanceExample));
    for (int i = 0; i < Zelnor3Data::MaxCells; ++i)
        QCOMPARE(d.cells[i].resistance, i < 4 ? 3.5 : 0.0);
    QCOMPARE(d.resistanceSum, 14.0);
    QCOMPARE(d.resistancesValid, true);

    // Nothing else of the record changes.
    Zelnor3Data expected = zelnor3Through(15);
    for (int i = 0; i < Zelnor3Data::MaxCells; ++i)
        expected.cells[i].resistance = d.cells[i].resistance;
    expected.resistanceSum = 14.0;
    QCOMPARE(firstDifference(d, expected), QString());
}

void TstZelnor3Parse::resistanceLineRejected_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << QString();
    QTest::newRow("no mark") << resistanceExample.mid(1);
    QTest::newRow("blank before the mark") << QStringLiteral(" ") + resistanceExample;
    QTest::newRow("telemetry line") << zelnor3Example;
    QTest::newRow("mark only") << QStringLiteral("!");
    QTest::newRow("15 values") << resistanceExample.left(resistanceExample.lastIndexOf(QLatin1Char(',')));
    QTest::newRow("17 values") << resistanceExample + QStringLiteral(",0");
    QTest::newRow("trailing comma") << resistanceExample + QStringLiteral(",");
}

void TstZelnor3Parse::resistanceLineRejected()
{
    QFETCH(QString, line);
    Zelnor3Data d = marked();
    d.resistancesValid = false;
    const Zelnor3Data before = d;
    QVERIFY(!decodeResistances(d, line));
    QCOMPARE(firstDifference(d, before), QString());
}

void TstZelnor3Parse::resistanceLineTrimmedAfterTheMark()
{
    Zelnor3Data d;
    QVERIFY(decodeResistances(d, QStringLiteral("!35,35,35,35,0,0,0,0,0,0,0,0,0,0,0, 12 \r\n")));
    QCOMPARE(d.cells[15].resistance, 1.2);
    QCOMPARE(d.resistanceSum, 14.0 + 1.2);
    QCOMPARE(d.resistancesValid, true);
}

void TstZelnor3Parse::unreadableResistanceLeavesCellOut()
{
    Zelnor3Data d = marked();
    QVERIFY(decodeResistances(d, withField(withField(resistanceExample, 1, QStringLiteral("x")), 15, QStringLiteral("-5"))));
    QCOMPARE(d.cells[1].resistance, 7.5); // kept from before
    QCOMPARE(d.cells[0].resistance, 3.5);
    QCOMPARE(d.cells[15].resistance, -0.5);
    QCOMPARE(d.resistanceSum, 3.5 + 3.5 + 3.5 - 0.5); // the previous sum is not carried over
    QCOMPARE(d.resistancesValid, true);
}

void TstZelnor3Parse::fileLineOfDecodedExample()
{
    Zelnor3Data d;
    QVERIFY(decode(d, zelnor3Example));
    QCOMPARE(d.toFileLine(),
             QStringLiteral("#04C05____B2,03600,16800,02000,235,01500,00045,4200,1,4205,0,4198,3,"
                            "4201,:,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,"
                            "0,0000,0,0000,0,0000,0"));
}

void TstZelnor3Parse::fileLineRoundTrip_data()
{
    QTest::addColumn<QString>("line");
    const QString &e = zelnor3Example;
    QTest::newRow("example") << e;
    QTest::newRow("energy in tens, test mode, LiHV, 1000 mA")
        << withField(withChars(withChars(withChars(withChars(e, 7, QStringLiteral("1")), 3, QStringLiteral("T")),
                                         4, QStringLiteral("11")), 11, QStringLiteral("4")),
                     5, QStringLiteral("150"));
    QTest::newRow("no balancer data, NiCd, no balancing")
        << withChars(withChars(withChars(e, 10, QStringLiteral("_")), 4, QStringLiteral("00")), 11, QStringLiteral("0"));
    QTest::newRow("discharge, 250 mA") << withChars(withChars(e, 3, QStringLiteral("D")), 11, QStringLiteral("1"));
    QTest::newRow("format, 750 mA") << withChars(withChars(e, 3, QStringLiteral("F")), 11, QStringLiteral("3"));
    QTest::newRow("no cells") << withChars(e, 1, QStringLiteral("00"));
    QTest::newRow("16 cells") << zelnor3LineWithCells(16);
    QTest::newRow("15 cells") << zelnor3LineWithCells(15);
    QTest::newRow("blanks and signs")
        << withField(withField(withField(withChars(e, 1, QStringLiteral(" 3")), 1, QStringLiteral(" 42 ")), 3,
                               QStringLiteral("+7")), 9, QStringLiteral("-12"));
    QTest::newRow("negative values")
        << withField(withField(withField(e, 3, QStringLiteral("-150")), 4, QStringLiteral("-5")), 6, QStringLiteral("-1"));
    QTest::newRow("extreme values")
        << withField(withField(withField(withField(e, 1, QStringLiteral("2147483647")), 2, QStringLiteral("-2147483648")),
                               7, QStringLiteral("-999")), 9, QStringLiteral("9999"));
    QTest::newRow("largest energy in tens")
        << withField(withChars(e, 7, QStringLiteral("1")), 5, QStringLiteral("214748364"));
    QTest::newRow("placeholder-like flags") << withChars(e, 6, QStringLiteral("%1%2B"));
    QTest::newRow("Latin-1 and wider flags") << withChars(e, 6, QStringLiteral("\u00e9\u0143E\u00ffB"));
    QTest::newRow("levels of every kind") << withField(withField(withField(e, 8, QStringLiteral("A")), 10, QStringLiteral("9x")), 16, QStringLiteral(":"));
    QTest::newRow("Zelnor 2+") << zelnor2PlusExample;
    QTest::newRow("Zelnor 2") << zelnor2Example;
    QTest::newRow("Balvex") << balvexExample;
    QTest::newRow("Balvex, 12 cells") << balvexLineWithCells(12);
    QTest::newRow("Balvex, 250 mA") << withChars(balvexExample, 6, QStringLiteral("B"));
}

void TstZelnor3Parse::fileLineRoundTrip()
{
    QFETCH(QString, line);
    Zelnor3Data decoded;
    QVERIFY(decode(decoded, line));
    const QString written = decoded.toFileLine();
    Zelnor3Data reread;
    QVERIFY2(decode(reread, written), qPrintable(written));
    QCOMPARE(reread.device, int(Zelnor3Data::Zelnor3));
    QCOMPARE(firstDifference(reread, decoded, false), QString());
    QCOMPARE(reread.toFileLine(), written);
}

// Whatever values a record holds within the devices' ranges, its file line
// decodes back to them.
void TstZelnor3Parse::generatedRecordsRoundTrip()
{
    QRandomGenerator random(3);
    for (int n = 0; n < 20000; ++n) {
        const Zelnor3Data original = randomRecord(random);
        const QString line = original.toFileLine();
        Zelnor3Data decoded;
        QVERIFY2(decode(decoded, line), qPrintable(line));
        QCOMPARE(decoded.toFileLine(), line);
        QCOMPARE(decoded.cellCount, original.cellCount);
        QCOMPARE(decoded.mode, original.mode);
        QCOMPARE(decoded.cellType, original.cellType);
        const auto flagsOf = [](const Zelnor3Data &r) {
            return QByteArray() + r.flag1 + r.flag2 + r.flag3 + r.flag4 + r.flag5;
        };
        QCOMPARE(flagsOf(decoded), flagsOf(original));
        QCOMPARE(decoded.ballansingCurrent, original.ballansingCurrent);
        QCOMPARE(decoded.time, original.time);
        QCOMPARE(decoded.voltage, original.voltage);
        QCOMPARE(decoded.current, original.current);
        QCOMPARE(decoded.temperature, original.temperature);
        QCOMPARE(decoded.energy, original.energy);
        QCOMPARE(decoded.internalResistance, original.internalResistance);
        for (int i = 0; i <= original.cellCount && i < Zelnor3Data::MaxCells; ++i) {
            QCOMPARE(decoded.cells[i].voltage, original.cells[i].voltage);
            QCOMPARE(decoded.cells[i].balanceLevel, original.cells[i].balanceLevel);
        }
    }
}

// The scanning decoder reads every line as the splitting decoder did, one
// working record carried from line to line as the serial reader keeps it.
void TstZelnor3Parse::generatedLinesDecodeAsBefore()
{
    QRandomGenerator random(11);
    Zelnor3Data d = marked();
    int accepted = 0;
    for (int n = 0; n < 100000; ++n) {
        const QString line = randomLine(random);
        const bool kept = line.startsWith(QLatin1Char('!')) ? decodeResistances(d, line) : decode(d, line);
        if (QTest::currentTestFailed())
            return;
        accepted += kept ? 1 : 0;
    }
    // Both outcomes occur often, so that both are compared.
    QVERIFY2(accepted > 10000 && accepted < 90000, qPrintable(QString::number(accepted)));
}

void TstZelnor3Parse::latin1BytesAreNoCommas_data()
{
    QTest::addColumn<QString>("line");
    // The last field is not read for four cells; its characters only count
    // as no comma. 0xAC and 0x2C differ in the high bit alone.
    QTest::newRow("beyond ASCII, read as one field")
            << withField(zelnor3Example, 38, QStringLiteral("0\u00ac\u00ff\u00800"));
    QTest::newRow("beyond ASCII in a number")
            << withField(zelnor3Example, 7, QStringLiteral("42\u00ac0"));
    QTest::newRow("beyond ASCII in the head")
            << withChars(zelnor3Example, 7, QStringLiteral("\u00ac"));
}

// Bytes of a Latin-1 line beyond ASCII decode as the line's characters do.
void TstZelnor3Parse::latin1BytesAreNoCommas()
{
    QFETCH(QString, line);
    Zelnor3Data fromText = marked();
    const bool accepted = decode(fromText, line);
    const QByteArray bytes = line.toLatin1();
    Zelnor3Data fromBytes = marked();
    QCOMPARE(fromBytes.parse(QLatin1String(bytes)), accepted);
    QCOMPARE(firstDifference(fromBytes, fromText), QString());
}

QTEST_GUILESS_MAIN(TstZelnor3Parse)
#include "tst_zelnor3parse.moc"
