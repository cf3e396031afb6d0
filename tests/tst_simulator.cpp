// The device simulator: its lines in every dialect against the program's own
// parser, the physics of its runs, its cable noise, its command reader, the
// session that paces and stops a run, the replay of data files, and the
// zelnor-sim program itself on a pseudo-terminal.
#include "cellchemistry.h"
#include "commandreader.h"
#include "datafile.h"
#include "faultinjector.h"
#include "noiseinjector.h"
#include "replaysource.h"
#include "runmodel.h"
#include "simulatoroptions.h"
#include "simulatorprocess.h"
#include "simulatorsession.h"
#include "telemetrylinemaker.h"
#include "zelnor3data.h"

#include <QCommandLineParser>
#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using Dialect = TelemetryLineMaker::Dialect;
Q_DECLARE_METATYPE(TelemetryLineMaker::Dialect)
Q_DECLARE_METATYPE(RunModel::Kind)
Q_DECLARE_METATYPE(FaultInjector::Fault)

namespace {

// Far more lines than any modelled run takes at one line a second.
constexpr int MaxRunLines = 100000;
constexpr int ProcessTimeoutMs = SimulatorProcess::TimeoutMs;

const int modelledChemistries[] = {Zelnor3Data::LiIo, Zelnor3Data::LiPo, Zelnor3Data::LiFe,
                                   Zelnor3Data::LiHV, Zelnor3Data::NiMh, Zelnor3Data::NiCd};

// Every record of the source; empty when it never ends.
QVector<Zelnor3Data> playToEnd(TelemetrySource &source)
{
    QVector<Zelnor3Data> records;
    while (!source.atEnd() && records.size() < MaxRunLines) {
        source.moveToNext();
        records << source.current();
    }
    if (!source.atEnd())
        records.clear();
    return records;
}

// Every record of a run at one line a second; empty when it never ends.
QVector<Zelnor3Data> wholeRun(RunModel::Kind kind, int cellType, int cellCount)
{
    const std::unique_ptr<RunModel> model =
        RunModel::create(kind, *CellChemistry::find(cellType), cellCount, 1.0);
    return model ? playToEnd(*model) : QVector<Zelnor3Data>();
}

// A run played as it is and with a fault, record for record; empty when it
// never ends.
struct FaultyRun
{
    QVector<Zelnor3Data> plain;
    QVector<Zelnor3Data> faulty;
};

FaultyRun withFault(FaultInjector::Fault fault, RunModel::Kind kind, int cellType, int cellCount,
                    double interval)
{
    const CellChemistry &chemistry = *CellChemistry::find(cellType);
    const std::unique_ptr<RunModel> plainRun =
        RunModel::create(kind, chemistry, cellCount, interval);
    FaultInjector faultyRun(RunModel::create(kind, chemistry, cellCount, interval), fault);
    return {playToEnd(*plainRun), playToEnd(faultyRun)};
}

int deviceOf(Dialect dialect)
{
    switch (dialect) {
    case TelemetryLineMaker::Zelnor3:
        return Zelnor3Data::Zelnor3;
    case TelemetryLineMaker::Zelnor2Plus:
        return Zelnor3Data::Zelnor2Plus;
    case TelemetryLineMaker::Zelnor2:
        return Zelnor3Data::Zelnor2;
    case TelemetryLineMaker::Balvex:
        return Zelnor3Data::Balvex;
    }
    return Zelnor3Data::NoDevice;
}

// Where `decoded` differs from `meant` in what the dialect carries; empty
// when they agree.
QString carriedMismatch(Dialect dialect, const Zelnor3Data &meant, const Zelnor3Data &decoded)
{
    QStringList mismatches;
    const auto check = [&](const QString &name, int want, int got) {
        if (want != got)
            mismatches << QStringLiteral("%1 meant %2, decoded %3").arg(name).arg(want).arg(got);
    };
    check(QStringLiteral("device"), deviceOf(dialect), decoded.device);
    check(QStringLiteral("mode"), meant.mode, decoded.mode);
    check(QStringLiteral("cellType"), meant.cellType, decoded.cellType);
    check(QStringLiteral("cellCount"), meant.cellCount, decoded.cellCount);
    check(QStringLiteral("voltage"), meant.voltage, decoded.voltage);
    if (dialect != TelemetryLineMaker::Balvex) {
        check(QStringLiteral("time"), meant.time, decoded.time);
        check(QStringLiteral("current"), meant.current, decoded.current);
        check(QStringLiteral("temperature"), meant.temperature, decoded.temperature);
        check(QStringLiteral("energy"), meant.energy, decoded.energy);
    }
    if (dialect == TelemetryLineMaker::Zelnor3 || dialect == TelemetryLineMaker::Balvex) {
        check(QStringLiteral("flag5"), meant.flag5, decoded.flag5);
        check(QStringLiteral("ballansingCurrent"), meant.ballansingCurrent,
              decoded.ballansingCurrent);
        for (int i = 0; i < meant.cellCount; ++i) {
            check(QStringLiteral("cell %1 voltage").arg(i), meant.cells[i].voltage,
                  decoded.cells[i].voltage);
            check(QStringLiteral("cell %1 level").arg(i), meant.cells[i].balanceLevel,
                  decoded.cells[i].balanceLevel);
        }
    }
    if (dialect == TelemetryLineMaker::Zelnor3) {
        check(QStringLiteral("flag1"), meant.flag1, decoded.flag1);
        check(QStringLiteral("flag2"), meant.flag2, decoded.flag2);
        check(QStringLiteral("flag3"), meant.flag3, decoded.flag3);
        check(QStringLiteral("flag4"), meant.flag4, decoded.flag4);
        check(QStringLiteral("internalResistance"), meant.internalResistance,
              decoded.internalResistance);
    }
    return mismatches.join(QStringLiteral("; "));
}

// Where the cell resistances `decoded` took from the record's "!" line differ.
QString resistanceMismatch(const Zelnor3Data &meant, const Zelnor3Data &decoded)
{
    QStringList mismatches;
    for (int i = 0; i < Zelnor3Data::MaxCells; ++i) {
        const double want = i < meant.cellCount ? meant.cells[i].resistance : 0.0;
        if (qRound(want * 10) != qRound(decoded.cells[i].resistance * 10))
            mismatches << QStringLiteral("cell %1 resistance meant %2, decoded %3")
                              .arg(i)
                              .arg(want)
                              .arg(decoded.cells[i].resistance);
    }
    return mismatches.join(QStringLiteral("; "));
}

int cellSpread(const Zelnor3Data &record)
{
    const auto cells = std::minmax_element(
        record.cells, record.cells + record.cellCount,
        [](const CellData &a, const CellData &b) { return a.voltage < b.voltage; });
    return cells.second->voltage - cells.first->voltage;
}

int lowestCell(const Zelnor3Data &record)
{
    int lowest = record.cells[0].voltage;
    for (int i = 1; i < record.cellCount; ++i)
        lowest = qMin(lowest, record.cells[i].voltage);
    return lowest;
}

bool decodes(const QByteArray &line)
{
    Zelnor3Data record;
    const QString text = QString::fromLatin1(line);
    return line.startsWith('!') ? record.parseResistances(text) : record.parse(text);
}

// The lines a listening program makes of a byte stream. It ends a line at a
// line feed, except within three bytes of a "#", where it takes a line feed
// or another control byte for the decimal digits of its value; it drops other
// bytes that are not printable.
QByteArrayList framedLines(const QByteArray &stream)
{
    QByteArrayList lines;
    QByteArray line;
    int sinceHash = 0;
    for (const char byte : stream) {
        const auto b = static_cast<signed char>(byte);
        if (b == '#') {
            sinceHash = 0;
            line += b;
        } else if (++sinceHash <= 3 && b < 32) {
            line += QByteArray::number(int(b)).rightJustified(2, '0');
        } else if (b == '\n') {
            lines << line;
            line.clear();
        } else if (QChar(uchar(b)).isPrint()) {
            line += b;
        }
    }
    return lines;
}

QByteArrayList decodingLines(const QByteArray &stream)
{
    QByteArrayList lines = framedLines(stream);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QByteArray &line) { return !decodes(line); }),
                lines.end());
    return lines;
}

// The lines a run sends in `dialect`, cell resistances included, up to `limit`
// telemetry lines.
QByteArrayList runLines(Dialect dialect, RunModel::Kind kind, int cellType, int cellCount,
                        int limit)
{
    QByteArrayList lines;
    for (const Zelnor3Data &record : wholeRun(kind, cellType, cellCount).mid(0, limit)) {
        lines << TelemetryLineMaker::telemetryLine(dialect, record);
        if (record.resistancesValid && TelemetryLineMaker::hasResistanceLines(dialect))
            lines << TelemetryLineMaker::resistanceLine(record);
    }
    return lines;
}

QByteArray noisyStream(const QByteArrayList &lines, double rate, quint32 seed,
                       QByteArrayList *wholeLines = nullptr)
{
    NoiseInjector noise(rate, seed);
    QByteArray stream;
    for (const QByteArray &line : lines) {
        bool whole;
        stream += noise.pass(line, &whole);
        if (whole && wholeLines)
            *wholeLines << line;
    }
    return stream;
}

// The simulator program on a pseudo-terminal, and a serial port on its line.
class ListenedSimulator : public SimulatorProcess
{
public:
    explicit ListenedSimulator(const QStringList &arguments)
        : SimulatorProcess(QStringLiteral(ZELNOR_SIM_PROGRAM), arguments)
    {
        QObject::connect(&port, &QSerialPort::readyRead, [this] { received += port.readAll(); });
    }

    // Waits for the path on the first line of output and opens it, or the
    // path given, like the program opens a port.
    bool openPort(const QString &path = QString())
    {
        if (!waitForPath())
            return false;
        port.setPortName(path.isEmpty() ? this->path() : path);
        if (!port.open(QIODevice::ReadWrite))
            return false;
        return port.setBaudRate(QSerialPort::Baud19200) && port.setDataBits(QSerialPort::Data8)
            && port.setParity(QSerialPort::NoParity)
            && port.setFlowControl(QSerialPort::NoFlowControl);
    }

    bool send(const QByteArray &command)
    {
        return port.write(command) == command.size() && port.waitForBytesWritten(1000);
    }

    // Waits until a received telemetry line decodes with `status` as its
    // status letter.
    bool waitForStatus(char status)
    {
        return QTest::qWaitFor(
            [&] {
                for (const QByteArray &line : framedLines(received)) {
                    Zelnor3Data record;
                    if (record.parse(QString::fromLatin1(line)) && record.flag3 == status)
                        return true;
                }
                return false;
            },
            ProcessTimeoutMs);
    }

    QSerialPort port;
    QByteArray received;
};

} // namespace

class tst_Simulator : public QObject
{
    Q_OBJECT

private slots:
    void linesDecodeToMeantValues_data();
    void linesDecodeToMeantValues();
    void everyRunEndsCompleted_data();
    void everyRunEndsCompleted();
    void lithiumChargeReachesEndVoltageAndTapers_data();
    void lithiumChargeReachesEndVoltageAndTapers();
    void nickelChargeEndsPastVoltagePeak_data();
    void nickelChargeEndsPastVoltagePeak();
    void dischargeEndsAtCutOff_data();
    void dischargeEndsAtCutOff();
    void balancerCellsConverge_data();
    void balancerCellsConverge();
    void faultGrowsDuringTheRun_data();
    void faultGrowsDuringTheRun();
    void faultGrowsAtItsRate_data();
    void faultGrowsAtItsRate();

    void noiseIsRepeatable();
    void noiseLeavesWholeLinesDecoding_data();
    void noiseLeavesWholeLinesDecoding();

    void commandReader_data();
    void commandReader();

    void sessionLogsEveryWholeLine();
    void sessionStop_data();
    void sessionStop();

    void replayFollowsFile_data();
    void replayFollowsFile();
    void replayRejectsFile_data();
    void replayRejectsFile();

    void programPlaysAndStops();
    void programCompletesAndStaysIdle();
    void programRejectsOptions_data();
    void programRejectsOptions();
    void optionsHoldNumbersToTheirRanges_data();
    void optionsHoldNumbersToTheirRanges();
    void programLeavesFileAtLinkPathAlone();
};

void tst_Simulator::linesDecodeToMeantValues_data()
{
    QTest::addColumn<Dialect>("dialect");
    QTest::addColumn<RunModel::Kind>("kind");
    QTest::addColumn<int>("cellType");
    QTest::addColumn<int>("cellCount");

    QTest::newRow("z3 lithium charge")
        << TelemetryLineMaker::Zelnor3 << RunModel::LithiumCharge << int(Zelnor3Data::LiPo) << 4;
    QTest::newRow("z3 lithium charge, 16 cells")
        << TelemetryLineMaker::Zelnor3 << RunModel::LithiumCharge << int(Zelnor3Data::LiHV) << 16;
    QTest::newRow("z3 nickel charge")
        << TelemetryLineMaker::Zelnor3 << RunModel::NimhCharge << int(Zelnor3Data::NiMh) << 6;
    QTest::newRow("z3 discharge") << TelemetryLineMaker::Zelnor3 << RunModel::Discharge
                                  << int(Zelnor3Data::LiFe) << 3;
    QTest::newRow("z3 balance") << TelemetryLineMaker::Zelnor3 << RunModel::Balance
                                << int(Zelnor3Data::LiIo) << 2;
    QTest::newRow("z2plus lithium charge")
        << TelemetryLineMaker::Zelnor2Plus << RunModel::LithiumCharge << int(Zelnor3Data::LiIo)
        << 3;
    QTest::newRow("z2plus nickel charge")
        << TelemetryLineMaker::Zelnor2Plus << RunModel::NimhCharge << int(Zelnor3Data::NiCd) << 8;
    QTest::newRow("z2plus discharge")
        << TelemetryLineMaker::Zelnor2Plus << RunModel::Discharge << int(Zelnor3Data::LiPo) << 6;
    QTest::newRow("z2 lithium charge")
        << TelemetryLineMaker::Zelnor2 << RunModel::LithiumCharge << int(Zelnor3Data::LiFe) << 4;
    QTest::newRow("z2 nickel charge, one cell")
        << TelemetryLineMaker::Zelnor2 << RunModel::NimhCharge << int(Zelnor3Data::NiMh) << 1;
    QTest::newRow("z2 discharge, 16 cells")
        << TelemetryLineMaker::Zelnor2 << RunModel::Discharge << int(Zelnor3Data::NiMh) << 16;
    QTest::newRow("balvex balance, 12 cells")
        << TelemetryLineMaker::Balvex << RunModel::Balance << int(Zelnor3Data::LiPo) << 12;
    QTest::newRow("balvex balance, 2 cells")
        << TelemetryLineMaker::Balvex << RunModel::Balance << int(Zelnor3Data::LiHV) << 2;
}

void tst_Simulator::linesDecodeToMeantValues()
{
    QFETCH(Dialect, dialect);
    QFETCH(RunModel::Kind, kind);
    QFETCH(int, cellType);
    QFETCH(int, cellCount);

    const QVector<Zelnor3Data> records = wholeRun(kind, cellType, cellCount);
    QVERIFY(!records.isEmpty());
    int resistanceLines = 0;
    for (const Zelnor3Data &meant : records) {
        const QByteArray line = TelemetryLineMaker::telemetryLine(dialect, meant);
        Zelnor3Data decoded;
        QVERIFY2(decoded.parse(QString::fromLatin1(line)), line.constData());
        const QString mismatch = carriedMismatch(dialect, meant, decoded);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch + QLatin1String(" in ") + line));

        if (meant.resistancesValid && TelemetryLineMaker::hasResistanceLines(dialect)) {
            const QByteArray resistances = TelemetryLineMaker::resistanceLine(meant);
            QVERIFY2(decoded.parseResistances(QString::fromLatin1(resistances)),
                     resistances.constData());
            const QString wrong = resistanceMismatch(meant, decoded);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            ++resistanceLines;
        }
    }
    // Packs whose cells are in view have their cell resistances measured.
    if (dialect == TelemetryLineMaker::Zelnor3 && records.first().flag5 == 'B')
        QVERIFY(resistanceLines > 0);
}

void tst_Simulator::everyRunEndsCompleted_data()
{
    QTest::addColumn<RunModel::Kind>("kind");
    QTest::addColumn<int>("cellType");

    for (RunModel::Kind kind :
         {RunModel::LithiumCharge, RunModel::NimhCharge, RunModel::Discharge, RunModel::Balance}) {
        for (int cellType : modelledChemistries) {
            if (RunModel::supports(kind, *CellChemistry::find(cellType), 4))
                QTest::addRow("%s %s", qPrintable(RunModel::kindName(kind)),
                              qPrintable(Zelnor3Data::cellTypeName(cellType)))
                    << kind << cellType;
        }
    }
}

void tst_Simulator::everyRunEndsCompleted()
{
    QFETCH(RunModel::Kind, kind);
    QFETCH(int, cellType);

    const QVector<Zelnor3Data> records = wholeRun(kind, cellType, 4);
    QVERIFY2(records.size() > 10, "the run never ends or ends at once");
    QCOMPARE(records.last().flag3, 'E');
    QCOMPARE(records.last().mode, RunModel::modeOf(kind));
    for (int i = 0; i + 1 < records.size(); ++i) {
        QCOMPARE(records.at(i).flag3, '_');
        QVERIFY(records.at(i + 1).time > records.at(i).time);
    }
}

void tst_Simulator::lithiumChargeReachesEndVoltageAndTapers_data()
{
    QTest::addColumn<int>("cellType");
    QTest::addColumn<int>("cellCount");
    QTest::addColumn<int>("endVoltage"); // per cell

    QTest::newRow("LiIo, 1 cell") << int(Zelnor3Data::LiIo) << 1 << 4100;
    QTest::newRow("LiPo, 4 cells") << int(Zelnor3Data::LiPo) << 4 << 4200;
    QTest::newRow("LiFe, 3 cells") << int(Zelnor3Data::LiFe) << 3 << 3600;
    QTest::newRow("LiHV, 6 cells") << int(Zelnor3Data::LiHV) << 6 << 4350;
}

void tst_Simulator::lithiumChargeReachesEndVoltageAndTapers()
{
    QFETCH(int, cellType);
    QFETCH(int, cellCount);
    QFETCH(int, endVoltage);

    const QVector<Zelnor3Data> records = wholeRun(RunModel::LithiumCharge, cellType, cellCount);
    QVERIFY(!records.isEmpty());
    const Zelnor3Data &first = records.first();
    const Zelnor3Data &last = records.last();
    const int constantCurrent = first.current;
    QVERIFY(constantCurrent > 0);
    // Constant current for most of the charge.
    QCOMPARE(records.at(records.size() / 2).current, constantCurrent);

    int previousCurrent = constantCurrent;
    int warmest = first.temperature;
    bool balanced = false;
    for (const Zelnor3Data &record : records) {
        QVERIFY2(record.current <= previousCurrent + 1, "the charge current rises again");
        QVERIFY2(&record == &last || record.current >= constantCurrent / 10,
                 "the charge goes on below a tenth of its current");
        QVERIFY(record.voltage <= endVoltage * cellCount + cellCount);
        QVERIFY(record.internalResistance > 0);
        QCOMPARE(record.flag5, 'B');
        previousCurrent = record.current;
        warmest = qMax(warmest, record.temperature);
        for (int i = 0; i < cellCount; ++i)
            balanced =
                balanced || (record.cells[i].balanceLevel > 0 && record.ballansingCurrent > 0);
    }

    QVERIFY(qAbs(last.voltage - endVoltage * cellCount) <= cellCount);
    for (int i = 0; i < cellCount; ++i)
        QVERIFY2(qAbs(last.cells[i].voltage - endVoltage) <= 10, qPrintable(QString::number(i)));
    QVERIFY(last.current <= constantCurrent / 10 + 1);
    QVERIFY(last.energy > first.energy);
    QVERIFY2(warmest >= first.temperature + 20, "the pack does not warm by 2 degrees");
    if (cellCount > 1)
        QVERIFY2(balanced, "the cells are never balanced");
}

void tst_Simulator::nickelChargeEndsPastVoltagePeak_data()
{
    QTest::addColumn<int>("cellType");
    QTest::addColumn<int>("cellCount");

    QTest::newRow("NiMh, 6 cells") << int(Zelnor3Data::NiMh) << 6;
    QTest::newRow("NiMh, 1 cell") << int(Zelnor3Data::NiMh) << 1;
    QTest::newRow("NiCd, 4 cells") << int(Zelnor3Data::NiCd) << 4;
}

void tst_Simulator::nickelChargeEndsPastVoltagePeak()
{
    QFETCH(int, cellType);
    QFETCH(int, cellCount);

    const QVector<Zelnor3Data> records = wholeRun(RunModel::NimhCharge, cellType, cellCount);
    QVERIFY(!records.isEmpty());
    const auto peak = std::max_element(
        records.cbegin(), records.cend(),
        [](const Zelnor3Data &a, const Zelnor3Data &b) { return a.voltage < b.voltage; });
    const Zelnor3Data &last = records.last();
    QVERIFY(peak != records.cend() - 1);
    QVERIFY2(last.voltage <= peak->voltage - 2 * cellCount, "no voltage drop after the peak");
    QVERIFY(peak->voltage > records.first().voltage);
    // The peak comes with a full pack, not on the way.
    QVERIFY(peak->energy >= 0.8 * CellChemistry::find(cellType)->capacity);
    QVERIFY2(last.temperature > peak->temperature, "the drop is not the warming pack's");
    QCOMPARE(last.current, records.first().current);
}

void tst_Simulator::dischargeEndsAtCutOff_data()
{
    QTest::addColumn<int>("cellType");
    QTest::addColumn<int>("cellCount");
    QTest::addColumn<int>("cutOff"); // per cell

    QTest::newRow("LiPo, 4 cells") << int(Zelnor3Data::LiPo) << 4 << 3000;
    QTest::newRow("LiFe, 2 cells") << int(Zelnor3Data::LiFe) << 2 << 2800;
    QTest::newRow("NiMh, 6 cells") << int(Zelnor3Data::NiMh) << 6 << 1000;
    QTest::newRow("NiCd, 16 cells") << int(Zelnor3Data::NiCd) << 16 << 900;
}

void tst_Simulator::dischargeEndsAtCutOff()
{
    QFETCH(int, cellType);
    QFETCH(int, cellCount);
    QFETCH(int, cutOff);

    const QVector<Zelnor3Data> records = wholeRun(RunModel::Discharge, cellType, cellCount);
    QVERIFY(!records.isEmpty());
    // With the cells in view, the weakest one must not fall below the cut-off either.
    const auto atCutOff = [&](const Zelnor3Data &record) {
        return record.voltage <= cutOff * cellCount
            || (record.flag5 == 'B' && lowestCell(record) <= cutOff);
    };
    for (int i = 0; i + 1 < records.size(); ++i)
        QVERIFY2(!atCutOff(records.at(i)), qPrintable(QString::number(records.at(i).time)));
    const Zelnor3Data &last = records.last();
    QVERIFY(atCutOff(last));
    QVERIFY(last.voltage > (cutOff - 100) * cellCount);
    QVERIFY(last.voltage < records.first().voltage);
    QVERIFY(last.energy >= 0.8 * CellChemistry::find(cellType)->capacity);
}

void tst_Simulator::balancerCellsConverge_data()
{
    QTest::addColumn<int>("cellType");
    QTest::addColumn<int>("cellCount");

    QTest::newRow("LiPo, 4 cells") << int(Zelnor3Data::LiPo) << 4;
    QTest::newRow("LiFe, 2 cells") << int(Zelnor3Data::LiFe) << 2;
    QTest::newRow("LiHV, 16 cells") << int(Zelnor3Data::LiHV) << 16;
}

void tst_Simulator::balancerCellsConverge()
{
    QFETCH(int, cellType);
    QFETCH(int, cellCount);

    const QVector<Zelnor3Data> records = wholeRun(RunModel::Balance, cellType, cellCount);
    QVERIFY(!records.isEmpty());
    const int firstSpread = cellSpread(records.first());
    QVERIFY(firstSpread >= 10);

    int previousSpread = firstSpread;
    for (const Zelnor3Data &record : records) {
        QVERIFY2(cellSpread(record) <= previousSpread + 1, "the cells drift apart");
        previousSpread = cellSpread(record);
        // The higher a cell stands, the harder it is bled; the lowest not at all.
        for (int i = 0; i < cellCount; ++i) {
            if (record.cells[i].voltage == lowestCell(record))
                QCOMPARE(record.cells[i].balanceLevel, 0);
            for (int j = 0; j < cellCount; ++j) {
                if (record.cells[i].voltage > record.cells[j].voltage)
                    QVERIFY(record.cells[i].balanceLevel >= record.cells[j].balanceLevel);
            }
        }
    }
    const Zelnor3Data &last = records.last();
    QVERIFY(cellSpread(last) * 4 < firstSpread);
    for (int i = 0; i < cellCount; ++i)
        QCOMPARE(last.cells[i].balanceLevel, 0);
}

void tst_Simulator::faultGrowsDuringTheRun_data()
{
    QTest::addColumn<FaultInjector::Fault>("fault");
    QTest::addColumn<RunModel::Kind>("kind");
    QTest::addColumn<int>("cellType");
    QTest::addColumn<int>("cellCount");

    QTest::newRow("spread on a lithium charge")
        << FaultInjector::Spread << RunModel::LithiumCharge << int(Zelnor3Data::LiPo) << 4;
    QTest::newRow("spread on a balancer run")
        << FaultInjector::Spread << RunModel::Balance << int(Zelnor3Data::LiFe) << 3;
    QTest::newRow("heat on a lithium charge")
        << FaultInjector::Hot << RunModel::LithiumCharge << int(Zelnor3Data::LiPo) << 4;
    QTest::newRow("heat on a nickel charge")
        << FaultInjector::Hot << RunModel::NimhCharge << int(Zelnor3Data::NiMh) << 6;
}

void tst_Simulator::faultGrowsDuringTheRun()
{
    QFETCH(FaultInjector::Fault, fault);
    QFETCH(RunModel::Kind, kind);
    QFETCH(int, cellType);
    QFETCH(int, cellCount);
    const FaultyRun run = withFault(fault, kind, cellType, cellCount, 10.0);
    const QVector<Zelnor3Data> &plain = run.plain;
    const QVector<Zelnor3Data> &faulty = run.faulty;
    QVERIFY(!plain.isEmpty());
    // The run goes on as before: only what the device reports changes.
    QCOMPARE(faulty.size(), plain.size());

    const int lastCell = cellCount - 1;
    int reported = 0; // the drift of the last cell, or the temperature
    int alarmingFrom = -1; // time when the fault went well past its alarm's default limit
    int hardestBleed = 0; // the last cell's highest balancing level
    for (int i = 0; i < plain.size(); ++i) {
        const Zelnor3Data &meant = plain.at(i);
        const Zelnor3Data &shown = faulty.at(i);
        QCOMPARE(shown.time, meant.time);
        QCOMPARE(shown.current, meant.current);
        QCOMPARE(shown.flag3, meant.flag3);
        const int now = fault == FaultInjector::Spread
            ? shown.cells[lastCell].voltage - meant.cells[lastCell].voltage
            : shown.temperature;
        QVERIFY2(now >= reported, qPrintable(QStringLiteral("the fault falls back at %1 s")
                                                 .arg(shown.time)));
        reported = now;
        if (fault == FaultInjector::Spread) {
            for (int cell = 0; cell < lastCell; ++cell)
                QCOMPARE(shown.cells[cell].voltage, meant.cells[cell].voltage);
            QCOMPARE(shown.voltage - meant.voltage, now);
            QCOMPARE(shown.temperature, meant.temperature);
            QVERIFY(now <= 500);
            QVERIFY(shown.cells[lastCell].balanceLevel <= 100);
            hardestBleed = qMax(hardestBleed, shown.cells[lastCell].balanceLevel);
            if (alarmingFrom < 0 && cellSpread(shown) > 150)
                alarmingFrom = shown.time;
        } else {
            QCOMPARE(shown.voltage, meant.voltage);
            QVERIFY(shown.temperature >= meant.temperature);
            QVERIFY(shown.temperature <= qMax(meant.temperature, 680));
            if (alarmingFrom < 0 && shown.temperature > 600)
                alarmingFrom = shown.time;
        }
    }
    // Early in the run, so that it goes on for a while with the alarm raised.
    QVERIFY2(alarmingFrom >= 0 && alarmingFrom < plain.last().time / 2,
             qPrintable(QStringLiteral("from %1 s of %2 s").arg(alarmingFrom).arg(plain.last().time)));
    // The balancer bleeds the runaway cell as hard as it can.
    if (fault == FaultInjector::Spread)
        QCOMPARE(hardestBleed, 100);
}

void tst_Simulator::faultGrowsAtItsRate_data()
{
    QTest::addColumn<FaultInjector::Fault>("fault");
    QTest::addColumn<double>("interval"); // s between two records
    QTest::addColumn<int>("time"); // s
    // The last cell's lead in mV, or the heat in tenths of a degree Celsius.
    QTest::addColumn<int>("growth");

    QTest::newRow("spread after a minute") << FaultInjector::Spread << 1.0 << 60 << 20;
    QTest::newRow("spread after ten minutes") << FaultInjector::Spread << 10.0 << 600 << 200;
    QTest::newRow("spread held at 500 mV") << FaultInjector::Spread << 10.0 << 1800 << 500;
    QTest::newRow("heat after a minute") << FaultInjector::Hot << 1.0 << 60 << 30;
    QTest::newRow("heat after ten minutes, a record a second")
        << FaultInjector::Hot << 1.0 << 600 << 300;
    QTest::newRow("heat after ten minutes, a record a minute")
        << FaultInjector::Hot << 60.0 << 600 << 300;
}

// The fault grows with the simulated minutes of the run, whatever the
// interval between its records.
void tst_Simulator::faultGrowsAtItsRate()
{
    QFETCH(FaultInjector::Fault, fault);
    QFETCH(double, interval);
    QFETCH(int, time);
    QFETCH(int, growth);
    const FaultyRun run = withFault(fault, RunModel::LithiumCharge, Zelnor3Data::LiPo, 4, interval);
    const auto at = std::find_if(run.plain.cbegin(), run.plain.cend(),
                                 [&](const Zelnor3Data &record) { return record.time == time; });
    QVERIFY(at != run.plain.cend());
    const Zelnor3Data &meant = *at;
    const Zelnor3Data &shown = run.faulty.at(int(at - run.plain.cbegin()));
    QCOMPARE(fault == FaultInjector::Spread ? shown.cells[3].voltage - meant.cells[3].voltage
                                            : shown.temperature - meant.temperature,
             growth);
}

void tst_Simulator::noiseIsRepeatable()
{
    const QByteArrayList lines =
        runLines(TelemetryLineMaker::Zelnor3, RunModel::LithiumCharge, Zelnor3Data::LiPo, 4, 500);
    const QByteArray noisy = noisyStream(lines, 0.3, 7);
    QCOMPARE(noisyStream(lines, 0.3, 7), noisy);
    QVERIFY(noisyStream(lines, 0.3, 8) != noisy);
    QCOMPARE(noisyStream(lines, 0.0, 7), lines.join("\r\n") + "\r\n");
}

void tst_Simulator::noiseLeavesWholeLinesDecoding_data()
{
    QTest::addColumn<Dialect>("dialect");
    QTest::addColumn<RunModel::Kind>("kind");
    QTest::addColumn<int>("cellType");
    QTest::addColumn<double>("rate");

    QTest::newRow("z3, some lines")
        << TelemetryLineMaker::Zelnor3 << RunModel::LithiumCharge << int(Zelnor3Data::LiPo) << 0.3;
    QTest::newRow("z3, every line")
        << TelemetryLineMaker::Zelnor3 << RunModel::LithiumCharge << int(Zelnor3Data::LiPo) << 1.0;
    QTest::newRow("z2plus, every line")
        << TelemetryLineMaker::Zelnor2Plus << RunModel::Discharge << int(Zelnor3Data::LiPo) << 1.0;
    QTest::newRow("z2, half the lines")
        << TelemetryLineMaker::Zelnor2 << RunModel::NimhCharge << int(Zelnor3Data::NiMh) << 0.5;
    QTest::newRow("balvex, every line")
        << TelemetryLineMaker::Balvex << RunModel::Balance << int(Zelnor3Data::LiPo) << 1.0;
}

void tst_Simulator::noiseLeavesWholeLinesDecoding()
{
    QFETCH(Dialect, dialect);
    QFETCH(RunModel::Kind, kind);
    QFETCH(int, cellType);
    QFETCH(double, rate);

    const QByteArrayList lines = runLines(dialect, kind, cellType, 4, 2000);
    QByteArrayList wholeLines;
    const QByteArray stream = noisyStream(lines, rate, 42, &wholeLines);

    // Exactly the lines that went out whole decode: no torn line passes for one.
    QCOMPARE(decodingLines(stream), wholeLines);
    QVERIFY(wholeLines.size() < lines.size());
    QVERIFY(wholeLines.size() > lines.size() * (1.0 - rate) * 0.8);

    // Every kind of fault shows: garbage bytes, which no line holds; lines cut
    // short; the tails of lines split by a line feed.
    QVERIFY(std::any_of(stream.cbegin(), stream.cend(), [](char c) {
        return uchar(c) >= 0x80 || (uchar(c) < 32 && c != '\r' && c != '\n');
    }));
    const QByteArrayList pieces = framedLines(stream);
    const auto anyPiece = [&](auto isFault) {
        return std::any_of(pieces.cbegin(), pieces.cend(), [&](const QByteArray &piece) {
            return std::any_of(lines.cbegin(), lines.cend(),
                               [&](const QByteArray &line) { return isFault(piece, line); });
        });
    };
    QVERIFY(anyPiece([](const QByteArray &piece, const QByteArray &line) {
        return piece.size() >= 4 && piece.size() < line.size() && line.startsWith(piece);
    }));
    QVERIFY(anyPiece([](const QByteArray &piece, const QByteArray &line) {
        return piece.size() >= 8 && piece.size() < line.size() && line.endsWith(piece);
    }));
}

void tst_Simulator::commandReader_data()
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("stop") << QByteArrayList {"#STOP\r\n"} << QStringList {"stop"};
    QTest::newRow("clock") << QByteArrayList {"#TIME!05:04:13:17:12:26\r\n"}
                           << QStringList {"clock 2026-12-17 13:04:05"};
    QTest::newRow("29 February 2000") << QByteArrayList {"#TIME!00:00:00:29:02:00\r\n"}
                                      << QStringList {"clock 2000-02-29 00:00:00"};
    QTest::newRow("29 February 2001") << QByteArrayList {"#TIME!00:00:00:29:02:01\r\n"}
                                      << QStringList {"malformed #TIME!00:00:00:29:02:01\r\n"};
    QTest::newRow("hour 24") << QByteArrayList {"#TIME!00:00:24:01:01:26\r\n"}
                             << QStringList {"malformed #TIME!00:00:24:01:01:26\r\n"};
    QTest::newRow("one digit short") << QByteArrayList {"#TIME!5:04:13:17:12:26\r\n"}
                                     << QStringList {"malformed #TIME!5:04:13:17:12:26\r\n"};
    QTest::newRow("letters in the clock") << QByteArrayList {"#TIME!ab:04:13:17:12:26\r\n"}
                                          << QStringList {"malformed #TIME!ab:04:13:17:12:26\r\n"};
    QTest::newRow("no carriage return")
        << QByteArrayList {"#STOP\n"} << QStringList {"malformed #STOP\n"};
    QTest::newRow("unknown command")
        << QByteArrayList {"#RESET\r\n"} << QStringList {"malformed #RESET\r\n"};
    QTest::newRow("bytes before a command")
        << QByteArrayList {"x#STOP\r\n"} << QStringList {"malformed x#STOP\r\n"};
    QTest::newRow("commands across chunks")
        << QByteArrayList {"#STO", "P\r\n#TIME!05:04", ":13:17:12:26\r", "\n#STOP\r\n"}
        << QStringList {"stop", "clock 2026-12-17 13:04:05", "stop"};
    QTest::newRow("endless garbage, then a command")
        << QByteArrayList {QByteArray(100, 'x'), "#STOP\r\n"}
        << QStringList {"malformed " + QString(100, 'x'), "stop"};
}

void tst_Simulator::commandReader()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(QStringList, events);

    CommandReader reader;
    QStringList seen;
    connect(&reader, &CommandReader::stopReceived, [&] { seen << QStringLiteral("stop"); });
    connect(&reader, &CommandReader::clockReceived, [&](const QDateTime &clock) {
        seen << QStringLiteral("clock ") + clock.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    });
    connect(&reader, &CommandReader::malformedCommand, [&](const QByteArray &command) {
        seen << QStringLiteral("malformed ") + QString::fromLatin1(command);
    });
    for (const QByteArray &chunk : chunks)
        reader.feed(chunk);
    QCOMPARE(seen, events);
}

void tst_Simulator::sessionLogsEveryWholeLine()
{
    QTemporaryDir dir;
    QFile log(dir.filePath(QStringLiteral("sent.log")));
    QVERIFY(log.open(QIODevice::WriteOnly | QIODevice::Text));

    QByteArray sent;
    SimulatorSession session(
        RunModel::create(RunModel::Balance, *CellChemistry::find(Zelnor3Data::LiPo), 4, 1.0),
        TelemetryLineMaker::Zelnor3, 1e6, [&](const QByteArray &bytes) {
            sent += bytes;
            return true;
        });
    session.setNoise(std::make_unique<NoiseInjector>(0.3, 3));
    session.setLog(&log);
    QSignalSpy ended(&session, &SimulatorSession::runEnded);
    session.start();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, ProcessTimeoutMs);
    QCOMPARE(ended.first().first().toBool(), true);
    QVERIFY(!session.isRunning());
    log.close();

    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    QByteArrayList logged = log.readAll().split('\n');
    QCOMPARE(logged.takeLast(), QByteArray());
    QCOMPARE(logged, decodingLines(sent));
    QVERIFY(logged.size() < framedLines(sent).size());

    Zelnor3Data last;
    QVERIFY(last.parse(QString::fromLatin1(framedLines(sent).last())));
    QCOMPARE(last.flag3, 'E');
}

void tst_Simulator::sessionStop_data()
{
    QTest::addColumn<Dialect>("dialect");
    QTest::newRow("z3 sends the aborted letter") << TelemetryLineMaker::Zelnor3;
    QTest::newRow("z2 has no letter to send") << TelemetryLineMaker::Zelnor2;
}

void tst_Simulator::sessionStop()
{
    QFETCH(Dialect, dialect);

    QByteArrayList lines;
    SimulatorSession session(
        RunModel::create(RunModel::NimhCharge, *CellChemistry::find(Zelnor3Data::NiMh), 4, 1.0),
        dialect, 1000, [&](const QByteArray &bytes) {
            lines << framedLines(bytes);
            return true;
        });
    QSignalSpy ended(&session, &SimulatorSession::runEnded);
    session.start();
    QTRY_VERIFY(lines.size() >= 5);
    const int beforeStop = lines.size();
    Zelnor3Data running;
    QVERIFY(running.parse(QString::fromLatin1(lines.last())));

    session.stop();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toBool(), false);
    const bool aborts = TelemetryLineMaker::hasStatusLetter(dialect);
    QCOMPARE(lines.size(), beforeStop + (aborts ? 1 : 0));
    if (aborts) {
        Zelnor3Data aborted;
        QVERIFY(aborted.parse(QString::fromLatin1(lines.last())));
        QCOMPARE(aborted.flag3, 'M');
        QCOMPARE(aborted.time, running.time);
    }
    // Idle from now on: no more lines, and a second stop changes nothing.
    QTest::qWait(50);
    session.stop();
    QCOMPARE(lines.size(), beforeStop + (aborts ? 1 : 0));
    QCOMPARE(ended.count(), 1);
}

void tst_Simulator::replayFollowsFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Dialect>("dialect");
    QTest::addColumn<double>("gap");

    QTest::newRow("telemetry file") << "zelnor3_charge.zcv" << TelemetryLineMaker::Zelnor3 << 5.0;
    QTest::newRow("Zelnor 2 table") << "zelnor2_charge.zcv" << TelemetryLineMaker::Zelnor2 << 60.0;
    QTest::newRow("Balvex table") << "balvex_balance.zbv" << TelemetryLineMaker::Balvex << 5.0;
}

void tst_Simulator::replayFollowsFile()
{
    QFETCH(QString, fileName);
    QFETCH(Dialect, dialect);
    QFETCH(double, gap);

    const QString path = QStringLiteral(ZELNOR_TEST_DATA "/") + fileName;
    DataFile file(path);
    QVERIFY(file.read());
    ReplaySource replay(1.0);
    QVERIFY2(replay.load(path), qPrintable(replay.errorString()));
    QCOMPARE(replay.dialect(), dialect);

    int resistanceLines = 0;
    bool firstRecord = true;
    for (const Zelnor3Data &recorded : file.records()) {
        QVERIFY(!replay.atEnd());
        QCOMPARE(replay.secondsToNext(), firstRecord ? 0.0 : gap);
        firstRecord = false;
        replay.moveToNext();
        const Zelnor3Data sent = replay.current();
        Zelnor3Data decoded;
        QVERIFY(
            decoded.parse(QString::fromLatin1(TelemetryLineMaker::telemetryLine(dialect, sent))));
        const QString mismatch = carriedMismatch(dialect, recorded, decoded);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        if (sent.resistancesValid) {
            QVERIFY(decoded.parseResistances(
                QString::fromLatin1(TelemetryLineMaker::resistanceLine(sent))));
            const QString wrong = resistanceMismatch(recorded, decoded);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            ++resistanceLines;
        }
    }
    QVERIFY(replay.atEnd());
    if (dialect == TelemetryLineMaker::Zelnor3)
        QVERIFY(resistanceLines > 0);
}

void tst_Simulator::replayRejectsFile_data()
{
    QTest::addColumn<QByteArray>("content"); // none: no file at all
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << QByteArray() << "Can not open file";
    QTest::newRow("one record") << QByteArray(
        "#04C05____B2,00000,15830,02000,235,00000,00045,3952,0,3964,0,3949,0,3959,"
        "0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,"
        "0000,0,0000,0\n") << "No data in file.";
}

void tst_Simulator::replayRejectsFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.zcv"));
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ReplaySource replay(1.0);
    QVERIFY(!replay.load(path));
    QVERIFY2(replay.errorString().contains(reason), qPrintable(replay.errorString()));
    QVERIFY(replay.errorString().contains(path));
}

void tst_Simulator::programPlaysAndStops()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("zelnor"));
    const QString logPath = dir.filePath(QStringLiteral("sent.log"));
    ListenedSimulator sim({QStringLiteral("--speed"), QStringLiteral("200"),
                          QStringLiteral("--link"), link, QStringLiteral("--log"), logPath});
    QVERIFY(sim.openPort(link));
    QVERIFY(sim.path().startsWith(QLatin1String("/dev/pts/")));
    QCOMPARE(QFileInfo(link).symLinkTarget(), sim.path());

    QVERIFY(
        QTest::qWaitFor([&] { return framedLines(sim.received).size() >= 5; }, ProcessTimeoutMs));
    QVERIFY(sim.send("#TIME!05:04:13:17:12:26\r\n"));
    QVERIFY(sim.send("#NONSENSE\r\n"));
    QVERIFY(sim.send("#STOP\r\n"));
    QVERIFY(sim.waitForStatus('M'));
    QVERIFY(sim.waitForOutput(QStringLiteral("run aborted")));
    QVERIFY(
        sim.output().contains(QLatin1String("received #TIME, clock set to 2026-12-17 13:04:05\n")));
    QVERIFY(sim.output().contains(QLatin1String("received #STOP\n")));
    QVERIFY(QString::fromLocal8Bit(sim.process.readAllStandardError())
                .contains(QLatin1String("malformed command ignored: \"#NONSENSE\\r\\n\"")));

    // Every line arrived whole and decodes, and the log holds them: the line
    // with the aborted letter last.
    const QByteArrayList lines = framedLines(sim.received);
    QCOMPARE(decodingLines(sim.received), lines);
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QByteArrayList logged = log.readAll().split('\n');
    QVERIFY(logged.size() > lines.size());
    QCOMPARE(logged.mid(logged.size() - 1 - lines.size(), lines.size()), lines);

    sim.process.terminate();
    QVERIFY(sim.process.waitForFinished(ProcessTimeoutMs));
    QCOMPARE(sim.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.process.exitCode(), 0);
    QVERIFY(!QFileInfo(link).isSymLink());
}

void tst_Simulator::programCompletesAndStaysIdle()
{
    ListenedSimulator sim({QStringLiteral("--run"), QStringLiteral("balance"),
                          QStringLiteral("--chemistry"), QStringLiteral("LiFe"),
                          QStringLiteral("--cells"), QStringLiteral("2"),
                          QStringLiteral("--interval"), QStringLiteral("5"),
                          QStringLiteral("--speed"), QStringLiteral("1000")});
    QVERIFY(sim.openPort());
    QVERIFY(sim.waitForStatus('E'));
    QVERIFY(sim.waitForOutput(QStringLiteral("run completed\n")));
    QCOMPARE(sim.process.state(), QProcess::Running);

    QVERIFY(sim.send("#STOP\r\n"));
    QVERIFY(sim.waitForOutput(QStringLiteral("received #STOP while idle\n")));
    QVERIFY(!sim.output().contains(QLatin1String("run aborted")));
    QCOMPARE(sim.process.state(), QProcess::Running);
}

void tst_Simulator::programRejectsOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown dialect") << QStringList {"--dialect", "z9"} << "Unknown dialect \"z9\"";
    QTest::newRow("balancing in an older dialect")
        << QStringList {"--dialect", "z2", "--run", "balance"}
        << "The z2 dialect cannot carry --run balance";
    QTest::newRow("charge to a balancer")
        << QStringList {"--dialect", "balvex", "--run", "liion-charge"}
        << "The balvex dialect cannot carry --run liion-charge";
    QTest::newRow("nickel cells on a lithium charge")
        << QStringList {"--chemistry", "NiMh"} << "--run liion-charge does not suit";
    QTest::newRow("too many cells") << QStringList {"--cells", "17"} << "--cells takes";
    QTest::newRow("noise above 1") << QStringList {"--noise", "2"} << "--noise takes";
    QTest::newRow("no speed") << QStringList {"--speed", "0"} << "--speed takes";
    QTest::newRow("replay with a run") << QStringList {"--replay", "x.zcv", "--run", "balance"}
                                       << "--run does not go with --replay";
    QTest::newRow("replay of a missing file")
        << QStringList {"--replay", "/nonexistent/run.zcv"} << "Can not open file";
    QTest::newRow("missing device")
        << QStringList {"--port", "/nonexistent/tty"} << "/nonexistent/tty: Cannot open the port";
    QTest::newRow("unknown fault") << QStringList {"--fault", "smoke"} << "Unknown fault \"smoke\"";
    QTest::newRow("spread of a nickel pack")
        << QStringList {"--run", "nimh-charge", "--fault", "spread"}
        << "--fault spread needs a lithium pack reported with its cells";
    QTest::newRow("spread in a dialect without cells")
        << QStringList {"--dialect", "z2", "--fault", "spread"} << "--fault spread needs";
    QTest::newRow("heat on a balancer")
        << QStringList {"--dialect", "balvex", "--fault", "hot"}
        << "--fault hot needs a dialect that reports the temperature; balvex does not.";
    QTest::newRow("replay with a fault") << QStringList {"--replay", "x.zcv", "--fault", "hot"}
                                         << "--fault does not go with --replay";
}

void tst_Simulator::programRejectsOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    QProcess sim;
    sim.start(QStringLiteral(ZELNOR_SIM_PROGRAM), arguments);
    QVERIFY(sim.waitForFinished(ProcessTimeoutMs));
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 1);
    const QString complaint = QString::fromLocal8Bit(sim.readAllStandardError());
    QVERIFY2(complaint.contains(error), qPrintable(complaint));
    QCOMPARE(sim.readAllStandardOutput(), QByteArray());
}

void tst_Simulator::optionsHoldNumbersToTheirRanges_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error"); // none: the number is taken

    QTest::newRow("interval of an hour") << QStringList {"--interval", "3600"} << QString();
    QTest::newRow("interval past an hour")
        << QStringList {"--interval", "3600.001"}
        << "--interval takes seconds above 0, at most 3600.";
    QTest::newRow("interval of a millisecond") << QStringList {"--interval", "0.001"} << QString();
    QTest::newRow("interval of 0 s") << QStringList {"--interval", "0"} << "--interval takes";
    QTest::newRow("interval not a number")
        << QStringList {"--interval", "5s"} << "--interval takes";
    QTest::newRow("speed of a million") << QStringList {"--speed", "1000000"} << QString();
    QTest::newRow("speed past a million")
        << QStringList {"--speed", "1000000.5"} << "--speed takes";
    QTest::newRow("noise on no line") << QStringList {"--noise", "0"} << QString();
    QTest::newRow("noise on every line") << QStringList {"--noise", "1"} << QString();
    QTest::newRow("noise past every line") << QStringList {"--noise", "1.001"} << "--noise takes";
    QTest::newRow("noise below no line") << QStringList {"--noise", "-0.001"} << "--noise takes";
    QTest::newRow("highest seed") << QStringList {"--seed", "4294967295"} << QString();
    QTest::newRow("seed past 32 bits") << QStringList {"--seed", "4294967296"} << "--seed takes";
}

void tst_Simulator::optionsHoldNumbersToTheirRanges()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    QCommandLineParser parser;
    SimulatorOptions::declare(parser);
    QVERIFY(parser.parse(QStringList {QStringLiteral("zelnor-sim")} + arguments));
    SimulatorOptions options;
    const bool read = options.read(parser);
    if (!error.isEmpty()) {
        QVERIFY(!read);
        QVERIFY2(options.errorString().contains(error), qPrintable(options.errorString()));
        return;
    }
    QVERIFY2(read, qPrintable(options.errorString()));
    const QString name = arguments.first();
    const double taken = name == QLatin1String("--interval") ? options.interval
        : name == QLatin1String("--speed")                   ? options.speed
        : name == QLatin1String("--noise")                   ? options.noiseRate
                                                             : double(options.seed);
    QCOMPARE(taken, arguments.last().toDouble());
}

void tst_Simulator::programLeavesFileAtLinkPathAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();

    QProcess sim;
    sim.start(QStringLiteral(ZELNOR_SIM_PROGRAM), {QStringLiteral("--link"), path});
    QVERIFY(sim.waitForFinished(ProcessTimeoutMs));
    QCOMPARE(sim.exitCode(), 1);
    QVERIFY(
        QString::fromLocal8Bit(sim.readAllStandardError()).contains(QLatin1String("left alone")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
}

QTEST_GUILESS_MAIN(tst_Simulator)
#include "tst_simulator.moc"
