#ifndef ZELNOR3DATA_H
#define ZELNOR3DATA_H

#include <QLatin1String>
#include <QString>
#include <QStringView>

// One telemetry sample of a charger or balancer, whatever dialect it came in.
// Units: mV, mA, mAh, seconds, tenths of a degree Celsius, milliohm.
struct CellData
{
    int voltage = 0;        // mV
    int balanceLevel = 0;   // percent, 0..100 in steps of 10
    int balanceCharge = 0;  // percent x mA x s; 360000 make 1 mAh
    double resistance = 0.0; // milliohm
};

class Zelnor3Data
{
public:
    enum DeviceKind { Zelnor3 = 0, Zelnor2 = 1, Zelnor2Plus = 2, Balvex = 3, NoDevice = 4 };
    enum Mode { Charge = 0, Discharge = 1, Balancing = 2, Format = 3, Test = 4, NoMode = 5 };
    enum CellType { NiCd = 0, NiMh, Pb, RAM, LiIo, LiPo, LiTa, LiFe, LiS, NiZn, LiXX, LiHV, NoCellType };

    static constexpr int MaxCells = 16;

    int balanceCharge = 0;
    int mode = NoMode;
    int cellType = NoCellType;
    char flag1 = '_';
    char flag2 = '_';
    char flag3 = '_';
    char flag4 = '_';
    char flag5 = '_';
    int ballansingCurrent = 0;
    int time = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int voltage = 0;
    int current = 0;
    int temperature = 0;
    int energy = 0;
    int internalResistance = 0;
    int voltageDelta = 0;
    int cellCount = 0;
    CellData cells[MaxCells];
    int cellVoltageMax = 0;
    int cellVoltageMin = 0;
    int cellVoltageAvg = 0;
    int balanceLevelMax = 0;
    int device = NoDevice;
    bool resistancesValid = false;
    double resistanceSum = 0.0;

    // Sets time and the hour, minute and second derived from it.
    void setTime(int seconds);
    // True when hour, minute and second are those that setTime() derives.
    bool clockFollowsTime() const;
    // Largest balancing charge among the counted cells, in mAh (never below 0).
    int maxBalanceCharge() const;

    // Decodes a telemetry line of any device dialect into this record. The record
    // is not cleared: fields the dialect does not carry keep their values, and a
    // rejected line leaves the fields decoded before the failing one written.
    // A line whose cell count the record cannot hold (below 0, above 16, above 12
    // for Balvex) is rejected, though the count itself stays written; so is a
    // line with a cell voltage beyond the four characters the wire gives it
    // (-999 to 9999 mV), which is stored as 0.
    bool parse(const QString &line);
    bool parse(QStringView line);
    // The same for a line of ASCII text held as its bytes.
    bool parse(QLatin1String line);
    // Applies a "!" line of 16 cell resistances (tenths of a milliohm).
    bool parseResistances(const QString &line);
    // The record as a data-file line in the Zelnor 3 dialect.
    QString toFileLine() const;
    // The cell resistances as the "!" line that parseResistances() reads back.
    QString toResistanceLine() const;

    static QString deviceName(int code);   // translated
    static QString modeName(int code);     // translated; empty for unknown codes
    static QString cellTypeName(int code); // not translated
    // Per-cell voltage axis bounds of a chemistry in mV; 0 for unknown codes.
    static int chemistryVoltageLow(int cellType);
    static int chemistryVoltageHigh(int cellType);

private:
    // A stretch of a telemetry line, and the fields the line falls into at its
    // commas; both refer into the line, whose characters are QChar or the
    // bytes of ASCII text (defined with the decoders).
    template<typename Char>
    class Text;
    template<typename Char>
    class Fields;

    template<typename View>
    bool parseLine(View line);

    // One decoder per device dialect; each writes the fields it carries in wire
    // order and stops at the first field that fails its check.
    template<typename Char>
    bool parseZelnor3(Fields<Char> &fields);
    template<typename Char>
    bool parseZelnor2Plus(Fields<Char> &fields);
    template<typename Char>
    bool parseZelnor2(Fields<Char> &fields);
    template<typename Char>
    bool parseBalvex(Fields<Char> &fields);

    template<typename Char>
    bool readCellCount(const Text<Char> &text, int maxCount);
    template<typename Char>
    bool readCellVoltage(int cell, Fields<Char> &fields, int field);
    template<typename Char>
    bool readOlderChemistry(const Text<Char> &text);
    template<typename Char>
    bool readOlderValues(const Text<Char> &head, const Text<Char> &voltageText,
                         const Text<Char> &currentText, const Text<Char> &temperatureText,
                         const Text<Char> &energyText);
    void updateCellStatistics();
};

#endif // ZELNOR3DATA_H
