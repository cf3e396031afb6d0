// Data files: writing the telemetry file and reading the three file kinds
// (telemetry file, Zelnor 2 table, Balvex table) into records.
#include "datafile.h"
#include "diagnostics.h"
#include "graphstore.h"
#include "markingtranslator.h"
#include "outcometext.h"
#include "samplerecords.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(QVector<int>)

using SampleRecords::seriesOf;

namespace {

const char *const ExampleLine =
        "#04C05____B2,03600,16800,02000,235,01500,00045,4200,1,4205,0,4198,3,4201,:,"
        "0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0";

QString exampleLine(int time)
{
    return QString::fromLatin1(ExampleLine).replace(QStringLiteral(",03600,"),
                                                     QStringLiteral(",%1,").arg(time, 5, 10, QLatin1Char('0')));
}

void writeText(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(text.toLatin1());
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

Zelnor3Data sampleRecord(int i)
{
    Zelnor3Data d;
    d.device = Zelnor3Data::Zelnor2Plus;
    d.mode = i % 2 ? Zelnor3Data::Discharge : Zelnor3Data::Format;
    d.cellType = Zelnor3Data::LiFe;
    d.flag1 = 'a';
    d.flag2 = '_';
    d.flag3 = 'E';
    d.flag4 = 'x';
    d.flag5 = i % 2 ? 'B' : '_';
    d.ballansingCurrent = 750;
    d.setTime(3600 + 5 * i);
    d.voltage = 13200 + i;
    d.current = i % 2 ? -1500 : 1500;
    d.temperature = 251 + i;
    d.energy = 1200 + i;
    d.internalResistance = 38 + i;
    d.cellCount = 4;
    for (int c = 0; c <= 4; ++c) {
        d.cells[c].voltage = 3300 + 10 * c + i;
        d.cells[c].balanceLevel = 10 * c;
    }
    // Every other record carries cell resistances, as a device sends them now and then.
    if (i % 2 == 0) {
        for (int c = 0; c < 5; ++c)
            d.cells[c].resistance = 2.5 + 0.1 * c;
        d.cells[15].resistance = 12.3;
        d.resistancesValid = true;
    }
    return d;
}

// Records of a Zelnor 3 charge as the device sends them, 5 s apart.
QVector<Zelnor3Data> chargeRecords(int count)
{
    QVector<Zelnor3Data> records;
    for (int i = 0; i < count; ++i) {
        Zelnor3Data d;
        if (!d.parse(exampleLine(5 * i)))
            qFatal("the example line no longer decodes");
        d.voltage += 3 * i;
        d.temperature += i % 7;
        d.internalResistance = i % 11 == 5 ? 0 : 40 + i % 4;
        records << d;
    }
    return records;
}

} // namespace

class TstDataFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void saveLoadRoundTrip();
    void energyInTensOfMilliampereHours();
    void unknownBalancingCurrentIsWrittenAsZero();
    void savedLiveRunLoadsToSameSeries();
    void balvexTableLoadsToLiveSeries();
    void saveIntoMissingDirectory();
    void failedSaveKeepsPreviousFile();
    void textsAreTranslated();

    void oneRecordIsNoData();
    void telemetryFileSkipsOtherLines_data();
    void telemetryFileSkipsOtherLines();
    void resistanceLineBeforeFirstRecordIsIgnored();
    void recordsAreHandedOutOnceSettled();
    void linesLongerThanDeviceLines_data();
    void linesLongerThanDeviceLines();
    void telemetryFileBalancingCharge();

    void zelnor2Table_data();
    void zelnor2Table();
    void zelnor2RowBecomesDeviceLine();
    void valuesAtTheEdgeOfTheLine_data();
    void valuesAtTheEdgeOfTheLine();
    void rowsTheLineCannotCarryAreLeftOut_data();
    void rowsTheLineCannotCarryAreLeftOut();
    void balvexTable_data();
    void balvexTable();
    void upperCaseBalvexExtension();
    void twelveCellBalvexTable();
    void formatErrors_data();
    void formatErrors();
    void unreadablePath();
    void debugLines_data();
    void debugLines();
    void exampleFiles_data();
    void exampleFiles();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }

    QScopedPointer<QTemporaryDir> m_dir;
};

void TstDataFile::initTestCase()
{
    // The debug lines are off unless asked for, as --verbose does.
    QLoggingCategory::setFilterRules(Diagnostics::verboseRules());
}

void TstDataFile::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TstDataFile::saveLoadRoundTrip()
{
    const RecordList written = { sampleRecord(0), sampleRecord(1), sampleRecord(2) };
    DataFile out(path(QStringLiteral("run.zcv")));
    const Outcome saved = out.write(written);
    QVERIFY(saved);
    QCOMPARE(OutcomeText::fileSaved(saved).text, QStringLiteral("Data saved on disk."));
    QCOMPARE(OutcomeText::fileSaved(saved).timeout, 1000);

    DataFile in(path(QStringLiteral("run.zcv")));
    const Outcome read = in.read();
    QVERIFY(read);
    QCOMPARE(OutcomeText::fileRead(read).text, QStringLiteral("Data loaded from disk."));
    QCOMPARE(OutcomeText::fileRead(read).timeout, 1000);
    QCOMPARE(in.records().size(), written.size());
    for (int i = 0; i < written.size(); ++i) {
        const Zelnor3Data &w = written[i];
        const Zelnor3Data &r = in.records()[i];
        QCOMPARE(r.device, int(Zelnor3Data::Zelnor3));
        QCOMPARE(r.mode, w.mode);
        QCOMPARE(r.cellType, w.cellType);
        QCOMPARE(QByteArray() + r.flag1 + r.flag2 + r.flag3 + r.flag4 + r.flag5,
                 QByteArray() + w.flag1 + w.flag2 + w.flag3 + w.flag4 + w.flag5);
        QCOMPARE(r.ballansingCurrent, w.ballansingCurrent);
        QCOMPARE(r.time, w.time);
        QCOMPARE(r.hour, 1);
        QCOMPARE(r.voltage, w.voltage);
        QCOMPARE(r.current, w.current);
        QCOMPARE(r.temperature, w.temperature);
        QCOMPARE(r.energy, w.energy);
        QCOMPARE(r.internalResistance, w.internalResistance);
        QCOMPARE(r.cellCount, w.cellCount);
        for (int c = 0; c <= w.cellCount; ++c) {
            QCOMPARE(r.cells[c].voltage, w.cells[c].voltage);
            QCOMPARE(r.cells[c].balanceLevel, w.cells[c].balanceLevel);
        }
        // Cell resistances come back with the records that carried them.
        QCOMPARE(r.resistancesValid, w.resistancesValid);
        for (int c = 0; c < Zelnor3Data::MaxCells; ++c)
            QCOMPARE(r.cells[c].resistance, w.cells[c].resistance);
    }
    QCOMPARE(in.records()[0].resistanceSum, 2.5 + 2.6 + 2.7 + 2.8 + 2.9 + 12.3);

    // Each resistance line follows its record; a record without resistances has none.
    const QStringList lines = readText(path(QStringLiteral("run.zcv"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], written[0].toFileLine());
    QCOMPARE(lines[1], QStringLiteral("!25,26,27,28,29,0,0,0,0,0,0,0,0,0,0,123"));
    QCOMPARE(lines[2], written[1].toFileLine());
    QCOMPARE(lines[3], written[2].toFileLine());
    QVERIFY(lines[4].startsWith(QLatin1Char('!')));
}

void TstDataFile::energyInTensOfMilliampereHours()
{
    Zelnor3Data d = sampleRecord(0);
    d.flag2 = '1';
    d.energy = 1505;
    DataFile out(path(QStringLiteral("tens.zcv")));
    QVERIFY(out.write({ d, d }));
    QCOMPARE(readText(path(QStringLiteral("tens.zcv"))).section(QLatin1Char(','), 5, 5), QStringLiteral("00150"));

    DataFile in(path(QStringLiteral("tens.zcv")));
    QVERIFY(in.read());
    QCOMPARE(in.records()[1].energy, 1500);
}

void TstDataFile::unknownBalancingCurrentIsWrittenAsZero()
{
    Zelnor3Data d = sampleRecord(0);
    d.ballansingCurrent = 1250;
    DataFile out(path(QStringLiteral("current.zcv")));
    QVERIFY(out.write({ d, d }));
    QCOMPARE(readText(path(QStringLiteral("current.zcv"))).at(11), QLatin1Char('0'));

    DataFile in(path(QStringLiteral("current.zcv")));
    QVERIFY(in.read());
    QCOMPARE(in.records()[0].ballansingCurrent, 0);
}

// What a window shows while recording is what it shows after saving and
// opening the file again.
void TstDataFile::savedLiveRunLoadsToSameSeries()
{
    const QVector<Zelnor3Data> run = chargeRecords(60);
    GraphStore live;
    for (const Zelnor3Data &d : run)
        live.addData(d);

    DataFile out(path(QStringLiteral("live.zcv")));
    QVERIFY(out.write(live.records()));
    DataFile in(path(QStringLiteral("live.zcv")));
    QVERIFY(in.read());
    GraphStore loaded;
    loaded.loadRecords(in.records(), in.balanceCharge());

    const int n = run.size();
    QCOMPARE(loaded.sampleCount(), n);
    QCOMPARE(seriesOf(loaded.resistanceSeries(), n), seriesOf(live.resistanceSeries(), n));
    QCOMPARE(seriesOf(loaded.temperatureSeries(), n), seriesOf(live.temperatureSeries(), n));
    QCOMPARE(seriesOf(loaded.deltaVSeries(), n), seriesOf(live.deltaVSeries(), n));
    QCOMPARE(seriesOf(loaded.cellAvgSeries(), n), seriesOf(live.cellAvgSeries(), n));
    QCOMPARE(loaded.records().last().balanceCharge, live.records().last().balanceCharge);
}

// A balancer run opened from its table is the run the balancer sends live:
// every series, the cell statistics and the balancing charge agree.
void TstDataFile::balvexTableLoadsToLiveSeries()
{
    const int cellCount = 4;
    const int rows = 40;
    QString table = QStringLiteral("6\ne\n%1\n2\n").arg(cellCount);
    GraphStore live;
    for (int i = 0; i < rows; ++i) {
        // What the balancer sends: its cells converge, each balanced now and then.
        QString line = QStringLiteral("#e%1%2C").arg(cellCount, 2, 10, QLatin1Char('0')).arg(6, 2, 10, QLatin1Char('0'));
        for (int c = 0; c < 12; ++c) {
            const int voltage = c < cellCount ? 4100 + (c * 37 + i * 11) % (60 - i) : 0;
            const int level = c < cellCount ? (i + 3 * c) % 11 * 10 : 0;
            line += QString::fromLatin1(c == 0 ? "%1,%2" : ",%1,%2")
                            .arg(voltage, 4, 10, QLatin1Char('0'))
                            .arg(QChar('0' + level / 10));
            if (c < cellCount)
                table += QStringLiteral("%1 %2 ").arg(voltage).arg(level);
        }
        table += QLatin1Char('\n');
        Zelnor3Data record;
        QVERIFY2(record.parse(line), qPrintable(line));
        live.addData(record);
    }
    writeText(path(QStringLiteral("run.zbv")), table);
    DataFile in(path(QStringLiteral("run.zbv")));
    QVERIFY(in.read());
    GraphStore loaded;
    loaded.loadRecords(in.records(), in.balanceCharge());

    QCOMPARE(loaded.sampleCount(), rows);
    QVERIFY(loaded.hasBalancerSeries());
    QCOMPARE(loaded.cellSeriesCount(), cellCount);
    const struct {
        const char *name;
        const SampleSeries &(GraphStore::*series)() const;
    } allSeries[] = {
        { "time", &GraphStore::timeSeries },           { "current", &GraphStore::currentSeries },
        { "temperature", &GraphStore::temperatureSeries }, { "resistance", &GraphStore::resistanceSeries },
        { "voltage", &GraphStore::voltageSeries },     { "slope", &GraphStore::deltaVSeries },
        { "energy", &GraphStore::energySeries },       { "minimum", &GraphStore::cellMinSeries },
        { "maximum", &GraphStore::cellMaxSeries },     { "mean", &GraphStore::cellAvgSeries },
        { "spread", &GraphStore::cellSpreadSeries },
    };
    for (const auto &series : allSeries) {
        QVERIFY2(seriesOf((loaded.*series.series)(), rows) == seriesOf((live.*series.series)(), rows),
                 series.name);
    }
    // Not a flat run: the spread, minimum and mean change over it.
    QVERIFY(loaded.cellSpreadSeries()[0] != loaded.cellSpreadSeries()[rows - 1]);
    QVERIFY(loaded.cellMinSeries()[0] != loaded.cellMinSeries()[rows - 1]);
    QVERIFY(loaded.cellAvgSeries()[0] != loaded.cellAvgSeries()[rows - 1]);
    for (int c = 0; c < cellCount; ++c) {
        QCOMPARE(seriesOf(loaded.cellVoltageSeries(c), rows), seriesOf(live.cellVoltageSeries(c), rows));
        QCOMPARE(loaded.balanceAccumulator(c), live.balanceAccumulator(c));
        QCOMPARE(loaded.records().last().cells[c].balanceCharge, live.records().last().cells[c].balanceCharge);
    }
    QCOMPARE(loaded.records().last().balanceCharge, live.records().last().balanceCharge);
    QVERIFY(loaded.records().last().balanceCharge > 0);
}

void TstDataFile::saveIntoMissingDirectory()
{
    const QString fileName = path(QStringLiteral("missing/run.zcv"));
    DataFile out(fileName);
    const Outcome saved = out.write({sampleRecord(0), sampleRecord(1)});
    QVERIFY(!saved);
    QCOMPARE(saved.failure(), Outcome::CannotWrite);
    QCOMPARE(OutcomeText::fileSaved(saved).text,
             QStringLiteral("Can not save file %1: No such file or directory").arg(fileName));
    QCOMPARE(OutcomeText::fileSaved(saved).timeout, 0);
    QVERIFY(!QFile::exists(fileName));
}

// A save that breaks off midway (here: the file size limit of the process,
// which holds for root too) leaves the previous file as it was.
void TstDataFile::failedSaveKeepsPreviousFile()
{
#ifdef Q_OS_UNIX
    const QString fileName = path(QStringLiteral("kept.zcv"));
    const QString previous = exampleLine(0) + QLatin1Char('\n') + exampleLine(5) + QLatin1Char('\n');
    writeText(fileName, previous);
    const RecordList records = SampleRecords::recordList(QVector<Zelnor3Data>(200, sampleRecord(0)));

    DataFile out(fileName);
    Outcome written = Outcome::done();
    QVERIFY(TestSupport::underFileSizeLimit(4096, [&] { written = out.write(records); }));

    QVERIFY(!written);
    QCOMPARE(OutcomeText::fileSaved(written).text,
             QStringLiteral("Can not save file %1: File too large").arg(fileName));
    QCOMPARE(OutcomeText::fileSaved(written).timeout, 0);
    QCOMPARE(readText(fileName), previous);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList({ QStringLiteral("kept.zcv") }));
#else
    QSKIP("needs a file size limit for the process");
#endif
}

void TstDataFile::textsAreTranslated()
{
    DataFile missing(path(QStringLiteral("none.zcv")));
    const Outcome read = missing.read();
    DataFile saved(path(QStringLiteral("saved.zcv")));
    const Outcome written = saved.write({});
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const QString readText = OutcomeText::fileRead(read).text;
    const QString savedText = OutcomeText::fileSaved(written).text;
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(readText,
             QStringLiteral("OutcomeText|Can not open file %1: No such file or directory")
                 .arg(path(QStringLiteral("none.zcv"))));
    QCOMPARE(savedText, QStringLiteral("OutcomeText|Data saved on disk."));
}

void TstDataFile::oneRecordIsNoData()
{
    writeText(path(QStringLiteral("one.zcv")), exampleLine(0) + QStringLiteral("\nsome text\n\n"));
    DataFile in(path(QStringLiteral("one.zcv")));
    const Outcome read = in.read();
    QVERIFY(!read);
    QCOMPARE(read.failure(), Outcome::NoData);
    QCOMPARE(in.records().size(), 1);
    QCOMPARE(OutcomeText::fileRead(read).text, QStringLiteral("No data in file."));
    QCOMPARE(OutcomeText::fileRead(read).timeout, 1000);
}

void TstDataFile::telemetryFileSkipsOtherLines_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("line feed") << QStringLiteral("\n");
    QTest::newRow("carriage return and line feed") << QStringLiteral("\r\n");
}

void TstDataFile::telemetryFileSkipsOtherLines()
{
    QFETCH(QString, lineEnd);

    const QStringList lines = {
        exampleLine(0),
        QString(),
        QStringLiteral("   "),
        QStringLiteral("Charge of the blue pack, second try"),
        QStringLiteral("#04C05"),
        QStringLiteral("!35,35,35,35,0,0,0,0,0,0,0,0,0,0,0,0"),
        QStringLiteral("#04X05____B2,00005,16800,02000,235,01500,00045"),
        exampleLine(5) + QStringLiteral("  "),
        QStringLiteral("  ") + exampleLine(7),
        QStringLiteral("!12,13,14,15"),
        exampleLine(10),
    };
    writeText(path(QStringLiteral("mixed.zcv")), lines.join(lineEnd) + lineEnd);

    DataFile in(path(QStringLiteral("mixed.zcv")));
    QVERIFY(in.read());
    QCOMPARE(in.records().size(), 3);
    // Trailing blanks are trimmed; a line not starting with "#" is no record.
    QCOMPARE(in.records()[1].time, 5);
    QCOMPARE(in.records()[2].time, 10);
    QCOMPARE(in.records()[2].cells[3].voltage, 4201);
    // The resistance line belongs to the record before it.
    QVERIFY(in.records()[0].resistancesValid);
    QCOMPARE(in.records()[0].cells[3].resistance, 3.5);
    QVERIFY(!in.records()[1].resistancesValid);
}

void TstDataFile::resistanceLineBeforeFirstRecordIsIgnored()
{
    writeText(path(QStringLiteral("early.zcv")),
              QStringLiteral("# run 7\n!35,35,35,35,0,0,0,0,0,0,0,0,0,0,0,0\n")
              + exampleLine(0) + QLatin1Char('\n') + exampleLine(5) + QLatin1Char('\n'));
    DataFile in(path(QStringLiteral("early.zcv")));
    QVERIFY(in.read());
    QCOMPARE(in.records().size(), 2);
    QVERIFY(!in.records()[0].resistancesValid);
}

// Each record but the last is handed out once the lines after it are read
// (a failed line settles none), and what the handler writes into it is kept.
void TstDataFile::recordsAreHandedOutOnceSettled()
{
    writeText(path(QStringLiteral("settled.zcv")),
              QStringList{ exampleLine(0), QStringLiteral("!35,35,35,35,0,0,0,0,0,0,0,0,0,0,0,0"),
                           QStringLiteral("#04X05____B2,00005,16800,02000,235,01500,00045"),
                           QStringLiteral("!12,13,14,15,0,0,0,0,0,0,0,0,0,0,0,0"), exampleLine(5),
                           exampleLine(10) }
                      .join(QLatin1Char('\n')));
    DataFile in(path(QStringLiteral("settled.zcv")));
    QVector<int> times;
    QVector<bool> resistances;
    in.onRecordSettled([&](Zelnor3Data &record) {
        times << record.time;
        resistances << record.resistancesValid;
        record.voltageDelta = 100 + record.time;
    });
    QVERIFY(in.read());
    QCOMPARE(times, (QVector<int>{ 0, 5 }));
    QCOMPARE(resistances, (QVector<bool>{ true, false }));
    QCOMPARE(in.records().size(), 3);
    // The resistance line after the failed line completes the record before it.
    QCOMPARE(in.records()[0].cells[0].resistance, 1.2);
    QCOMPARE(in.records()[0].voltageDelta, 100);
    QCOMPARE(in.records()[1].voltageDelta, 105);
    QCOMPARE(in.records()[2].voltageDelta, 0);
}

void TstDataFile::linesLongerThanDeviceLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QVector<int>>("times");

    const QString record = exampleLine(7);
    QTest::newRow("4096 characters") << record.leftJustified(4096) << QVector<int>{ 0, 7, 10 };
    QTest::newRow("4097 characters") << record.leftJustified(4097) << QVector<int>{ 0, 10 };
    // Nothing of a long line is taken for a line of its own.
    QTest::newRow("a record behind 4097 characters") << QString(4097, QLatin1Char('x')) + record
                                                     << QVector<int>{ 0, 10 };
    QTest::newRow("a record behind 3 x 4097 characters") << QString(3 * 4097, QLatin1Char(',')) + record
                                                         << QVector<int>{ 0, 10 };
}

// A line longer than any device sends (4096 characters) is passed over whole.
void TstDataFile::linesLongerThanDeviceLines()
{
    QFETCH(QString, line);
    writeText(path(QStringLiteral("long.zcv")),
              exampleLine(0) + QLatin1Char('\n') + line + QLatin1Char('\n') + exampleLine(10) + QLatin1Char('\n'));
    DataFile in(path(QStringLiteral("long.zcv")));
    QVERIFY(in.read());
    QVector<int> times;
    for (const Zelnor3Data &d : in.records())
        times << d.time;
    QTEST(times, "times");
}

void TstDataFile::telemetryFileBalancingCharge()
{
    // Cell 0 at 10 %, cell 3 at 100 %, 500 mA; records at 10, 15 and 25 s,
    // the middle one without balancer data.
    const QString withoutBalancer = exampleLine(15).replace(10, 1, QLatin1Char('_'));
    writeText(path(QStringLiteral("balance.zcv")),
              exampleLine(10) + QLatin1Char('\n') + withoutBalancer + QLatin1Char('\n')
              + exampleLine(25) + QLatin1Char('\n'));

    DataFile in(path(QStringLiteral("balance.zcv")));
    QVERIFY(in.read());
    const RecordList &r = in.records();
    QCOMPARE(r[0].cells[0].balanceCharge, 10 * 10 * 500);
    QCOMPARE(r[0].cells[3].balanceCharge, 10 * 100 * 500);
    QCOMPARE(r[1].cells[3].balanceCharge, 0);
    QCOMPARE(r[2].cells[3].balanceCharge, 25 * 100 * 500);
    QCOMPARE(r[2].cells[1].balanceCharge, 0);
    QCOMPARE(in.balanceCharge().lastTime(), 25);
    QCOMPARE(in.balanceCharge().charge(0), 25 * 10 * 500);
}

void TstDataFile::zelnor2Table_data()
{
    QTest::addColumn<QString>("modeLine");
    QTest::addColumn<int>("mode");

    QTest::newRow("charge") << QStringLiteral("c") << int(Zelnor3Data::Charge);
    QTest::newRow("discharge") << QStringLiteral("d") << int(Zelnor3Data::Discharge);
    QTest::newRow("f: the rebuilt current has no sign") << QStringLiteral("f") << int(Zelnor3Data::Discharge);
    QTest::newRow("a word") << QStringLiteral("charge 1C") << int(Zelnor3Data::Charge);
}

void TstDataFile::zelnor2Table()
{
    QFETCH(QString, modeLine);

    writeText(path(QStringLiteral("table.txt")),
              QStringLiteral("5\n%1\n4\n# time U I T C\n120 4.2 2.5 23.5 1500\n\t125   16.8\t0.0299  -1.5 1501  \n")
              .arg(modeLine));
    DataFile in(path(QStringLiteral("table.txt")));
    QVERIFY(in.read());
    QCOMPARE(in.records().size(), 2);

    const Zelnor3Data &first = in.records()[0];
    QCOMPARE(first.device, int(Zelnor3Data::Zelnor2));
    QTEST(first.mode, "mode");
    QCOMPARE(first.cellType, int(Zelnor3Data::LiIo));
    QCOMPARE(first.cellCount, 4);
    QCOMPARE(first.time, 120);
    QCOMPARE(first.minute, 2);
    QCOMPARE(first.voltage, 4200);
    QCOMPARE(first.current, 2500);
    QCOMPARE(first.temperature, 235);
    QCOMPARE(first.energy, 1500);

    // Products are truncated toward zero.
    const Zelnor3Data &second = in.records()[1];
    QCOMPARE(second.voltage, 16800);
    QCOMPARE(second.current, 29);
    QCOMPARE(second.temperature, -15);
    QCOMPARE(second.energy, 1501);
}

void TstDataFile::zelnor2RowBecomesDeviceLine()
{
    writeText(path(QStringLiteral("row.txt")), QStringLiteral("5\nc\n4\n120 4.2 2.5 23.5 1500\n120 4.2 2.5 23.5 1500\n"));
    DataFile in(path(QStringLiteral("row.txt")));
    QVERIFY(in.read());

    Zelnor3Data device;
    QVERIFY(device.parse(QStringLiteral("#c0405D00120,04200,02500,235,01500")));
    QCOMPARE(in.records()[0].toFileLine(), device.toFileLine());
    QCOMPARE(in.records()[0].device, device.device);
}

void TstDataFile::valuesAtTheEdgeOfTheLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text"); // the second row is looked at
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");

    const QString zelnor2 = QStringLiteral("5\nc\n4\n120 4.2 2.5 23.5 1500\n");
    QTest::newRow("Zelnor 2: 9.999 A") << "t.zcv" << zelnor2 + "125 4.2 9.999 23.5 1500\n" << "current" << 9999;
    QTest::newRow("Zelnor 2: -9.999 A") << "t.zcv" << zelnor2 + "125 4.2 -9.999 23.5 1500\n" << "current" << 9999;
    QTest::newRow("Zelnor 2: 99999 s") << "t.zcv" << zelnor2 + "99999 4.2 2.5 23.5 1500\n" << "time" << 99999;
    QTest::newRow("Zelnor 2: -9999 s") << "t.zcv" << zelnor2 + "-9999 4.2 2.5 23.5 1500\n" << "time" << -9999;
    QTest::newRow("Zelnor 2: 250 V") << "t.zcv" << zelnor2 + "125 250 2.5 23.5 1500\n" << "voltage" << 250000;
    QTest::newRow("Zelnor 2: 1000000 mAh") << "t.zcv" << zelnor2 + "125 4.2 2.5 23.5 1000000\n" << "energy" << 1000000;

    const QString balvex = QStringLiteral("6\ne\n2\n2\n4180 50 4195 100\n");
    QTest::newRow("Balvex: first cell 9999 mV") << "b.zbv" << balvex + "9999 0 4195 100\n" << "cell 0" << 9999;
    QTest::newRow("Balvex: first cell -999 mV") << "b.zbv" << balvex + "-999 0 4195 100\n" << "cell 0" << -999;
    QTest::newRow("Balvex: second cell 9999 mV") << "b.zbv" << balvex + "4180 0 9999 100\n" << "cell 1" << 9999;
    QTest::newRow("Balvex: second cell -999 mV") << "b.zbv" << balvex + "4180 0 -999 100\n" << "cell 1" << -999;
    QTest::newRow("Balvex: level 100") << "b.zbv" << balvex + "4180 0 4195 100\n" << "level 1" << 100;
    QTest::newRow("Balvex: level 0") << "b.zbv" << balvex + "4180 0 4195 100\n" << "level 0" << 0;
}

// The largest values each table row carries come back as they are.
void TstDataFile::valuesAtTheEdgeOfTheLine()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, field);

    writeText(path(name), text);
    DataFile in(path(name));
    QVERIFY(in.read());
    QCOMPARE(in.records().size(), 2);
    const Zelnor3Data &d = in.records()[1];
    const QMap<QString, int> fields = {
        { QStringLiteral("current"), d.current },   { QStringLiteral("time"), d.time },
        { QStringLiteral("voltage"), d.voltage },   { QStringLiteral("energy"), d.energy },
        { QStringLiteral("cell 0"), d.cells[0].voltage }, { QStringLiteral("cell 1"), d.cells[1].voltage },
        { QStringLiteral("level 0"), d.cells[0].balanceLevel }, { QStringLiteral("level 1"), d.cells[1].balanceLevel },
    };
    QVERIFY(fields.contains(field));
    QTEST(fields.value(field), "value");
}

void TstDataFile::rowsTheLineCannotCarryAreLeftOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rows"); // between two good rows
    QTest::addColumn<QVector<int>>("times");
    QTest::addColumn<int>("leftOut");

    const QVector<int> zelnor2 = {120, 130};
    QTest::newRow("Zelnor 2: 10 A") << "t.zcv" << "125 4.2 10 23.5 1500\n" << zelnor2 << 1;
    QTest::newRow("Zelnor 2: 12.5 A") << "t.zcv" << "125 4.2 12.5 23.5 1500\n" << zelnor2 << 1;
    QTest::newRow("Zelnor 2: -12.5 A") << "t.zcv" << "125 4.2 -12.5 23.5 1500\n" << zelnor2 << 1;
    QTest::newRow("Zelnor 2: 100000 s") << "t.zcv" << "100000 4.2 2.5 23.5 1500\n" << zelnor2 << 1;
    QTest::newRow("Zelnor 2: -10000 s") << "t.zcv" << "-10000 4.2 2.5 23.5 1500\n" << zelnor2 << 1;
    QTest::newRow("Zelnor 2: voltage past the int range") << "t.zcv" << "125 1e300 2.5 23.5 1500\n" << zelnor2 << 1;
    QTest::newRow("Zelnor 2: temperature past the int range") << "t.zcv" << "125 4.2 2.5 inf 1500\n" << zelnor2 << 1;
    QTest::newRow("Zelnor 2: two rows") << "t.zcv" << "125 4.2 10 23.5 1500\n# note\n126 4.2 2.5 23.5 1500\n100000 4.2 2.5 23.5 1500\n"
                                        << QVector<int>{120, 126, 130} << 2;

    // The rows stay 5 s apart: a row left out keeps its time step.
    const QVector<int> balvex = {0, 10};
    QTest::newRow("Balvex: level 110") << "b.zbv" << "4180 50 4195 110\n" << balvex << 1;
    QTest::newRow("Balvex: level -40") << "b.zbv" << "4180 -40 4195 100\n" << balvex << 1;
    QTest::newRow("Balvex: level -5") << "b.zbv" << "4180 -5 4195 100\n" << balvex << 1;
    QTest::newRow("Balvex: first cell 10000 mV") << "b.zbv" << "10000 50 4195 100\n" << balvex << 1;
    QTest::newRow("Balvex: first cell -1000 mV") << "b.zbv" << "-1000 50 4195 100\n" << balvex << 1;
    QTest::newRow("Balvex: second cell 10000 mV") << "b.zbv" << "4180 50 10000 100\n" << balvex << 1;
    QTest::newRow("Balvex: second cell at the int minimum") << "b.zbv" << "4180 50 -2147483648 100\n" << balvex << 1;
    QTest::newRow("Balvex: two rows") << "b.zbv" << "4180 50 4195 110\n4180 50 4195 100\n10000 50 4195 100\n"
                                      << QVector<int>{0, 10, 20} << 2;
}

// A row whose values no device line carries is left out, the rows around it
// open, and the status bar says how many rows were left out.
void TstDataFile::rowsTheLineCannotCarryAreLeftOut()
{
    QFETCH(QString, name);
    QFETCH(QString, rows);
    QFETCH(QVector<int>, times);
    QFETCH(int, leftOut);

    const bool balvex = name.endsWith(QLatin1String(".zbv"));
    const QString text = balvex ? "6\ne\n2\n2\n4180 50 4195 100\n" + rows + "4178 50 4191 90\n"
                                : "5\nf\n4\n120 4.2 2.5 23.5 1500\n" + rows + "130 4.1 -2.4 23.4 1520\n";
    writeText(path(name), text);
    DataFile in(path(name));
    const Outcome outcome = in.read();
    QVERIFY(outcome);
    QCOMPARE(outcome.rowsLeftOut(), leftOut);
    QVector<int> read;
    for (const Zelnor3Data &d : in.records())
        read << d.time;
    QCOMPARE(read, times);
    QCOMPARE(in.records().last().voltage, balvex ? 4178 + 4191 : 4100);
    QCOMPARE(OutcomeText::fileRead(outcome).text,
             QStringLiteral("Data loaded from disk. Rows left out: %1.").arg(leftOut));
    QCOMPARE(OutcomeText::fileRead(outcome).timeout, 8000);
}

void TstDataFile::balvexTable_data()
{
    QTest::addColumn<QString>("line4");
    QTest::addColumn<int>("current");

    QTest::newRow("250 mA") << QStringLiteral("1\n") << 250;
    QTest::newRow("500 mA") << QStringLiteral("2\n") << 500;
    QTest::newRow("750 mA") << QStringLiteral("3\n") << 750;
    QTest::newRow("no line 4") << QString() << 500;
    QTest::newRow("comment as line 4") << QStringLiteral("# levels in %\n") << 500;
}

void TstDataFile::balvexTable()
{
    QFETCH(QString, line4);
    QFETCH(int, current);

    writeText(path(QStringLiteral("cells.zbv")),
              QStringLiteral("6\ne\n3\n") + line4
              + QStringLiteral("4180 50 4195 100 4172 0\n# pause\n4179 50 4193 100  4172 0\n4178 50 4191 90 4172 0\n"));
    DataFile in(path(QStringLiteral("cells.zbv")));
    QVERIFY(in.read());
    QCOMPARE(in.records().size(), 3);

    for (int i = 0; i < 3; ++i) {
        const Zelnor3Data &d = in.records()[i];
        QCOMPARE(d.device, int(Zelnor3Data::Balvex));
        QCOMPARE(d.mode, int(Zelnor3Data::Balancing));
        QCOMPARE(d.flag5, 'B');
        QCOMPARE(d.cellType, int(Zelnor3Data::LiPo));
        QCOMPARE(d.cellCount, 3);
        QCOMPARE(d.ballansingCurrent, current);
        QCOMPARE(d.time, 5 * i);
        QCOMPARE(d.cells[0].voltage, 4180 - i);
        QCOMPARE(d.cells[2].balanceLevel, 0);
        QCOMPARE(d.cells[3].voltage, 0);
        QCOMPARE(d.cells[0].balanceCharge, i * 5 * 50 * current);
    }
    QCOMPARE(in.records()[1].voltage, 4179 + 4193 + 4172);
    QCOMPARE(in.records()[2].cells[1].balanceLevel, 90);
    QCOMPARE(in.records()[2].cells[1].balanceCharge, 5 * 100 * current + 5 * 90 * current);
}

void TstDataFile::upperCaseBalvexExtension()
{
    writeText(path(QStringLiteral("DATA.ZBV")), QStringLiteral("8\nt\n2\n4300 10 4310 20\n4301 10 4311 20\n"));
    DataFile in(path(QStringLiteral("DATA.ZBV")));
    QVERIFY(in.read());
    QCOMPARE(in.records().size(), 2);
    QCOMPARE(in.records()[1].device, int(Zelnor3Data::Balvex));
    QCOMPARE(in.records()[1].cellType, int(Zelnor3Data::LiHV));
    QCOMPARE(in.records()[1].time, 5);
}

// Twelve cells are as many as a balancer line holds.
void TstDataFile::twelveCellBalvexTable()
{
    QString row;
    for (int c = 0; c < 12; ++c)
        row += QStringLiteral("%1 %2 ").arg(4100 + c).arg(c % 11 * 10);
    writeText(path(QStringLiteral("twelve.zbv")), QStringLiteral("7\nf\n12\n3\n") + row + '\n' + row + '\n');
    DataFile in(path(QStringLiteral("twelve.zbv")));
    QVERIFY(in.read());
    QCOMPARE(in.records().size(), 2);
    const Zelnor3Data &d = in.records()[1];
    QCOMPARE(d.cellCount, 12);
    QCOMPARE(d.cellType, int(Zelnor3Data::LiFe));
    QCOMPARE(d.ballansingCurrent, 750);
    for (int c = 0; c < 12; ++c) {
        QCOMPARE(d.cells[c].voltage, 4100 + c);
        QCOMPARE(d.cells[c].balanceLevel, c % 11 * 10);
    }
    QCOMPARE(d.voltage, 12 * 4100 + 66);
    QCOMPARE(d.cellVoltageMax, 4111);
    QCOMPARE(d.balanceLevelMax, 100);
}

void TstDataFile::formatErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("timeout");

    const int header = 2000;
    const int data = 8000;
    const QString row = QStringLiteral("120 4.2 2.5 23.5 1500\n");
    QTest::newRow("empty file") << "empty.zcv" << "" << header;
    QTest::newRow("Zelnor 2: chemistry not a number") << "t.zcv" << "LiIo\nc\n4\n" + row << header;
    QTest::newRow("Zelnor 2: unknown mode letter") << "t.zcv" << "5\nC\n4\n" + row << header;
    QTest::newRow("Zelnor 2: cell count not a number") << "t.zcv" << "5\nc\nfour\n" + row << header;
    QTest::newRow("Zelnor 2: blank line") << "t.zcv" << "5\nc\n4\n" + row + "\n" + row << data;
    QTest::newRow("Zelnor 2: four columns") << "t.zcv" << "5\nc\n4\n120 4.2 2.5 23.5\n" << data;
    QTest::newRow("Zelnor 2: six columns") << "t.zcv" << "5\nc\n4\n" + row.trimmed() + " 7\n" << data;
    QTest::newRow("Zelnor 2: time not an integer") << "t.zcv" << "5\nc\n4\n120.5 4.2 2.5 23.5 1500\n" << data;
    QTest::newRow("Zelnor 2: voltage not a number") << "t.zcv" << "5\nc\n4\n120 4,2 2.5 23.5 1500\n" << data;

    const QString cells = QStringLiteral("4180 50 4195 100\n");
    QTest::newRow("Balvex: 13 cells") << "b.zbv" << "6\ne\n13\n2\n" << header;
    QTest::newRow("Balvex: negative cell count") << "b.zbv" << "6\ne\n-2\n2\n\n" << header;
    QTest::newRow("Balvex: cell count at the int minimum") << "b.zbv" << "6\ne\n-2147483648\n2\n" + cells << header;
    QTest::newRow("Balvex: unknown process letter") << "b.zbv" << "6\nx\n2\n2\n" + cells << header;
    QTest::newRow("Balvex: chemistry not a number") << "b.zbv" << "LiPo\ne\n2\n2\n" + cells << header;
    QTest::newRow("Balvex: current code 4") << "b.zbv" << "6\ne\n2\n4\n" + cells << data;
    QTest::newRow("Balvex: current code 0") << "b.zbv" << "6\ne\n2\n0\n" + cells << data;
    QTest::newRow("Balvex: blank line") << "b.zbv" << "6\ne\n2\n2\n" + cells + "\n" + cells << data;
    QTest::newRow("Balvex: odd column count") << "b.zbv" << "6\ne\n2\n2\n4180 50 4195\n" << data;
    QTest::newRow("Balvex: level not an integer") << "b.zbv" << "6\ne\n2\n2\n4180 50 4195 1e2\n" << data;
    QTest::newRow("Balvex: header only") << "b.zbv" << "6\ne\n2\n" << data;
    QTest::newRow("Balvex: comment, no rows") << "b.zbv" << "6\ne\n2\n# nothing\n" << data;
}

void TstDataFile::formatErrors()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    writeText(path(name), text);
    DataFile in(path(name));
    const Outcome read = in.read();
    QVERIFY(!read);
    QCOMPARE(OutcomeText::fileRead(read).text, QStringLiteral("Format error in ") + path(name));
    QTEST(OutcomeText::fileRead(read).timeout, "timeout");
    QVERIFY(in.records().isEmpty());
}

void TstDataFile::unreadablePath()
{
    const QString fileName = path(QStringLiteral("nowhere/run.zcv"));
    DataFile in(fileName);
    const Outcome read = in.read();
    QVERIFY(!read);
    QCOMPARE(read.failure(), Outcome::CannotOpen);
    QCOMPARE(OutcomeText::fileRead(read).text,
             QStringLiteral("Can not open file %1: No such file or directory").arg(fileName));
    QCOMPARE(OutcomeText::fileRead(read).timeout, 0);
}

void TstDataFile::debugLines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kindLine");
    QTest::addColumn<int>("records");

    QTest::newRow("telemetry") << "a.zcv" << exampleLine(0) + "\n" + exampleLine(5) + "\n"
                               << "Zelnor 3 telemetry file" << 2;
    QTest::newRow("Zelnor 2 table") << "a.zcv" << "5\nc\n4\n120 4.2 2.5 23.5 1500\n"
                                    << "Zelnor 2 table file" << 1;
    QTest::newRow("Balvex table") << "a.zbv" << "6\ne\n1\n2\n4100 0\n4100 0\n4100 0\n"
                                  << "Balvex table file" << 3;
}

void TstDataFile::debugLines()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, kindLine);
    QFETCH(int, records);

    writeText(path(name), text);
    QTest::ignoreMessage(QtDebugMsg, qPrintable(kindLine));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Read %1 records from the file %2").arg(records).arg(path(name))));
    DataFile in(path(name));
    QCOMPARE(in.read().ok(), records >= 2);
}

void TstDataFile::exampleFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("cellCount");
    QTest::addColumn<int>("lastTime");

    QTest::newRow("Zelnor 3 charge") << "zelnor3_charge.zcv" << 40 << int(Zelnor3Data::Zelnor3)
                                     << int(Zelnor3Data::Charge) << 4 << 195;
    QTest::newRow("Zelnor 2 table") << "zelnor2_charge.zcv" << 30 << int(Zelnor3Data::Zelnor2)
                                    << int(Zelnor3Data::Charge) << 4 << 1740;
    QTest::newRow("Balvex table") << "balvex_balance.zbv" << 30 << int(Zelnor3Data::Balvex)
                                  << int(Zelnor3Data::Balancing) << 4 << 145;
}

void TstDataFile::exampleFiles()
{
    QFETCH(QString, name);

    DataFile in(QStringLiteral(ZELNOR_TEST_DATA "/") + name);
    QVERIFY(in.read());
    QTEST(in.records().size(), "records");
    QTEST(in.records().first().device, "device");
    QTEST(in.records().first().mode, "mode");
    QTEST(in.records().first().cellCount, "cellCount");
    QTEST(in.records().last().time, "lastTime");

    GraphStore store;
    store.loadRecords(in.records(), in.balanceCharge());
    QCOMPARE(store.sampleCount(), in.records().size());
}

QTEST_GUILESS_MAIN(TstDataFile)
#include "tst_datafile.moc"
