// The telemetry record itself: defaults, vocabularies, time and balancing-charge
// helpers, and the data-file line it writes.
#include "zelnor3data.h"
#include "markingtranslator.h"

#include <QCoreApplication>
#include <QtTest>

#include <limits>

namespace {

// The record the file format's own example describes.
Zelnor3Data exampleRecord()
{
    Zelnor3Data d;
    d.cellCount = 4;
    d.mode = Zelnor3Data::Charge;
    d.cellType = Zelnor3Data::LiPo;
    d.flag5 = 'B';
    // Written to the line as a single digit, the number of 250 steps: 500 gives the 2 that ends
    // the first field.
    d.ballansingCurrent = 500;
    d.setTime(3600);
    d.voltage = 16800;
    d.current = 2000;
    d.temperature = 235;
    d.energy = 1500;
    d.internalResistance = 45;
    const int voltages[] = {4200, 4205, 4198, 4201};
    // A level is written as one character, '0' plus a tenth of the level, so 10, 0, 30 and 100
    // become 1, 0, 3 and ':', the character after '9'.
    const int levels[] = {10, 0, 30, 100};
    for (int i = 0; i < 4; ++i) {
        d.cells[i].voltage = voltages[i];
        d.cells[i].balanceLevel = levels[i];
    }
    return d;
}

// Splits the written line at its commas, so tests can address a field by index. Field 0 is the
// fixed-width head, fields 1 to 6 are time, voltage, current, temperature, energy and internal
// resistance, and 16 pairs of cell voltage and balance level follow. Cell i therefore sits at 7 +
// 2 * i and 8 + 2 * i, and a full line has 7 + 32 = 39 fields.
QStringList fieldsOf(const Zelnor3Data &d)
{
    return d.toFileLine().split(QLatin1Char(','));
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table; the test then runs once per row. Column names are plain strings, so
// they and their types must match the QFETCH and QTEST uses by hand. Most line tests start from
// exampleRecord() and change only what they examine, so editing that record shifts their expected
// values too.
class TstZelnor3Data : public QObject
{
    Q_OBJECT

private slots:
    void defaultRecord();
    void deviceName_data();
    void deviceName();
    void modeName_data();
    void modeName();
    void chemistry_data();
    void chemistry();
    void namesGoThroughTranslation();
    void setTime_data();
    void setTime();
    void maxBalanceCharge_data();
    void maxBalanceCharge();

    void exampleFileLine();
    void numericFieldPadding_data();
    void numericFieldPadding();
    void energyInTensWhenFlag2IsOne_data();
    void energyInTensWhenFlag2IsOne();
    void balancingCurrentDigit_data();
    void balancingCurrentDigit();
    void modeLetter_data();
    void modeLetter();
    void flagsWrittenVerbatim();
    void cellSlotsUpToCellCount_data();
    void cellSlotsUpToCellCount();
    void balanceLevelCharacter_data();
    void balanceLevelCharacter();
};

// Checks a record nobody has filled in. Its numbers are 0 and its flags '_', but device, mode and
// cell type start at 4, 5 and 12, the codes whose names are "None"; a 0 there would already mean a
// real device, charging and NiCd.
void TstZelnor3Data::defaultRecord()
{
    const Zelnor3Data d;
    QCOMPARE(d.balanceCharge, 0);
    QCOMPARE(d.mode, 5);
    QCOMPARE(d.cellType, 12);
    QCOMPARE(d.flag1, '_');
    QCOMPARE(d.flag2, '_');
    QCOMPARE(d.flag3, '_');
    QCOMPARE(d.flag4, '_');
    QCOMPARE(d.flag5, '_');
    QCOMPARE(d.ballansingCurrent, 0);
    QCOMPARE(d.time, 0);
    QCOMPARE(d.hour, 0);
    QCOMPARE(d.minute, 0);
    QCOMPARE(d.second, 0);
    QCOMPARE(d.voltage, 0);
    QCOMPARE(d.current, 0);
    QCOMPARE(d.temperature, 0);
    QCOMPARE(d.energy, 0);
    QCOMPARE(d.internalResistance, 0);
    QCOMPARE(d.voltageDelta, 0);
    QCOMPARE(d.cellCount, 0);
    for (const CellData &cell : d.cells) {
        QCOMPARE(cell.voltage, 0);
        QCOMPARE(cell.balanceLevel, 0);
        QCOMPARE(cell.balanceCharge, 0);
        QCOMPARE(cell.resistance, 0.0);
    }
    QCOMPARE(d.cellVoltageMax, 0);
    QCOMPARE(d.cellVoltageMin, 0);
    QCOMPARE(d.cellVoltageAvg, 0);
    QCOMPARE(d.balanceLevelMax, 0);
    QCOMPARE(d.device, 4);
    QCOMPARE(d.resistancesValid, false);
    QCOMPARE(d.resistanceSum, 0.0);

    // Ties the three default codes to the name tables, so renumbering a table without moving the
    // default fails here.
    QCOMPARE(Zelnor3Data::deviceName(d.device), QStringLiteral("None"));
    QCOMPARE(Zelnor3Data::modeName(d.mode), QStringLiteral("None"));
    QCOMPARE(Zelnor3Data::cellTypeName(d.cellType), QStringLiteral("None"));
}

// Code 4 is the regular "None", and codes outside the table on either side, such as 7 and -1, give
// the same name.
void TstZelnor3Data::deviceName_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "Zelnor 3";
    QTest::newRow("1") << 1 << "Zelnor 2";
    QTest::newRow("2") << 2 << "Zelnor 2+";
    QTest::newRow("3") << 3 << "Balvex";
    QTest::newRow("4") << 4 << "None";
    QTest::newRow("7") << 7 << "None";
    QTest::newRow("-1") << -1 << "None";
}

void TstZelnor3Data::deviceName()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(Zelnor3Data::deviceName(code), name);
}

// Unlike device names, an unknown mode gives an empty string; only code 5 is named "None".
// namesGoThroughTranslation() relies on this difference.
void TstZelnor3Data::modeName_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "Charge";
    QTest::newRow("1") << 1 << "Discharge";
    QTest::newRow("2") << 2 << "Balancing";
    QTest::newRow("3") << 3 << "Format";
    QTest::newRow("4") << 4 << "Test";
    QTest::newRow("5") << 5 << "None";
    QTest::newRow("6") << 6 << "";
    QTest::newRow("-1") << -1 << "";
}

void TstZelnor3Data::modeName()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(Zelnor3Data::modeName(code), name);
}

// One row covers three lookups by the same code: the name and the low and high voltage limits.
// Code 12 and codes outside the table share the name "None" and the limits 0 and 0.
void TstZelnor3Data::chemistry_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::newRow("0") << 0 << "NiCd" << 850 << 1850;
    QTest::newRow("1") << 1 << "NiMh" << 1000 << 1850;
    QTest::newRow("2") << 2 << "Pb" << 1800 << 2550;
    QTest::newRow("3") << 3 << "RAM" << 1000 << 1850;
    QTest::newRow("4") << 4 << "LiIo" << 3000 << 4300;
    QTest::newRow("5") << 5 << "LiPo" << 3300 << 4350;
    QTest::newRow("6") << 6 << "LiTa" << 2400 << 3600;
    QTest::newRow("7") << 7 << "LiFe" << 2800 << 3800;
    QTest::newRow("8") << 8 << "LiS" << 1700 << 2850;
    QTest::newRow("9") << 9 << "NiZn" << 1100 << 1980;
    QTest::newRow("10") << 10 << "LiXX" << 2800 << 4750;
    QTest::newRow("11") << 11 << "LiHV" << 3300 << 4550;
    QTest::newRow("12") << 12 << "None" << 0 << 0;
    QTest::newRow("13") << 13 << "None" << 0 << 0;
    QTest::newRow("-1") << -1 << "None" << 0 << 0;
}

void TstZelnor3Data::chemistry()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(int, low);
    QFETCH(int, high);
    QCOMPARE(Zelnor3Data::cellTypeName(code), name);
    QCOMPARE(Zelnor3Data::chemistryVoltageLow(code), low);
    QCOMPARE(Zelnor3Data::chemistryVoltageHigh(code), high);
}

// Looks up the same codes without and with a translator installed, which shows that device and
// mode names are translated at each call, while chemistry names stay as they are.
void TstZelnor3Data::namesGoThroughTranslation()
{
    QStringList sourceNames;
    // From -1 to 6 takes in every valid device and mode code and an unknown one at each end. The
    // second loop must use the same range and order, because the lists are compared index by
    // index.
    for (int code = -1; code <= 6; ++code)
        sourceNames << Zelnor3Data::deviceName(code) << Zelnor3Data::modeName(code);

    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QStringList translatedNames;
    for (int code = -1; code <= 6; ++code)
        translatedNames << Zelnor3Data::deviceName(code) << Zelnor3Data::modeName(code);
    const QString chemistry = Zelnor3Data::cellTypeName(Zelnor3Data::LiFe);
    const QString noChemistry = Zelnor3Data::cellTypeName(Zelnor3Data::NoCellType);
    // All names are collected before this point and compared after it. The comparison macros
    // return from the function on failure, so a comparison placed earlier could skip this call.
    QCoreApplication::removeTranslator(&translator);

    // Guards the loop below, which indexes both lists by the length of the first.
    QCOMPARE(translatedNames.size(), sourceNames.size());
    for (int i = 0; i < sourceNames.size(); ++i) {
        // The empty name of an unknown mode is no text to translate.
        const QString expected = sourceNames.at(i).isEmpty()
                                     ? QString()
                                     : QStringLiteral("Zelnor3Data|") + sourceNames.at(i);
        QCOMPARE(translatedNames.at(i), expected);
    }
    // No "Zelnor3Data|" prefix is expected, even for "None", which does get one as a device or
    // mode name.
    QCOMPARE(chemistry, QStringLiteral("LiFe"));
    QCOMPARE(noChemistry, QStringLiteral("None"));
}

// The largest int splits as 596523 * 3600 = 2147482800, leaving 847 seconds, or 14 minutes and 7
// seconds; hours are not wrapped at 24. Division truncates towards zero, so -3725 gives -1, -2 and
// -5, all three parts carrying the sign.
void TstZelnor3Data::setTime_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::newRow("3725") << 3725 << 1 << 2 << 5;
    QTest::newRow("0") << 0 << 0 << 0 << 0;
    QTest::newRow("one hour") << 3600 << 1 << 0 << 0;
    QTest::newRow("just under a day") << 86399 << 23 << 59 << 59;
    QTest::newRow("largest") << std::numeric_limits<int>::max() << 596523 << 14 << 7;
    QTest::newRow("negative") << -3725 << -1 << -2 << -5;
}

void TstZelnor3Data::setTime()
{
    QFETCH(int, seconds);
    Zelnor3Data d;
    d.setTime(seconds);
    QCOMPARE(d.time, seconds);
    QTEST(d.hour, "hour");
    QTEST(d.minute, "minute");
    QTEST(d.second, "second");
}

// Stored charges count 360000 to the mAh, and the result is the largest one among the counted
// cells in whole mAh, rounded down: 359999 gives 0. The result does not fall below 0, even when
// all charges are negative.
void TstZelnor3Data::maxBalanceCharge_data()
{
    QTest::addColumn<QVector<int>>("charges");
    QTest::addColumn<int>("cellCount");
    QTest::addColumn<int>("mAh");
    const QVector<int> three = {2 * 360000, 360000 - 1, 3 * 360000};
    QTest::newRow("three cells") << three << 3 << 3;
    // The largest charge is in the third cell, so a count of 2 must leave it out and return 2
    // instead of 3.
    QTest::newRow("third cell not counted") << three << 2 << 2;
    QTest::newRow("no cells") << three << 0 << 0;
    QTest::newRow("negative count") << three << -1 << 0;
    QTest::newRow("negative charges count as 0") << QVector<int>{-5 * 360000, -1} << 2 << 0;
    QTest::newRow("just under 1 mAh") << QVector<int>{360000 - 1} << 1 << 0;

    QVector<int> sixteen(16, 360000);
    // The maximum is put in the last slot, so the result is 9 only if the search reaches it. With
    // a count of 40 it must also stop there, as there are only 16 slots.
    sixteen[15] = 9 * 360000;
    QTest::newRow("all 16 slots") << sixteen << 16 << 9;
    QTest::newRow("count beyond the slots") << sixteen << 40 << 9;
}

void TstZelnor3Data::maxBalanceCharge()
{
    QFETCH(QVector<int>, charges);
    QFETCH(int, cellCount);
    Zelnor3Data d;
    // A row may hold at most 16 charges, one per slot; slots it does not name keep their default
    // of 0.
    for (int i = 0; i < charges.size(); ++i)
        d.cells[i].balanceCharge = charges.at(i);
    d.cellCount = cellCount;
    QTEST(d.maxBalanceCharge(), "mAh");
}

// Pins the whole line at once. After the four counted cells the fifth pair also comes from the
// record, and it reads 0000,0 only because that cell still has its defaults.
void TstZelnor3Data::exampleFileLine()
{
    QCOMPARE(exampleRecord().toFileLine(),
             QStringLiteral("#04C05____B2,03600,16800,02000,235,01500,00045,4200,1,4205,0,4198,3,"
                            "4201,:,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,"
                            "0,0000,0,0000,0,0000,0"));
}

// The column "field" is the index in the split line. Widths are minimums that include the sign:
// five characters, or three for temperature, so -150 becomes -0150 and -5 becomes -05. Longer
// values are written in full and not cut, as 123456 shows.
void TstZelnor3Data::numericFieldPadding_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("time short") << 1 << 7 << "00007";
    QTest::newRow("time long") << 1 << 123456 << "123456";
    QTest::newRow("time negative") << 1 << -150 << "-0150";
    QTest::newRow("voltage") << 2 << 4200 << "04200";
    QTest::newRow("voltage negative") << 2 << -1 << "-0001";
    QTest::newRow("current negative") << 3 << -150 << "-0150";
    QTest::newRow("current largest") << 3 << std::numeric_limits<int>::max() << "2147483647";
    QTest::newRow("temperature") << 4 << 5 << "005";
    QTest::newRow("temperature negative") << 4 << -5 << "-05";
    QTest::newRow("temperature wide") << 4 << 1234 << "1234";
    QTest::newRow("energy") << 5 << 12 << "00012";
    QTest::newRow("energy smallest") << 5 << std::numeric_limits<int>::min() << "-2147483648";
    QTest::newRow("internal resistance") << 6 << 45 << "00045";
}

void TstZelnor3Data::numericFieldPadding()
{
    QFETCH(int, field);
    QFETCH(int, value);
    Zelnor3Data d = exampleRecord();
    // Ordered like the fields of the line, so one index picks both the member to set and the text
    // to check. Entry 0 is null because field 0 is the head, not a single number; rows must use 1
    // to 6.
    int *const targets[] = {nullptr, &d.time, &d.voltage, &d.current, &d.temperature, &d.energy,
                            &d.internalResistance};
    *targets[field] = value;
    const QStringList fields = fieldsOf(d);
    // A wide or negative value must not change the number of fields.
    QCOMPARE(fields.size(), 39);
    QTEST(fields.at(field), "text");
}

// With flag2 at '1' the energy is divided by ten, truncating towards zero: 1505 gives 150, -1505
// gives -150 and 9 gives 0. Any other flag tried here leaves the value in mAh.
void TstZelnor3Data::energyInTensWhenFlag2IsOne_data()
{
    QTest::addColumn<char>("flag2");
    QTest::addColumn<int>("energy");
    QTest::addColumn<QString>("text");
    QTest::newRow("tens truncated") << '1' << 1505 << "00150";
    QTest::newRow("tens negative") << '1' << -1505 << "-0150";
    QTest::newRow("below ten") << '1' << 9 << "00000";
    QTest::newRow("mAh") << '_' << 1505 << "01505";
    QTest::newRow("other flag") << '2' << 1505 << "01505";
}

void TstZelnor3Data::energyInTensWhenFlag2IsOne()
{
    QFETCH(char, flag2);
    QFETCH(int, energy);
    Zelnor3Data d = exampleRecord();
    d.flag2 = flag2;
    d.energy = energy;
    QTEST(fieldsOf(d).at(5), "text");
    // The flag itself still appears in the line, at position 7: after '#', two digits of cell
    // count, the mode letter, two digits of cell type and flag1.
    QCOMPARE(d.toFileLine().at(7), QLatin1Char(flag2));
}

// Only exact multiples of 250 up to 1000 have a digit of their own. Other values are not rounded
// to the nearest step: 300, 1250 and -250 all give 0, the same as no current.
void TstZelnor3Data::balancingCurrentDigit_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("digit");
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("250") << 250 << "1";
    QTest::newRow("500") << 500 << "2";
    QTest::newRow("750") << 750 << "3";
    QTest::newRow("1000") << 1000 << "4";
    QTest::newRow("1250") << 1250 << "0";
    QTest::newRow("not a step") << 300 << "0";
    QTest::newRow("negative") << -250 << "0";
}

void TstZelnor3Data::balancingCurrentDigit()
{
    QFETCH(int, current);
    Zelnor3Data d = exampleRecord();
    d.ballansingCurrent = current;
    const QString head = fieldsOf(d).at(0);
    // With the head at exactly 12 characters, mid(11) below is just the last one, the digit.
    QCOMPARE(head.size(), 12);
    QTEST(head.mid(11), "digit");
}

void TstZelnor3Data::modeLetter_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("letter");
    QTest::newRow("charge") << 0 << "C";
    QTest::newRow("discharge") << 1 << "D";
    QTest::newRow("balancing") << 2 << "B";
    QTest::newRow("format") << 3 << "F";
    QTest::newRow("test") << 4 << "T";
}

void TstZelnor3Data::modeLetter()
{
    QFETCH(int, mode);
    Zelnor3Data d = exampleRecord();
    d.mode = mode;
    // Position 3 follows '#' and the two digits of the cell count.
    QTEST(d.toFileLine().mid(3, 1), "letter");
}

void TstZelnor3Data::flagsWrittenVerbatim()
{
    // '%' followed by a digit must not be taken for a placeholder.
    Zelnor3Data d = exampleRecord();
    // Together with the next three flags this puts "%2" and "%9" in the head, which QString::arg()
    // would replace if the flags were inserted before a later argument.
    d.flag1 = '%';
    d.flag2 = '2';
    d.flag3 = '%';
    d.flag4 = '9';
    d.flag5 = '\xe9'; // Latin-1 e acute
    // Count and cell type are both 11, so the two-digit numbers on either side of the mode letter
    // are filled without a leading zero.
    d.cellCount = 11;
    d.cellType = Zelnor3Data::LiHV;
    QCOMPARE(fieldsOf(d).at(0), QStringLiteral("#11C11%2%9\u00e92"));
}

// One slot more than the cell count is written from the record, up to all 16: a count of 2 writes
// 3 slots and 15 writes 16. A count of -1 follows the same rule and writes none.
void TstZelnor3Data::cellSlotsUpToCellCount_data()
{
    QTest::addColumn<int>("cellCount");
    QTest::addColumn<int>("slotsWritten");
    QTest::newRow("none counted") << 0 << 1;
    QTest::newRow("two") << 2 << 3;
    QTest::newRow("fifteen") << 15 << 16;
    QTest::newRow("sixteen") << 16 << 16;
    QTest::newRow("beyond the slots") << 40 << 16;
    QTest::newRow("negative") << -1 << 0;
}

void TstZelnor3Data::cellSlotsUpToCellCount()
{
    QFETCH(int, cellCount);
    QFETCH(int, slotsWritten);
    Zelnor3Data d = exampleRecord();
    d.cellCount = cellCount;
    // Every slot gets data, also those past the count, so a slot reads 0000,0 only if the writer
    // left it out. The voltages all differ, which would expose shifted slots. Levels run from 0 to
    // 100 and start again: slot 10 has 100 and slot 11 has 0.
    for (int i = 0; i < Zelnor3Data::MaxCells; ++i) {
        d.cells[i].voltage = 3001 + i;
        d.cells[i].balanceLevel = 10 * (i % 11);
    }
    const QStringList fields = fieldsOf(d);
    // Unwritten slots are filled with zeros and not dropped, so the field count does not depend on
    // the cell count.
    QCOMPARE(fields.size(), 39);
    for (int i = 0; i < Zelnor3Data::MaxCells; ++i) {
        const bool written = i < slotsWritten;
        QCOMPARE(fields.at(7 + 2 * i), written ? QString::number(3001 + i) : QStringLiteral("0000"));
        // The writer's rule restated for the level 10 * (i % 11): slot 3 gives '3' and slot 10
        // gives ':'.
        QCOMPARE(fields.at(8 + 2 * i), written ? QString(QChar('0' + i % 11)) : QStringLiteral("0"));
    }
}

// The voltage is padded to four characters including its sign, so 42 becomes 0042 and -42 becomes
// -042.
void TstZelnor3Data::balanceLevelCharacter_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("voltage");
    QTest::addColumn<QString>("pair");
    QTest::newRow("0 %") << 0 << 4200 << "4200,0";
    QTest::newRow("50 %") << 50 << 4200 << "4200,5";
    QTest::newRow("90 %") << 90 << 4200 << "4200,9";
    QTest::newRow("100 %") << 100 << 4200 << "4200,:";
    QTest::newRow("short voltage") << 10 << 42 << "0042,1";
    QTest::newRow("negative voltage") << 10 << -42 << "-042,1";
}

void TstZelnor3Data::balanceLevelCharacter()
{
    QFETCH(int, level);
    QFETCH(int, voltage);
    Zelnor3Data d = exampleRecord();
    // Cell 2 lies within the example's count of 4, so it is written; its pair is at 7 + 2 * 2 = 11
    // and 12.
    d.cells[2].voltage = voltage;
    d.cells[2].balanceLevel = level;
    const QStringList fields = fieldsOf(d);
    QTEST(fields.at(11) + QLatin1Char(',') + fields.at(12), "pair");
}

// The guiless main creates a QCoreApplication, which is what installing a translator needs; no
// widgets are used here.
QTEST_GUILESS_MAIN(TstZelnor3Data)
#include "tst_zelnor3data.moc"
