// The data tool bar's readouts and the main window's relay of the shown record
// to the data display and the bar display.
#include "datadisplay.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "powerdisplay.h"
#include "readoutformat.h"
#include "run.h"
#include "testsupport.h"
#include "uilanguage.h"

#include <QLabel>
#include <QLocale>
#include <QtTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(Zelnor3Data)

namespace {

const QString degree = QString(QChar(0x00B0)) + QLatin1Char('C');

// A charge of 6 LiPo cells at 16.80 V, 2.00 A, 23.5 degrees, 1.234 Ah after 1:02:05.
Zelnor3Data chargeRecord()
{
    Zelnor3Data d;
    d.device = Zelnor3Data::Zelnor3;
    d.mode = Zelnor3Data::Charge;
    d.cellType = Zelnor3Data::LiPo;
    d.cellCount = 6;
    d.voltage = 16800;
    d.current = 2000;
    d.temperature = 235;
    d.energy = 1234;
    d.setTime(3725);
    return d;
}

Zelnor3Data changed(const std::function<void(Zelnor3Data &)> &change)
{
    Zelnor3Data d = chargeRecord();
    change(d);
    return d;
}

Zelnor3Data balancerRecord()
{
    return changed([](Zelnor3Data &d) {
        d.flag5 = 'B';
        d.ballansingCurrent = 500;
        for (int c = 0; c < d.cellCount; ++c) {
            d.cells[c].voltage = 4200 + c;
            d.cells[c].balanceLevel = 10 * c;
        }
        d.cellVoltageAvg = 4202;
    });
}

QString readout(const ReadoutFormat::Texts &texts, const QString &name)
{
    if (name == QLatin1String("mode")) return texts.mode;
    if (name == QLatin1String("voltage")) return texts.voltage;
    if (name == QLatin1String("current")) return texts.current;
    if (name == QLatin1String("energy")) return texts.energy;
    if (name == QLatin1String("time")) return texts.time;
    if (name == QLatin1String("temperature")) return texts.temperature;
    qFatal("unknown readout %s", qPrintable(name));
    return QString();
}

QStringList readoutTexts(const MainWindow &w)
{
    return {TestSupport::readout(w, "modeReadout")->text(),
            TestSupport::readout(w, "voltageReadout")->text(),
            TestSupport::readout(w, "currentReadout")->text(),
            TestSupport::readout(w, "energyReadout")->text(),
            TestSupport::readout(w, "timeReadout")->text(),
            TestSupport::readout(w, "temperatureReadout")->text()};
}

} // namespace

class TstReadouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formats_data();
    void formats();
    void recordsWithoutValues_data();
    void recordsWithoutValues();

    void updateDataFillsReadouts();
    void updateDataKeepsRecordWithoutValues_data();
    void updateDataKeepsRecordWithoutValues();
    void updateDataPassesRecordToBarDisplay();
    void updateDataReleasesMutex_data();
    void updateDataReleasesMutex();
    void updateDataDefaults();
    void liveRecordsShowAtTheNextFrame();
    void readoutsFitTheirTexts_data();
    void readoutsFitTheirTexts();

private:
    QLocale previousDefault;
    QFont previousFont;
    std::unique_ptr<MainWindow> mainWindow;
};

void TstReadouts::initTestCase()
{
    TestSupport::prepareApplication();
    previousDefault = QLocale();
    previousFont = QApplication::font();
}

void TstReadouts::init()
{
    TestSupport::clearSettings();
    mainWindow.reset(new MainWindow);
}

void TstReadouts::cleanup()
{
    mainWindow.reset();
    QLocale::setDefault(previousDefault);
    QApplication::setFont(previousFont);
}

void TstReadouts::formats_data()
{
    QTest::addColumn<Zelnor3Data>("record");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QChar>("placeholderPoint");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<QString>("text");

    const QString charge = Zelnor3Data::modeName(Zelnor3Data::Charge);
    const QString discharge = Zelnor3Data::modeName(Zelnor3Data::Discharge);
    const QChar point('.');
    const QChar comma(',');

    QTest::newRow("one-digit cell count") << chargeRecord() << "en_US" << point << "mode"
                                          << charge + "  6xLiPo";
    QTest::newRow("two-digit cell count")
            << changed([](Zelnor3Data &d) { d.cellCount = 12; d.mode = Zelnor3Data::Discharge; d.cellType = Zelnor3Data::LiFe; })
            << "en_US" << point << "mode" << discharge + " 12xLiFe";

    QTest::newRow("voltage") << chargeRecord() << "en_US" << point << "voltage" << "16.80 V";
    QTest::newRow("voltage padded")
            << changed([](Zelnor3Data &d) { d.voltage = 4200; }) << "en_US" << point << "voltage"
            << " 4.20 V";
    QTest::newRow("voltage, comma") << chargeRecord() << "de_DE" << point << "voltage" << "16,80 V";

    QTest::newRow("current padded") << chargeRecord() << "en_US" << point << "current" << " 2.00 A";
    QTest::newRow("negative current")
            << changed([](Zelnor3Data &d) { d.current = -1500; }) << "en_US" << point << "current"
            << "-1.50 A";
    QTest::newRow("negative current, comma")
            << changed([](Zelnor3Data &d) { d.current = -1500; }) << "de_DE" << point << "current"
            << "-1,50 A";

    QTest::newRow("energy") << chargeRecord() << "en_US" << point << "energy" << "1.234 Ah";
    QTest::newRow("energy 99999")
            << changed([](Zelnor3Data &d) { d.energy = 99999; }) << "en_US" << point << "energy"
            << "99.999 Ah";
    QTest::newRow("energy 100000")
            << changed([](Zelnor3Data &d) { d.energy = 100000; }) << "en_US" << point << "energy"
            << "100.00 Ah";
    QTest::newRow("energy 123456")
            << changed([](Zelnor3Data &d) { d.energy = 123456; }) << "en_US" << point << "energy"
            << "123.46 Ah";
    QTest::newRow("energy 99999, comma")
            << changed([](Zelnor3Data &d) { d.energy = 99999; }) << "de_DE" << point << "energy"
            << "99,999 Ah";
    QTest::newRow("energy 100000, comma")
            << changed([](Zelnor3Data &d) { d.energy = 100000; }) << "de_DE" << point << "energy"
            << "100,00 Ah";

    QTest::newRow("time") << chargeRecord() << "en_US" << point << "time" << "01:02:05";
    QTest::newRow("time of days")
            << changed([](Zelnor3Data &d) { d.hour = 27; d.minute = 0; d.second = 9; })
            << "en_US" << point << "time" << "27:00:09";

    QTest::newRow("temperature") << chargeRecord() << "en_US" << point << "temperature"
                                 << "23.5 " + degree;
    QTest::newRow("temperature, comma") << chargeRecord() << "de_DE" << comma << "temperature"
                                        << "23,5 " + degree;
    QTest::newRow("temperature padded")
            << changed([](Zelnor3Data &d) { d.temperature = 5; }) << "en_US" << point
            << "temperature" << " 0.5 " + degree;
    QTest::newRow("temperature below zero")
            << changed([](Zelnor3Data &d) { d.temperature = -50; }) << "en_US" << point
            << "temperature" << "-5.0 " + degree;
    QTest::newRow("temperature 0, point")
            << changed([](Zelnor3Data &d) { d.temperature = 0; }) << "en_US" << point
            << "temperature" << "--.- " + degree;
    QTest::newRow("temperature 0, comma")
            << changed([](Zelnor3Data &d) { d.temperature = 0; }) << "de_DE" << comma
            << "temperature" << "--,- " + degree;
    // The placeholder follows the system locale, not the default one.
    QTest::newRow("temperature 0, comma system")
            << changed([](Zelnor3Data &d) { d.temperature = 0; }) << "en_US" << comma
            << "temperature" << "--,- " + degree;
}

void TstReadouts::formats()
{
    QFETCH(Zelnor3Data, record);
    QFETCH(QString, locale);
    QFETCH(QChar, placeholderPoint);
    QFETCH(QString, readout);
    QFETCH(QString, text);

    QLocale::setDefault(QLocale(locale));
    const ReadoutFormat::Texts texts = ReadoutFormat(placeholderPoint).format(record);
    QCOMPARE(::readout(texts, readout), text);
}

void TstReadouts::recordsWithoutValues_data()
{
    QTest::addColumn<Zelnor3Data>("record");
    QTest::addColumn<bool>("hasValues");
    QTest::newRow("charge") << chargeRecord() << true;
    QTest::newRow("no cells") << changed([](Zelnor3Data &d) { d.cellCount = 0; }) << false;
    QTest::newRow("mode None") << changed([](Zelnor3Data &d) { d.mode = Zelnor3Data::NoMode; }) << false;
    QTest::newRow("default record") << Zelnor3Data() << false;
}

void TstReadouts::recordsWithoutValues()
{
    QFETCH(Zelnor3Data, record);
    QFETCH(bool, hasValues);

    QCOMPARE(ReadoutFormat::hasValues(record), hasValues);
    const ReadoutFormat::Texts texts = ReadoutFormat(QLatin1Char('.')).format(record);
    for (const QString &text : {texts.mode, texts.voltage, texts.current, texts.energy, texts.time,
                                texts.temperature})
        QCOMPARE(text.isEmpty(), !hasValues);
}

void TstReadouts::updateDataFillsReadouts()
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    Zelnor3Data record = changed([](Zelnor3Data &d) { d.temperature = 0; });
    mainWindow->updateData(record, 3, false);

    const ReadoutFormat::Texts expected =
            ReadoutFormat(QLocale::system().decimalPoint()).format(record);
    QCOMPARE(readoutTexts(*mainWindow),
             QStringList({expected.mode, expected.voltage, expected.current, expected.energy,
                          expected.time, expected.temperature}));
    QCOMPARE(TestSupport::readout(*mainWindow, "voltageReadout")->text(),
             QStringLiteral("16,80 V"));
    QCOMPARE(TestSupport::readout(*mainWindow, "temperatureReadout")->text(),
             QStringLiteral("--%1- ").arg(QLocale::system().decimalPoint()) + degree);
    QCOMPARE(mainWindow->shownData().voltage, 16800);
    QCOMPARE(mainWindow->shownWindowNumber(), 3);
}

void TstReadouts::updateDataKeepsRecordWithoutValues_data()
{
    QTest::addColumn<Zelnor3Data>("record");
    QTest::newRow("no cells") << changed([](Zelnor3Data &d) { d.cellCount = 0; d.voltage = 12345; });
    QTest::newRow("mode None")
            << changed([](Zelnor3Data &d) { d.mode = Zelnor3Data::NoMode; d.voltage = 12345; });
}

void TstReadouts::updateDataKeepsRecordWithoutValues()
{
    QFETCH(Zelnor3Data, record);

    Zelnor3Data shown = balancerRecord();
    mainWindow->updateData(shown, 1, false);
    QVERIFY(!mainWindow->powerDisplay()->noData);
    mainWindow->dataDisplay()->timeLabel->setText(QStringLiteral("01:00:00"));
    mainWindow->dataDisplay()->cellValueLabels[0]->setText(QStringLiteral("4.200"));

    mainWindow->updateData(record, 2, false);

    for (const QString &text : readoutTexts(*mainWindow))
        QVERIFY2(text.isEmpty(), qPrintable(text));
    QVERIFY(mainWindow->dataDisplay()->timeLabel->text().isEmpty());
    QVERIFY(mainWindow->dataDisplay()->cellValueLabels[0]->text().isEmpty());
    QVERIFY(mainWindow->powerDisplay()->noData);
    // The bar display keeps the number of the window it showed last.
    QCOMPARE(mainWindow->powerDisplay()->windowNumber, 1);
    QCOMPARE(mainWindow->shownData().voltage, 12345);
    QCOMPARE(mainWindow->shownData().cellCount, record.cellCount);
    QCOMPARE(mainWindow->shownData().mode, record.mode);
    QCOMPARE(mainWindow->shownWindowNumber(), 2);
}

void TstReadouts::updateDataPassesRecordToBarDisplay()
{
    Zelnor3Data record = balancerRecord();
    mainWindow->powerDisplay()->setNoData(true);
    mainWindow->updateData(record, 4, false);

    QVERIFY(!mainWindow->powerDisplay()->noData);
    QCOMPARE(mainWindow->powerDisplay()->windowNumber, 4);
    QCOMPARE(mainWindow->powerDisplay()->columnCount, 6);
    QCOMPARE(mainWindow->powerDisplay()->levels[5], 50);
    QCOMPARE(mainWindow->powerDisplay()->values[5], 4205 - 4202);
}

void TstReadouts::updateDataReleasesMutex_data()
{
    QTest::addColumn<Zelnor3Data>("record");
    QTest::newRow("with values") << balancerRecord();
    QTest::newRow("without values") << changed([](Zelnor3Data &d) { d.cellCount = 0; });
}

void TstReadouts::updateDataReleasesMutex()
{
    QFETCH(Zelnor3Data, record);
    mainWindow->updateData(record, 1, false);
    QVERIFY(mainWindow->dataMutex.tryLock());
    mainWindow->dataMutex.unlock();
}

void TstReadouts::updateDataDefaults()
{
    Zelnor3Data record = balancerRecord();
    mainWindow->updateData(record);
    QCOMPARE(mainWindow->shownWindowNumber(), -1);
    QCOMPARE(mainWindow->powerDisplay()->windowNumber, -1);

    // The shorter forms are slots of their own; the record is read only.
    QVERIFY(mainWindow->metaObject()->indexOfSlot("updateData(Zelnor3Data)") >= 0);
    QVERIFY(mainWindow->metaObject()->indexOfSlot("updateData(Zelnor3Data,int)") >= 0);
}

// A live run's records reach the readouts and the data display once a frame,
// the last of them showing; a record shown at once is not undone by the frame.
void TstReadouts::liveRecordsShowAtTheNextFrame()
{
    Run *run = mainWindow->createGraphWindow()->run();
    Zelnor3Data record = chargeRecord();
    run->addData(record);
    QTRY_COMPARE(TestSupport::readout(*mainWindow, "timeReadout")->text(),
                 QStringLiteral("01:02:05"));

    for (int second = 3726; second <= 3745; ++second) {
        record.setTime(second);
        record.voltage = 16800 + 10 * (second - 3725);
        run->addData(record);
    }
    QCOMPARE(TestSupport::readout(*mainWindow, "timeReadout")->text(), QStringLiteral("01:02:05"));
    QCOMPARE(mainWindow->shownData().voltage, 17000);

    const ReadoutFormat::Texts last =
            ReadoutFormat(QLocale::system().decimalPoint()).format(record);
    QTRY_COMPARE(readoutTexts(*mainWindow),
                 QStringList({last.mode, last.voltage, last.current, last.energy, last.time,
                              last.temperature}));
    QCOMPARE(last.time, QStringLiteral("01:02:25"));
    QCOMPARE(mainWindow->dataDisplay()->timeLabel->text(), QStringLiteral("01:02:25"));
    QCOMPARE(mainWindow->dataDisplay()->windowNumberLabel->text(), QStringLiteral("1"));

    record.setTime(3800);
    run->addData(record);
    Zelnor3Data shownAtOnce = chargeRecord();
    shownAtOnce.setTime(60);
    mainWindow->updateData(shownAtOnce, 1, false);
    QTest::qWait(5 * 16);
    QCOMPARE(TestSupport::readout(*mainWindow, "timeReadout")->text(), QStringLiteral("00:01:00"));
    QCOMPARE(mainWindow->dataDisplay()->timeLabel->text(), QStringLiteral("00:01:00"));
}

void TstReadouts::readoutsFitTheirTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("pointSize");
    for (const QString &code : UiLanguage::codes()) {
        for (int pointSize : {7, 10, 16})
            QTest::addRow("%s %dpt", qPrintable(code), pointSize) << code << pointSize;
    }
}

// Every mode with every chemistry, and the longest numbers, show whole in
// each language and at each font size.
void TstReadouts::readoutsFitTheirTexts()
{
    QFETCH(QString, language);
    QFETCH(int, pointSize);
    UiLanguage uiLanguage;
    QVERIFY(uiLanguage.load(language));
    uiLanguage.install();
    QFont font = previousFont;
    font.setPointSize(pointSize);
    QApplication::setFont(font);
    mainWindow.reset(new MainWindow);

    QVector<Zelnor3Data> records;
    for (int mode = Zelnor3Data::Charge; mode < Zelnor3Data::NoMode; ++mode) {
        for (int cellType = Zelnor3Data::NiCd; cellType < Zelnor3Data::NoCellType; ++cellType) {
            records.append(changed([=](Zelnor3Data &d) {
                d.mode = mode;
                d.cellType = cellType;
                d.cellCount = 16;
            }));
        }
    }
    records.append(changed([](Zelnor3Data &d) {
        d.voltage = 88880;
        d.current = -88880;
        d.energy = 888880;
        d.temperature = -888;
        d.hour = d.minute = d.second = 88;
    }));
    records.append(changed([](Zelnor3Data &d) {
        d.energy = 88888;
        d.temperature = 8888;
    }));
    records.append(changed([](Zelnor3Data &d) { d.temperature = 0; }));

    for (const Zelnor3Data &record : records) {
        mainWindow->updateData(record, 1, false);
        for (const char *name : {"modeReadout", "voltageReadout", "currentReadout",
                                 "energyReadout", "timeReadout", "temperatureReadout"}) {
            const QLabel *label = TestSupport::readout(*mainWindow, name);
            const QFontMetrics metrics = label->fontMetrics();
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), label->text())));
            QVERIFY2(metrics.height() <= label->contentsRect().height(), name);
        }
    }
    uiLanguage.load(QStringLiteral("en"));
    uiLanguage.install();
}

QTEST_MAIN(TstReadouts)
#include "tst_readouts.moc"
