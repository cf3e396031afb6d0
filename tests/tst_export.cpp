// The exports of a graph window: its records as a CSV table, its graph as a
// PNG image or an SVG drawing, and the File menu's commands for them.
#include "csvexport.h"
#include "exportimagedialog.h"
#include "graphpalette.h"
#include "graphstore.h"
#include "graphstyle.h"
#include "imageexport.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "modalanswerer.h"
#include "renderprobe.h"
#include "testcolours.h"
#include "run.h"
#include "samplerecords.h"
#include "testsupport.h"
#include "viewstate.h"
#include "zelnorsettings.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPdfWriter>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

const QString dataFolder = QStringLiteral(ZELNOR_TEST_DATA);
const QString chargeExample = dataFolder + QStringLiteral("/zelnor3_charge.zcv");

// The records of an RFC 4180 table: fields end at commas outside quotes, a
// quoted field holds its quotes doubled, and every record ends with CR LF.
QList<QStringList> readCsv(const QString &text)
{
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size()
                   && text[i + 1] == QLatin1Char('\n')) {
            records << (fields << field);
            fields.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

QString readText(const QString &path)
{
    return QString::fromUtf8(TestSupport::readFile(path));
}

// A number with exactly the decimals given, as the table writes it.
bool isDecimal(const QString &text, int decimals)
{
    const QString pattern = decimals == 0 ? QStringLiteral("^-?\\d+$")
                                          : QStringLiteral("^-?\\d+\\.\\d{%1}$").arg(decimals);
    return QRegularExpression(pattern).match(text).hasMatch();
}

// While it lives, files may grow to a few bytes only, and a write past that
// fails instead of ending the test.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

QString fileNameShown(QDialog *dialog)
{
    auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    return nameEdit ? nameEdit->text() : QString();
}

struct SvgElement
{
    QString name;
    QString stroke;   // of the element or of the group around it
    QString fontSize; // the same
    QString points;
};

QList<SvgElement> svgElements(const QString &path, QString *viewBox, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<SvgElement> elements;
    QStringList strokes{QString()};
    QStringList fontSizes{QString()};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes attributes = xml.attributes();
            if (xml.name() == QLatin1String("svg"))
                *viewBox = attributes.value(QStringLiteral("viewBox")).toString();
            const auto inherited = [&attributes](const QString &name, QStringList *values) {
                values->append(attributes.hasAttribute(name) ? attributes.value(name).toString()
                                                             : values->last());
                return values->last();
            };
            const QString stroke = inherited(QStringLiteral("stroke"), &strokes);
            const QString fontSize = inherited(QStringLiteral("font-size"), &fontSizes);
            elements << SvgElement{xml.name().toString(), stroke, fontSize,
                                   attributes.value(QStringLiteral("points")).toString()};
        } else if (token == QXmlStreamReader::EndElement) {
            strokes.removeLast();
            fontSizes.removeLast();
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return elements;
}

} // namespace

class TstExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void csvOfExampleFile_data();
    void csvOfExampleFile();
    void csvIsTheSameInEveryLocale_data();
    void csvIsTheSameInEveryLocale();
    void fieldsAreQuotedWhenNeeded_data();
    void fieldsAreQuotedWhenNeeded();
    void slopeStartsOnceSettled();
    void firstSlopeIsOfTheEighteenthRecord();
    void longExportHasEveryRecordOnceInOrder();
    void cellsMissingFromARecordAreBlank();
    void failedWriteLeavesNothingBehind_data();
    void failedWriteLeavesNothingBehind();

    void pngIsTheWindowAsShown_data();
    void pngIsTheWindowAsShown();
    void printingKeepsTheZoom();
    void pictureAtOtherSizeOnWhite();
    void svgHoldsTheCurves();
    void svgTextIsAtScreenSize();
    void formatFollowsSuffix_data();
    void formatFollowsSuffix();

    void exportCsvFromMenu();
    void exportImageFromMenu();
    void exportIsNamedAfterTheWholeDataFileName_data();
    void exportIsNamedAfterTheWholeDataFileName();
    void failedExportFromMenuIsReported();

private:
    // The file in a graph window of its own, the active one, in a frame of the size.
    MdiGraphChild &loadWindow(const QString &path, const QSize &frameSize = QSize(660, 450));

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QTemporaryDir> folder;
};

void TstExport::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstExport::init()
{
    TestSupport::clearSettings();
    folder.reset(new QTemporaryDir);
    QVERIFY(folder->isValid());
    // The graph windows live in the MDI area of a main window on screen, as
    // they do for the user.
    window.reset(new MainWindow);
    window->resize(1200, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TstExport::cleanup()
{
    QLocale::setDefault(QLocale::c());
    window.reset();
    TestSupport::processDeferredDeletes();
    folder.reset();
}

MdiGraphChild &TstExport::loadWindow(const QString &path, const QSize &frameSize)
{
    window->openFiles({path});
    MdiGraphChild *child = window->activeMdiChild();
    if (!child)
        qFatal("%s did not open", qPrintable(path));
    child->parentWidget()->resize(frameSize);
    QCoreApplication::processEvents();
    return *child;
}

void TstExport::csvOfExampleFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QString>("firstRow");

    QTest::newRow("Zelnor 3 charge") << "zelnor3_charge.zcv" << 4
                                     << "0,15.830,2.000,23.5,0,45,,3.952,0,11.2,3.964,0,10.8,"
                                        "3.949,0,11.5,3.959,0,11.0";
    QTest::newRow("Zelnor 3 balanced charge")
            << "zelnor3_balance6.zcv" << 6
            << "1800,24.952,2.000,26.5,2902,39,,4.185,100,2.1,4.120,0,2.4,4.162,100,2.2,"
               "4.198,100,3.0,4.132,40,2.3,4.155,100,2.6";
    QTest::newRow("Zelnor 2 table, no cells") << "zelnor2_charge.zcv" << 0
                                              << "0,15.200,2.500,21.5,0,,";
    QTest::newRow("Balvex table, no temperature")
            << "balvex_balance.zbv" << 4
            << "0,16.735,0.000,,0,,,4.180,40,,4.195,100,,4.172,0,,4.188,80,";
}

void TstExport::csvOfExampleFile()
{
    QFETCH(QString, file);
    QFETCH(int, cells);
    QFETCH(QString, firstRow);

    const MdiGraphChild &child = loadWindow(dataFolder + QLatin1Char('/') + file);
    const QString path = folder->filePath(QStringLiteral("run.csv"));
    const Outcome saved = CsvExport(child.run()->store()).save(path);
    QVERIFY2(saved, qPrintable(saved.systemReason()));

    const QString text = readText(path);
    const QList<QStringList> table = readCsv(text);
    QVERIFY(text.endsWith(QLatin1String("\r\n")));
    QCOMPARE(text.count(QLatin1String("\r\n")), table.size());

    QStringList header = {"time_s",          "voltage_V",   "current_A", "temperature_C",
                          "charge_mAh",      "resistance_mOhm", "slope_mV_min"};
    for (int c = 1; c <= cells; ++c)
        header << QStringLiteral("cell%1_V").arg(c) << QStringLiteral("cell%1_level_pct").arg(c)
               << QStringLiteral("cell%1_resistance_mOhm").arg(c);
    QCOMPARE(table.value(0), header);
    QCOMPARE(table.value(1).join(QLatin1Char(',')), firstRow);

    const RecordList &records = child.run()->store().records();
    QCOMPARE(table.size(), records.size() + 1);
    for (int i = 0; i < records.size(); ++i) {
        const QStringList &row = table[i + 1];
        const Zelnor3Data &record = records[i];
        const QString at = QStringLiteral("row %1: %2").arg(i + 1).arg(row.join(QLatin1Char(',')));
        QVERIFY2(row.size() == header.size(), qPrintable(at));
        QVERIFY2(isDecimal(row[0], 0) && row[0].toInt() == record.time, qPrintable(at));
        QVERIFY2(isDecimal(row[1], 3) && qRound(row[1].toDouble() * 1000) == record.voltage,
                 qPrintable(at));
        QVERIFY2(isDecimal(row[2], 3) && qRound(row[2].toDouble() * 1000) == record.current,
                 qPrintable(at));
        QVERIFY2(record.temperature == 0 ? row[3].isEmpty()
                                         : isDecimal(row[3], 1)
                                 && qRound(row[3].toDouble() * 10) == record.temperature,
                 qPrintable(at));
        QVERIFY2(isDecimal(row[4], 0) && row[4].toInt() == record.energy, qPrintable(at));
        QVERIFY2(record.internalResistance == 0 ? row[5].isEmpty()
                                                : row[5].toInt() == record.internalResistance,
                 qPrintable(at));
        for (int c = 0; c < cells; ++c) {
            const CellData &cell = record.cells[c];
            const int column = 7 + 3 * c;
            QVERIFY2(isDecimal(row[column], 3)
                             && qRound(row[column].toDouble() * 1000) == cell.voltage,
                     qPrintable(at));
            QVERIFY2(row[column + 1].toInt() == cell.balanceLevel, qPrintable(at));
            QVERIFY2(cell.resistance == 0.0 ? row[column + 2].isEmpty()
                                            : isDecimal(row[column + 2], 1)
                                      && qAbs(row[column + 2].toDouble() - cell.resistance) < 0.05,
                     qPrintable(at));
        }
    }
}

void TstExport::csvIsTheSameInEveryLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("Polish") << QLocale(QLocale::Polish, QLocale::Poland);
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
}

void TstExport::csvIsTheSameInEveryLocale()
{
    QFETCH(QLocale, locale);

    // A run long enough for the slope, with thousands of mAh and a negative slope.
    MdiGraphChild &child = *window->createGraphWindow();
    SampleRecords::feed(*child.run(), SampleRecords::discharge(300));
    const QString inC = folder->filePath(QStringLiteral("c.csv"));
    const QString inLocale = folder->filePath(QStringLiteral("locale.csv"));
    QVERIFY(CsvExport(child.run()->store()).save(inC));
    QLocale::setDefault(locale);
    QVERIFY(CsvExport(child.run()->store()).save(inLocale));

    QVERIFY(QString::number(1234.5) != locale.toString(1234.5)); // the locale differs indeed
    const QString text = readText(inLocale);
    QCOMPARE(text, readText(inC));
    const QList<QStringList> table = readCsv(text);
    QVERIFY(table.last()[4].toInt() > 1000);
    QVERIFY(isDecimal(table.last()[6], 1) && table.last()[6].toDouble() < 0);
}

void TstExport::fieldsAreQuotedWhenNeeded_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("written");

    QTest::newRow("number") << "15.830" << "15.830";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("comma") << "3,952" << "\"3,952\"";
    QTest::newRow("quote") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
    QTest::newRow("line feed") << "a\nb" << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb" << "\"a\rb\"";
}

void TstExport::fieldsAreQuotedWhenNeeded()
{
    QFETCH(QString, field);
    QFETCH(QString, written);

    QCOMPARE(CsvExport::quoted(field), written);
    // A reader of the table gets the field back as it was.
    const QString line = QStringLiteral("x,") + written + QStringLiteral(",y\r\n");
    QCOMPARE(readCsv(line), (QList<QStringList>{{"x", field, "y"}}));
}

void TstExport::slopeStartsOnceSettled()
{
    MdiGraphChild &child = *window->createGraphWindow();
    SampleRecords::feed(*child.run(), SampleRecords::charge(30));
    const CsvExport table(child.run()->store());
    const int settled = GraphStore::WarmUpSamples;
    QVERIFY(table.row(settled - 1)[6].isEmpty());
    for (int i = settled; i < 30; ++i)
        QCOMPARE(table.row(i)[6].toDouble(),
                 QString::number(child.run()->store().deltaVSeries()[i], 'f', 1).toDouble());
    QVERIFY(table.row(29)[6].toDouble() != 0.0);
}

// Records 0 to 16 have no slope; the slope column starts with record 17.
void TstExport::firstSlopeIsOfTheEighteenthRecord()
{
    MdiGraphChild &child = *window->createGraphWindow();
    SampleRecords::feed(*child.run(), SampleRecords::charge(20));
    const CsvExport table(child.run()->store());
    for (int i = 0; i < 17; ++i)
        QVERIFY2(table.row(i)[6].isEmpty(), qPrintable(QString::number(i)));
    QCOMPARE(table.row(17)[6], QStringLiteral("0.0"));
}

// A table far larger than one block of writing holds each record once, in order.
void TstExport::longExportHasEveryRecordOnceInOrder()
{
    GraphStore store;
    const int count = 5000;
    for (int i = 0; i < count; ++i)
        store.addData(SampleRecords::noisyBalancerCharge(i));
    const QString path = folder->filePath(QStringLiteral("long.csv"));
    const Outcome saved = CsvExport(store).save(path);
    QVERIFY2(saved, qPrintable(saved.systemReason()));

    const QString text = readText(path);
    QVERIFY(text.size() > 4 * 64 * 1024);
    const QList<QStringList> table = readCsv(text);
    QCOMPARE(table.size(), count + 1);
    QCOMPARE(table.first().first(), QStringLiteral("time_s"));
    for (int i = 0; i < count; ++i) {
        const Zelnor3Data &record = store.records()[i];
        const QStringList &row = table[i + 1];
        QVERIFY2(row.value(0) == QString::number(record.time)
                         && qRound(row.value(7 + 3 * 15).toDouble() * 1000) == record.cells[15].voltage,
                 qPrintable(QStringLiteral("row %1: %2").arg(i + 1).arg(row.join(QLatin1Char(',')))));
    }
}

// A record with fewer cells than the run's first leaves the other cells' columns
// empty, even where its slots still hold a voltage.
void TstExport::cellsMissingFromARecordAreBlank()
{
    GraphStore store;
    store.addData(SampleRecords::withCells(SampleRecords::record(Zelnor3Data::Charge, 0, 16800, 2000, 235),
                                           {4200, 4201, 4202, 4203}));
    Zelnor3Data fewer = SampleRecords::withCells(SampleRecords::record(Zelnor3Data::Charge, 5, 8400, 2000, 235),
                                                 {4190, 4191});
    // The decoder reads the slot after the last cell too; an older record's
    // voltage may stay in the one after that.
    fewer.cells[2].voltage = 4192;
    fewer.cells[3].voltage = 4193;
    store.addData(fewer);

    const QStringList row = CsvExport(store).row(1);
    QCOMPARE(row.size(), 7 + 3 * 4);
    QCOMPARE(row.mid(7), (QStringList{"4.190", "0", "", "4.191", "0", "", "", "", "", "", "", ""}));
}

void TstExport::failedWriteLeavesNothingBehind_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("folderMissing");
    QTest::addColumn<QString>("reason"); // the system's

    for (const char *format : {"csv", "png", "svg"}) {
        QTest::addRow("%s, missing folder", format) << format << true
                                                    << "No such file or directory";
        QTest::addRow("%s, file size limit", format) << format << false << "File too large";
    }
}

void TstExport::failedWriteLeavesNothingBehind()
{
    QFETCH(QString, format);
    QFETCH(bool, folderMissing);
    QFETCH(QString, reason);

    MdiGraphChild &child = loadWindow(chargeExample);
    const QString earlier = folder->filePath(QStringLiteral("run.") + format);
    QVERIFY(TestSupport::writeFile(earlier, "the export before\n"));
    const QString path = folderMissing ? folder->filePath(QStringLiteral("gone/run.") + format)
                                       : earlier;
    auto save = [&] {
        if (format == QLatin1String("csv"))
            return CsvExport(child.run()->store()).save(path);
        return ImageExport(child, QSize(800, 500), false)
            .save(path,
                  format == QLatin1String("png") ? ImageExport::Format::Png
                                                 : ImageExport::Format::Svg);
    };

    Outcome saved = Outcome::done();
    if (folderMissing) {
        saved = save();
    } else {
        const FileSizeLimit limit(1000);
        saved = save();
    }
    QVERIFY(!saved);
    QCOMPARE(saved.failure(), folderMissing ? Outcome::CannotOpen : Outcome::CannotWrite);
    QCOMPARE(saved.systemReason(), reason);
    QCOMPARE(TestSupport::folderEntries(folder->path()), QStringList(QFileInfo(earlier).fileName()));
    QCOMPARE(readText(earlier), QStringLiteral("the export before\n"));
    // The limit is what failed: without it the same export succeeds.
    if (!folderMissing) {
        saved = save();
        QVERIFY2(saved, qPrintable(saved.systemReason()));
    }
}

void TstExport::pngIsTheWindowAsShown_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("black");
    QTest::addColumn<bool>("balancer");
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<QSize>("frameSize");

    const QSize frame(660, 450);
    QTest::newRow("charge on black") << "zelnor3_charge.zcv" << true << false << false << frame;
    QTest::newRow("charge on white") << "zelnor3_charge.zcv" << false << false << false << frame;
    QTest::newRow("balancer view") << "zelnor3_balance6.zcv" << true << true << false << frame;
    QTest::newRow("zoomed") << "zelnor2_charge.zcv" << true << false << true << frame;
    // Too narrow for the time labels of the wide picture.
    QTest::newRow("zoomed, narrow") << "zelnor2_charge.zcv" << true << false << true
                                    << QSize(420, 420);
}

void TstExport::pngIsTheWindowAsShown()
{
    QFETCH(QString, file);
    QFETCH(bool, black);
    QFETCH(bool, balancer);
    QFETCH(bool, zoomed);
    QFETCH(QSize, frameSize);

    MdiGraphChild &child = loadWindow(dataFolder + QLatin1Char('/') + file, frameSize);
    if (!black)
        window->setWhiteBack();
    if (balancer)
        TestSupport::action(*window, "balancerAct")->trigger();
    const QSize size = child.size();
    QVERIFY(size.width() < frameSize.width() && size.height() < frameSize.height());
    const QImage before = child.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (zoomed) {
        child.zoomToRect(QRect(150, 200, 200, 90));
        const QImage zoomedView = child.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(zoomedView != before);
    }
    const QImage shown = child.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QString path = folder->filePath(QStringLiteral("graph.png"));
    const Outcome saved = ImageExport(child, size, false).save(path, ImageExport::Format::Png);
    QVERIFY2(saved, qPrintable(saved.systemReason()));
    const QImage exported(path);
    QCOMPARE(exported.size(), size);
    QVERIFY(exported.convertToFormat(QImage::Format_RGB32) == shown);

    // A picture at another size leaves the window as it was, zoom included.
    QCOMPARE(ImageExport(child, QSize(1300, 900), true).image().size(), QSize(1300, 900));
    QCOMPARE(child.size(), size);
    QVERIFY(child.grab().toImage().convertToFormat(QImage::Format_RGB32) == shown);
}

void TstExport::printingKeepsTheZoom()
{
    // A zoomed span that the page's time labels would round otherwise.
    MdiGraphChild &child =
            loadWindow(dataFolder + QStringLiteral("/zelnor2_charge.zcv"), QSize(420, 420));
    child.grab();
    child.zoomToRect(QRect(150, 200, 200, 90));
    const QImage shown = child.grab().toImage();

    QPdfWriter page(folder->filePath(QStringLiteral("page.pdf")));
    page.setResolution(child.logicalDpiX());
    child.printer().printOn(&page);

    QVERIFY(child.grab().toImage() == shown);
}

void TstExport::pictureAtOtherSizeOnWhite()
{
    MdiGraphChild &child = loadWindow(chargeExample);
    QVERIFY(window->viewState()->options().blackBackground);
    const QImage image = ImageExport(child, QSize(1000, 640), true).image();

    QCOMPARE(image.size(), QSize(1000, 640));
    // Drawn at the size: the background, the voltage curve in the upper plot
    // (its axis ends at plotRight = W - 99) and the window number in its corner.
    QCOMPARE(image.pixelColor(500, 3), QColor(Qt::white));
    QCOMPARE(image.pixelColor(998, 300), QColor(Qt::white));
    QVERIFY(RenderProbe::contains(image, QRect(40, 22, 860, 290), TestColours::greenOnWhite));
    QVERIFY(!RenderProbe::contains(image, QRect(902, 22, 98, 600), TestColours::greenOnWhite));
    QVERIFY(RenderProbe::contains(image, QRect(1, 618, 10, 21), QColor(Qt::yellow)));
    // The screen stays black.
    QCOMPARE(child.grab().toImage().pixelColor(5, 5), QColor(Qt::black));
}

void TstExport::svgHoldsTheCurves()
{
    MdiGraphChild &child = loadWindow(chargeExample);
    const QString path = folder->filePath(QStringLiteral("graph.svg"));
    const Outcome saved =
        ImageExport(child, QSize(900, 560), true).save(path, ImageExport::Format::Svg);
    QVERIFY2(saved, qPrintable(saved.systemReason()));
    QString error;

    QString viewBox;
    const QList<SvgElement> elements = svgElements(path, &viewBox, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(viewBox, QStringLiteral("0 0 900 560"));
    const int samples = child.run()->store().sampleCount();
    // The voltage, current and temperature curves, each through every sample.
    for (const QString &stroke : {TestColours::greenOnWhite.name(),
                                  GraphPalette::onWhite.current.name(),
                                  QStringLiteral("#ff0000")}) {
        int longest = 0;
        for (const SvgElement &element : elements) {
            if ((element.name == QLatin1String("polyline") || element.name == QLatin1String("path"))
                    && element.stroke == stroke)
                longest = qMax(longest, element.points.split(QLatin1Char(' '),
                                                             Qt::SkipEmptyParts).size());
        }
        QVERIFY2(longest >= samples, qPrintable(stroke));
    }
}

// The drawing's text takes the pixels it takes on screen, as its lines do.
void TstExport::svgTextIsAtScreenSize()
{
    MdiGraphChild &child = loadWindow(chargeExample);
    const QString path = folder->filePath(QStringLiteral("graph.svg"));
    const Outcome saved =
        ImageExport(child, QSize(900, 560), true).save(path, ImageExport::Format::Svg);
    QVERIFY2(saved, qPrintable(saved.systemReason()));
    QString error;
    QString viewBox;
    const QList<SvgElement> elements = svgElements(path, &viewBox, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // A point is 1/72 inch: at 72 dots per inch a size in points would pass as pixels.
    const int dpi = child.logicalDpiY();
    QVERIFY(dpi != 72);
    QList<double> screenSizes;
    for (const QFont &font :
         {GraphStyle::axisFont(), GraphStyle::headerFont(), GraphStyle::windowNumberFont()})
        screenSizes << font.pointSizeF() * dpi / 72;
    int texts = 0;
    for (const SvgElement &element : elements) {
        if (element.name != QLatin1String("text"))
            continue;
        ++texts;
        const double size = element.fontSize.toDouble();
        QVERIFY2(std::any_of(screenSizes.cbegin(), screenSizes.cend(),
                             [size](double screen) { return qAbs(size - screen) < 0.01; }),
                 qPrintable(element.fontSize));
    }
    QVERIFY(texts > 10);
}

void TstExport::formatFollowsSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format"); // -1 none

    QTest::newRow("png") << "/tmp/run.png" << int(ImageExport::Format::Png);
    QTest::newRow("upper-case png") << "/tmp/RUN.PNG" << int(ImageExport::Format::Png);
    QTest::newRow("svg") << "/tmp/run.svg" << int(ImageExport::Format::Svg);
    QTest::newRow("upper-case svg") << "/tmp/RUN.SVG" << int(ImageExport::Format::Svg);
    QTest::newRow("other suffix") << "/tmp/run.jpg" << -1;
    QTest::newRow("suffix only in the folder") << "/tmp/x.png/run" << -1;
}

void TstExport::formatFollowsSuffix()
{
    QFETCH(QString, name);
    QFETCH(int, format);

    const std::optional<ImageExport::Format> found = ImageExport::formatOf(name);
    QCOMPARE(found ? int(*found) : -1, format);
}

void TstExport::exportCsvFromMenu()
{
    MainWindow &w = *window;
    const QString data = folder->filePath(QStringLiteral("pack 7.zcv"));
    QVERIFY(QFile::copy(chargeExample, data));
    w.openFiles({data});
    const QString exports = folder->filePath(QStringLiteral("tables"));
    QVERIFY(QDir().mkdir(exports));

    QStringList titles;
    QStringList folders;
    QStringList proposed;
    QStringList typed = {QDir(exports).filePath(QStringLiteral("first")),
                         QDir(exports).filePath(QStringLiteral("second.csv"))};
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&](QDialog *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        if (!fileDialog)
            return;
        titles << fileDialog->windowTitle();
        folders << fileDialog->directory().absolutePath();
        proposed << fileNameShown(dialog);
        ModalAnswerer::typeAndAccept(dialog, typed.takeFirst());
    }));
    TestSupport::action(w, "exportCsvAct")->trigger();
    TestSupport::action(w, "exportCsvAct")->trigger();

    QCOMPARE(answerer.dialogsSeen(), 2);
    QCOMPARE(titles, (QStringList{"Export CSV", "Export CSV"}));
    // First in the data file's folder, then where the last export went, each
    // time named after the data file.
    QCOMPARE(folders, (QStringList{QDir(folder->path()).absolutePath(), exports}));
    QCOMPARE(proposed, (QStringList{"pack 7.csv", "pack 7.csv"}));
    // A name without suffix gets ".csv".
    const QString first = QDir(exports).filePath(QStringLiteral("first.csv"));
    QVERIFY(readText(first).startsWith(QLatin1String("time_s,voltage_V,")));
    QCOMPARE(readText(QDir(exports).filePath(QStringLiteral("second.csv"))), readText(first));
    QCOMPARE(ZelnorSettings().value("export/csvDir").toString(), exports);
    QCOMPARE(w.statusBar()->currentMessage(),
             QStringLiteral("Exported to %1")
                     .arg(QDir(exports).filePath(QStringLiteral("second.csv"))));
}

void TstExport::exportImageFromMenu()
{
    MainWindow &w = *window;
    MdiGraphChild &child = loadWindow(chargeExample);
    const QSize size = child.size();
    QVERIFY(w.viewState()->options().blackBackground);
    const QString path = folder->filePath(QStringLiteral("graph"));

    QSize offered;
    QString screenChoice;
    QString filter;
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&](QDialog *dialog) {
        if (auto *options = qobject_cast<ExportImageDialog *>(dialog)) {
            auto *width = options->findChild<QSpinBox *>(QStringLiteral("widthBox"));
            auto *height = options->findChild<QSpinBox *>(QStringLiteral("heightBox"));
            auto *white = options->findChild<QRadioButton *>(QStringLiteral("whiteBackground"));
            auto *screen = options->findChild<QRadioButton *>(QStringLiteral("screenBackground"));
            if (!width || !height || !white || !screen)
                return;
            offered = QSize(width->value(), height->value());
            screenChoice = screen->isChecked() ? screen->text() : QString();
            width->setValue(800);
            height->setValue(500);
            white->setChecked(true);
            options->accept();
        } else if (auto *fileDialog = qobject_cast<QFileDialog *>(dialog)) {
            filter = fileDialog->selectedNameFilter();
            ModalAnswerer::typeAndAccept(dialog, path);
        }
    }));
    TestSupport::action(w, "exportImageAct")->trigger();

    QCOMPARE(answerer.dialogsSeen(), 2);
    QCOMPARE(offered, size);
    QCOMPARE(screenChoice, QStringLiteral("As on screen (black)"));
    QCOMPARE(filter, QStringLiteral("PNG image (*.png)"));
    const QImage image(path + QStringLiteral(".png"));
    QCOMPARE(image.size(), QSize(800, 500));
    QCOMPARE(image.pixelColor(400, 3), QColor(Qt::white));
    QCOMPARE(ZelnorSettings().value("export/imageDir").toString(),
             QDir(folder->path()).absolutePath());
    QCOMPARE(child.size(), size);
}

void TstExport::exportIsNamedAfterTheWholeDataFileName_data()
{
    QTest::addColumn<QString>("dataFile");
    QTest::addColumn<bool>("image");
    QTest::addColumn<QString>("proposed");

    QTest::newRow("table") << "pack.2024-05-01.zcv" << false << "pack.2024-05-01.csv";
    QTest::newRow("picture") << "v1.2 charge.zcv" << true << "v1.2 charge.png";
    QTest::newRow("table, one dot") << "charge.zbv" << false << "charge.csv";
}

// Only the data file's own suffix gives way to the export's.
void TstExport::exportIsNamedAfterTheWholeDataFileName()
{
    QFETCH(QString, dataFile);
    QFETCH(bool, image);
    QFETCH(QString, proposed);

    const QString path = folder->filePath(dataFile);
    QVERIFY(QFile::copy(dataFile.endsWith(QLatin1String(".zbv"))
                                ? dataFolder + QStringLiteral("/balvex_balance.zbv")
                                : chargeExample,
                        path));
    loadWindow(path);

    QString shown;
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&](QDialog *dialog) {
        if (qobject_cast<ExportImageDialog *>(dialog))
            dialog->accept();
        else if (qobject_cast<QFileDialog *>(dialog))
            shown = fileNameShown(dialog);
    }));
    (image ? TestSupport::action(*window, "exportImageAct")
           : TestSupport::action(*window, "exportCsvAct"))
        ->trigger();

    QCOMPARE(answerer.dialogsSeen(), image ? 2 : 1);
    QCOMPARE(shown, proposed);
}

void TstExport::failedExportFromMenuIsReported()
{
    MainWindow &w = *window;
    loadWindow(chargeExample);
    const QString path = folder->filePath(QStringLiteral("gone/run.csv"));

    QString message;
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&](QDialog *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            message = box->text();
            box->accept();
        } else {
            ModalAnswerer::typeAndAccept(dialog, path);
        }
    }));
    TestSupport::action(w, "exportCsvAct")->trigger();

    QCOMPARE(answerer.dialogsSeen(), 2);
    QCOMPARE(message, QStringLiteral("Cannot write %1:\nNo such file or directory").arg(path));
    QVERIFY(TestSupport::folderEntries(folder->path()).isEmpty());
    QVERIFY(ZelnorSettings().value("export/csvDir").toString().isEmpty());
}

QTEST_MAIN(TstExport)
#include "tst_export.moc"
