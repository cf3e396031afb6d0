// The data display: the texts of its figures, the charger view, the balancer
// view with its cell row and the cell-resistance analysis.
#include "clickedlabel.h"
#include "datadisplay.h"
#include "datadisplayformat.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "powerdisplay.h"
#include "resistanceanalysis.h"
#include "samplerecords.h"
#include "testsupport.h"
#include "uilanguage.h"
#include "viewstate.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// A record as the main window hands it to the display.
struct Delivery
{
    Zelnor3Data record;
    int window = 1;
    bool retainedResistances = false;
};

using TestSupport::textColour;

QString decimalPoint()
{
    return QLocale::system().decimalPoint();
}

// "--.-" with the system's decimal point.
QString missingFigure()
{
    return QStringLiteral("--") + decimalPoint() + QLatin1Char('-');
}

// The text with the system's decimal point in place of the '.'.
QString local(QString text)
{
    return text.replace(QLatin1Char('.'), decimalPoint());
}

// A charge of 4 LiPo cells with balancer data, one hour in.
Zelnor3Data chargeRecord()
{
    Zelnor3Data data;
    data.device = Zelnor3Data::Zelnor3;
    data.mode = Zelnor3Data::Charge;
    data.cellType = Zelnor3Data::LiPo;
    data.flag5 = 'B';
    data.cellCount = 4;
    data.setTime(3725);
    data.voltage = 16800;
    data.current = 2000;
    data.temperature = 253;
    data.energy = 1500;
    data.internalResistance = 45;
    data.voltageDelta = 12;
    return data;
}

// Balancer data of the cells' voltages (mV), with statistics as the parsers make them.
Zelnor3Data balancerRecord(const QVector<int> &voltages)
{
    Zelnor3Data data = SampleRecords::withCells(chargeRecord(), voltages);
    data.balanceLevelMax = 60;
    return data;
}

Zelnor3Data withResistances(Zelnor3Data data, const QVector<double> &milliohms)
{
    for (int i = 0; i < milliohms.size(); ++i)
        data.cells[i].resistance = milliohms.at(i);
    return data;
}

// Everything a label shows, for each label of the display, and the state the
// next records build on.
QStringList shownState(const DataDisplay &display)
{
    QStringList state;
    for (const QLabel *label : display.findChildren<QLabel *>()) {
        state << QStringLiteral("%1 %2 %3 %4")
                         .arg(label->text(), textColour(label).name())
                         .arg(label->isVisibleTo(&display))
                         .arg(label->alignment());
    }
    state << QString::number(display.viewMode) << QString::number(display.lastCellCount)
          << QString::number(display.lastVoltage) << QString::number(display.showsRecord);
    for (double resistance : display.retainedResistances)
        state << QString::number(resistance);
    return state;
}

// Counts the palette changes of an object's labels.
class PaletteChanges : public QObject
{
public:
    explicit PaletteChanges(QWidget *widget)
    {
        for (QLabel *label : widget->findChildren<QLabel *>())
            label->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            ++count;
        return false;
    }
};

QStringList cellTexts(const DataDisplay &display, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << display.cellValueLabels[i]->text();
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(QVector<Delivery>)

class TstDataDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formats_data();
    void formats();
    void resistanceAnalysis_data();
    void resistanceAnalysis();

    void chargerView();
    void balancerDataWithoutBalancerSwitch();
    void modeNames_data();
    void modeNames();
    void recordWithoutValuesBlanks_data();
    void recordWithoutValuesBlanks();
    void windowNumber_data();
    void windowNumber();
    void voltageClickShowsMeanCellVoltage();
    void voltageClickInBalancerView();
    void voltageClickOnBlankDisplay();

    void balancerView();
    void balancerCellRow_data();
    void balancerCellRow();
    void balancerVoltageSpread_data();
    void balancerVoltageSpread();
    void resistanceAnalysisView();
    void resistanceSpreadFigure_data();
    void resistanceSpreadFigure();
    void resistanceAnalysisWithUnreadCell();
    void resistanceUpdateShowsRetainedResistances();
    void balancerRunFromFile();
    void followsTheActiveWindowAtOnce();
    void readoutsReturnToTheNewestRecordWhenTheMouseLeaves();

    void fontsShrinkToFit_data();
    void fontsShrinkToFit();

    void burstShowsWhatEachRecordWould_data();
    void burstShowsWhatEachRecordWould();
    void burstShowsAtTheNextFrame();
    void recordsKeepTheColours_data();
    void recordsKeepTheColours();
    void viewChangesRecolour();
    void captionsFitTheirLabels_data();
    void captionsFitTheirLabels();

private:
    void showBalancerView(int cellValueView);

    std::unique_ptr<MainWindow> mainWindow;
    DataDisplay *display = nullptr;
};

void TstDataDisplay::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstDataDisplay::init()
{
    TestSupport::clearSettings();
    mainWindow.reset(new MainWindow);
    display = mainWindow->dataDisplay();
}

void TstDataDisplay::cleanup()
{
    mainWindow.reset();
}

void TstDataDisplay::showBalancerView(int cellValueView)
{
    TestSupport::action(*mainWindow, "balancerAct")->setChecked(true);
    mainWindow->viewState()->setCellValueView(cellValueView);
}

void TstDataDisplay::formats_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const DataDisplayFormat c(QLocale::c());
    const DataDisplayFormat german(QLocale(QLocale::German, QLocale::Germany));

    QTest::newRow("time") << c.time(3725) << "01:02:05";
    QTest::newRow("time beyond 99 hours") << c.time(360000) << "100:00:00";
    QTest::newRow("negative time") << c.time(-5) << "00:00:00";
    QTest::newRow("temperature") << c.temperature(253) << "25.3";
    QTest::newRow("low temperature padded") << c.temperature(5) << " 0.5";
    QTest::newRow("temperature below zero") << c.temperature(-55) << "-5.5";
    QTest::newRow("no temperature") << c.temperature(0) << "--.-";
    QTest::newRow("no temperature, comma") << german.temperature(0) << "--,-";
    QTest::newRow("pack voltage") << c.packVoltage(16800) << "16.80";
    QTest::newRow("pack voltage padded") << c.packVoltage(4200) << " 4.20";
    QTest::newRow("pack voltage, comma") << german.packVoltage(16800) << "16,80";
    QTest::newRow("mean cell voltage") << c.meanCellVoltage(16800, 4) << "4.200";
    QTest::newRow("mean cell voltage rounds") << c.meanCellVoltage(12601, 3) << "4.200";
    QTest::newRow("mean cell voltage, no cells") << c.meanCellVoltage(16800, 0) << "";
    QTest::newRow("current") << c.current(2000) << " 2.00";
    QTest::newRow("negative current") << c.current(-1500) << "-1.50";
    QTest::newRow("energy 9999 mAh") << c.energy(9999) << "  9.999";
    QTest::newRow("energy 10000 mAh") << c.energy(10000) << " 10.00";
    QTest::newRow("energy 100000 mAh") << c.energy(100000) << "100.0";
    QTest::newRow("energy, comma") << german.energy(9999) << "  9,999";
    QTest::newRow("energy without group separator") << german.energy(1234567) << "1234,6";
    QTest::newRow("resistance") << c.resistance(45) << "0.045";
    QTest::newRow("no resistance") << c.resistance(0) << "-.---";
    QTest::newRow("no resistance, comma") << german.resistance(0) << "-,---";
    QTest::newRow("slope at 89 s") << c.slope(12, 89) << "";
    QTest::newRow("slope at 90 s") << c.slope(12, 90) << "12";
    QTest::newRow("falling slope") << c.slope(-3, 600) << "-3";
    QTest::newRow("pack") << c.pack(4, Zelnor3Data::LiPo) << "4 x LiPo";
    QTest::newRow("pack of unknown cells") << c.pack(6, 99) << "6 x None";
    QTest::newRow("cell voltage") << c.cellValue(4.2) << "4.200";
    QTest::newRow("cell charge") << c.cellValue(0.05) << "0.050";
    QTest::newRow("cell resistance") << c.cellResistance(2.5) << "  2.5";
    QTest::newRow("cell resistance, comma") << german.cellResistance(12.25) << " 12,3";
    QTest::newRow("cell without resistance") << c.cellResistance(0.0) << "--.-";
    QTest::newRow("cell without resistance, comma") << german.cellResistance(0.0) << "--.-";
}

void TstDataDisplay::formats()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TstDataDisplay::resistanceAnalysis_data()
{
    QTest::addColumn<QVector<double>>("cells");
    QTest::addColumn<double>("sum");
    QTest::addColumn<double>("highest");
    QTest::addColumn<int>("highestCell");
    QTest::addColumn<double>("lowest");
    QTest::addColumn<int>("lowestCell");
    QTest::addColumn<bool>("missingCell");
    QTest::addColumn<double>("spread"); // percent, half a percent added

    QTest::newRow("spread") << QVector<double>{2.5, 2.0, 3.0, 2.2} << 9.7 << 3.0 << 2 << 2.0 << 1
                            << false << 50.5;
    QTest::newRow("first of equal cells") << QVector<double>{2.0, 3.0, 2.0, 3.0} << 10.0 << 3.0 << 1
                                          << 2.0 << 0 << false << 50.5;
    QTest::newRow("open readings are never the lowest")
            << QVector<double>{99.9, 120.0} << 219.9 << 120.0 << 1 << 99.9 << 0 << false
            << 2010.0 / 99.9 + 0.5;
    QTest::newRow("all cells alike") << QVector<double>{2.4, 2.4} << 4.8 << 2.4 << 0 << 2.4 << 0
                                     << false << 0.5;
    QTest::newRow("unread cell") << QVector<double>{2.0, 0.0, 3.0} << 5.0 << 3.0 << 2 << 0.0 << 1
                                 << true << 0.0;
}

void TstDataDisplay::resistanceAnalysis()
{
    QFETCH(QVector<double>, cells);
    QFETCH(double, sum);
    QFETCH(double, highest);
    QFETCH(int, highestCell);
    QFETCH(double, lowest);
    QFETCH(int, lowestCell);
    QFETCH(bool, missingCell);

    const ResistanceAnalysis analysis = ResistanceAnalysis::of(cells.constData(), cells.size());
    QCOMPARE(analysis.sum, sum);
    QCOMPARE(analysis.average, sum / cells.size());
    QCOMPARE(analysis.highest, highest);
    QCOMPARE(analysis.highestCell, highestCell);
    QCOMPARE(analysis.lowest, lowest);
    QCOMPARE(analysis.lowestCell, lowestCell);
    QCOMPARE(analysis.hasMissingCell(), missingCell);
    if (!missingCell)
        QTEST(analysis.spreadPercent(), "spread");
}

void TstDataDisplay::chargerView()
{
    Zelnor3Data data = chargeRecord();
    data.flag5 = '_';
    display->updateData(data, 2);

    QCOMPARE(display->viewMode, 1);
    QCOMPARE(display->timeLabel->text(), QStringLiteral("01:02:05"));
    QCOMPARE(display->voltageLabel->text(), local("16.80"));
    QCOMPARE(display->currentLabel->text(), local(" 2.00"));
    QCOMPARE(display->temperatureLabel->text(), local("25.3"));
    QCOMPARE(display->capacityLabel->text(), local("  1.500"));
    QCOMPARE(display->resistanceLabel->text(), local("0.045"));
    QCOMPARE(display->slopeLabel->text(), QStringLiteral("12"));
    QCOMPARE(display->packLabel->text(), QStringLiteral("4 x LiPo"));
    QCOMPARE(display->modeLabel->text(), QStringLiteral("Charge"));
    QCOMPARE(display->voltageUnit->text(), QStringLiteral("V"));
    QCOMPARE(display->slopeUnit->text(), QStringLiteral("mV/min"));
    QVERIFY(display->currentNote->text().isEmpty());
    QVERIFY(display->capacityNote->text().isEmpty());
    for (QLabel *label : display->cellValueLabels)
        QVERIFY(label->text().isEmpty());
    QCOMPARE(display->lastCellCount, 4);
    QCOMPARE(display->lastVoltage, 16800);
}

void TstDataDisplay::balancerDataWithoutBalancerSwitch()
{
    // Balancer data shows as a charger's until " B " asks for the cells.
    Zelnor3Data data = balancerRecord({4200, 4210, 4190, 4200});
    display->updateData(data, 1);
    QCOMPARE(display->viewMode, 1);
    QCOMPARE(display->currentLabel->text(), local(" 2.00"));
    QVERIFY(display->cellValueLabels[0]->text().isEmpty());

    TestSupport::action(*mainWindow, "balancerAct")->setChecked(true);
    display->updateData(data, 1);
    QCOMPARE(display->viewMode, 0);
    QCOMPARE(display->currentLabel->text(), local("4.210"));
}

void TstDataDisplay::modeNames_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::newRow("charge") << int(Zelnor3Data::Charge) << "Charge";
    QTest::newRow("discharge") << int(Zelnor3Data::Discharge) << "Discharge";
    QTest::newRow("balancing") << int(Zelnor3Data::Balancing) << "Balance";
    QTest::newRow("format") << int(Zelnor3Data::Format) << "Format";
    QTest::newRow("test") << int(Zelnor3Data::Test) << "Test";
    QTest::newRow("unknown code keeps the last name") << 9 << "Discharge";
}

void TstDataDisplay::modeNames()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    Zelnor3Data data = chargeRecord();
    data.mode = Zelnor3Data::Discharge;
    display->updateData(data);
    data.mode = mode;
    display->updateData(data);
    QCOMPARE(display->modeLabel->text(), name);
}

void TstDataDisplay::recordWithoutValuesBlanks_data()
{
    QTest::addColumn<int>("cellCount");
    QTest::addColumn<int>("mode");
    QTest::newRow("no cells") << 0 << int(Zelnor3Data::Charge);
    QTest::newRow("no process") << 4 << int(Zelnor3Data::NoMode);
}

void TstDataDisplay::recordWithoutValuesBlanks()
{
    QFETCH(int, cellCount);
    QFETCH(int, mode);
    showBalancerView(0);
    Zelnor3Data data = balancerRecord({4200, 4210});
    display->updateData(data, 1);
    QCOMPARE(display->viewMode, 0);

    data.cellCount = cellCount;
    data.mode = mode;
    display->updateData(data, 3);

    QCOMPARE(display->viewMode, 1);
    QCOMPARE(display->slopeUnit->text(), QStringLiteral("mV/min"));
    QCOMPARE(display->voltageUnit->text(), QStringLiteral("V"));
    for (QLabel *label : {display->timeLabel, display->temperatureLabel,
                          static_cast<QLabel *>(display->voltageLabel), display->slopeLabel,
                          display->currentLabel, display->capacityLabel, display->resistanceLabel,
                          display->currentNote, display->capacityNote, display->cellValueLabels[0]})
        QVERIFY2(label->text().isEmpty(), qPrintable(label->text()));
    // What the pack was stays until the next record tells otherwise.
    QCOMPARE(display->packLabel->text(), QStringLiteral("2 x LiPo"));
    QCOMPARE(display->windowNumberLabel->text(), QStringLiteral("3"));
}

void TstDataDisplay::windowNumber_data()
{
    QTest::addColumn<int>("nrWin");
    QTest::addColumn<bool>("shown");
    QTest::newRow("none") << -1 << false;
    QTest::newRow("window 1") << 1 << true;
    QTest::newRow("window 12") << 12 << true;
}

void TstDataDisplay::windowNumber()
{
    QFETCH(int, nrWin);
    QFETCH(bool, shown);
    Zelnor3Data data = chargeRecord();
    display->updateData(data, 5);
    display->updateData(data, nrWin);
    QCOMPARE(!display->windowNumberLabel->isHidden(), shown);
    QCOMPARE(display->windowNumberLabel->text(), QString::number(shown ? nrWin : 5));
}

void TstDataDisplay::voltageClickShowsMeanCellVoltage()
{
    Zelnor3Data data = chargeRecord();
    display->updateData(data, 1);

    QTest::mouseClick(display->voltageLabel, Qt::LeftButton);
    QVERIFY(display->perCellVoltage);
    QCOMPARE(display->voltageLabel->text(), local("4.200"));
    QCOMPARE(display->voltageUnit->text(), QStringLiteral("Vc"));

    // The choice holds for the records that follow.
    data.voltage = 16000;
    display->updateData(data, 1);
    QCOMPARE(display->voltageLabel->text(), local("4.000"));

    QTest::mouseClick(display->voltageLabel, Qt::LeftButton);
    QVERIFY(!display->perCellVoltage);
    QCOMPARE(display->voltageLabel->text(), local("16.00"));
    QCOMPARE(display->voltageUnit->text(), QStringLiteral("V"));
}

void TstDataDisplay::voltageClickInBalancerView()
{
    showBalancerView(0);
    Zelnor3Data data = balancerRecord({4200, 4210, 4190, 4200});
    display->updateData(data, 1);

    QTest::mouseClick(display->voltageLabel, Qt::LeftButton);
    QVERIFY(display->perCellVoltage);
    QCOMPARE(display->voltageUnit->text(), QStringLiteral("V avg"));
    QCOMPARE(display->voltageLabel->text(), local(" 4.200"));

    TestSupport::action(*mainWindow, "balancerAct")->setChecked(false);
    data.voltage = 16400;
    display->updateData(data, 1);
    QCOMPARE(display->voltageUnit->text(), QStringLiteral("Vc"));
    QCOMPARE(display->voltageLabel->text(), local("4.100"));
}

void TstDataDisplay::voltageClickOnBlankDisplay()
{
    Zelnor3Data data = chargeRecord();
    display->updateData(data, 1);
    display->clearValues();

    QTest::mouseClick(display->voltageLabel, Qt::LeftButton);
    QVERIFY(display->voltageLabel->text().isEmpty());
    QVERIFY(display->perCellVoltage);
}

void TstDataDisplay::balancerView()
{
    showBalancerView(0);
    // The highest voltage first in cell 3 and again in cell 5, the lowest in cell 2.
    Zelnor3Data data = balancerRecord({4190, 4180, 4215, 4200, 4215, 4195});
    data.cells[1].balanceCharge = 3 * 360000;
    data.cells[3].balanceCharge = 1250 * 360000; // 1250 mAh
    display->updateData(data, 1);

    QCOMPARE(display->viewMode, 0);
    QCOMPARE(display->voltageUnit->text(), QStringLiteral("V avg"));
    QCOMPARE(display->voltageLabel->text(), local(" 4.199"));
    QCOMPARE(display->currentUnit->text(), QStringLiteral("V max"));
    QCOMPARE(display->currentLabel->text(), local("4.215"));
    QCOMPARE(display->currentNote->text(), QStringLiteral("cell 3"));
    QCOMPARE(display->capacityUnit->text(), QStringLiteral("V min"));
    QCOMPARE(display->capacityLabel->text(), local("4.180"));
    QCOMPARE(display->capacityNote->text(), QStringLiteral("cell 2"));
    QCOMPARE(display->temperatureUnit->text(), QStringLiteral("V delta"));
    QCOMPARE(display->temperatureLabel->text(), local("0.035"));
    QCOMPARE(display->resistanceUnit->text(), QStringLiteral("Ah max"));
    QCOMPARE(display->resistanceLabel->text(), local("1.250"));
    QCOMPARE(display->slopeUnit->text(), QStringLiteral("%"));
    QCOMPARE(display->slopeLabel->text(), QStringLiteral("60"));
    // Time, pack and mode as in the charger view.
    QCOMPARE(display->timeLabel->text(), QStringLiteral("01:02:05"));
    QCOMPARE(display->packLabel->text(), QStringLiteral("6 x LiPo"));
}

void TstDataDisplay::balancerVoltageSpread_data()
{
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<QString>("spread");

    QTest::newRow("a few millivolts") << 4215 << 4180 << "0.035";
    QTest::newRow("the ends of the wire's range") << 9999 << -999 << "10.998";
    QTest::newRow("the ends of the int range") << INT_MAX << INT_MIN << "4294967.295";
}

// "V delta" is the highest cell voltage less the lowest, whatever they are.
void TstDataDisplay::balancerVoltageSpread()
{
    QFETCH(int, highest);
    QFETCH(int, lowest);
    QFETCH(QString, spread);
    showBalancerView(0);
    Zelnor3Data data = balancerRecord({4200, 4200});
    data.cells[0].voltage = data.cellVoltageMax = highest;
    data.cells[1].voltage = data.cellVoltageMin = lowest;
    display->updateData(data, 1);
    QCOMPARE(display->temperatureLabel->text().trimmed(), local(spread));
}

void TstDataDisplay::balancerCellRow_data()
{
    QTest::addColumn<int>("cellValueView");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("cell voltages") << 0 << QStringList{"4.190", "4.215", "4.200"}
                                   << QColor(100, 100, 255);
    QTest::newRow("balancing charge") << 1 << QStringList{"0.000", "0.012", "1.500"}
                                      << QColor(140, 120, 100);
}

void TstDataDisplay::balancerCellRow()
{
    QFETCH(int, cellValueView);
    QFETCH(QStringList, cells);
    QFETCH(QColor, colour);
    showBalancerView(cellValueView);
    Zelnor3Data data = balancerRecord({4190, 4215, 4200});
    data.cells[1].balanceCharge = 12 * 360000;
    data.cells[2].balanceCharge = 1500 * 360000;
    // Slots past the cell count carry what an earlier line left there.
    data.cells[3].voltage = 4100;
    data.cells[3].balanceCharge = 360000;
    display->updateData(data, 1);

    for (QString &cell : cells)
        cell = local(cell);
    cells << QString();
    QCOMPARE(cellTexts(*display, 4), cells);
    QCOMPARE(textColour(display->cellValueLabels[0]), colour);
}

void TstDataDisplay::resistanceAnalysisView()
{
    showBalancerView(2);
    Zelnor3Data data = withResistances(balancerRecord({4190, 4215, 4200}), {2.0, 3.0, 2.5});
    display->updateData(data, 1);

    QCOMPARE(cellTexts(*display, 4),
             (QStringList{local("  2.0"), local("  3.0"), local("  2.5"), {}}));
    QCOMPARE(textColour(display->cellValueLabels[0]), QColor(255, 165, 0));
    QCOMPARE(display->voltageUnit->text(), QStringLiteral("Ri avg"));
    QCOMPARE(display->voltageLabel->text(), local(" 2.50"));
    QCOMPARE(display->resistanceUnit->text(), QStringLiteral("Ri"));
    QCOMPARE(display->resistanceLabel->text(), local("  7.5"));
    // The highest cell lies 50 % above the lowest; the figure adds half a
    // percent before it is rounded.
    QCOMPARE(display->temperatureUnit->text(), QStringLiteral("%\nRi delta"));
    QCOMPARE(display->temperatureLabel->text(), QStringLiteral("   51"));
    QCOMPARE(display->currentUnit->text(), QStringLiteral("Ri max"));
    QCOMPARE(display->currentLabel->text(), local("  3.0"));
    QCOMPARE(display->currentNote->text(), QStringLiteral("cell 2"));
    QCOMPARE(display->capacityUnit->text(), QStringLiteral("Ri min"));
    QCOMPARE(display->capacityLabel->text(), local("  2.0"));
    QCOMPARE(display->capacityNote->text(), QStringLiteral("cell 1"));
}

void TstDataDisplay::resistanceSpreadFigure_data()
{
    QTest::addColumn<QVector<double>>("cells");
    QTest::addColumn<QString>("figure");

    QTest::newRow("39.1 % shows 40") << QVector<double>{2.3, 3.2} << "   40";
    QTest::newRow("38.9 % shows 39") << QVector<double>{3.6, 5.0} << "   39";
    QTest::newRow("10.4 % shows 11") << QVector<double>{2.5, 2.76} << "   11";
    QTest::newRow("9.6 % shows 10") << QVector<double>{2.5, 2.74} << "   10";
    QTest::newRow("cells alike show 1") << QVector<double>{2.4, 2.4, 2.4} << "    1";
}

// The spread in percent of the lowest cell, half a percent added, in whole percent.
void TstDataDisplay::resistanceSpreadFigure()
{
    QFETCH(QVector<double>, cells);
    showBalancerView(2);
    Zelnor3Data data = withResistances(balancerRecord(QVector<int>(cells.size(), 4200)), cells);
    display->updateData(data, 1);
    QTEST(display->temperatureLabel->text(), "figure");
}

void TstDataDisplay::resistanceAnalysisWithUnreadCell()
{
    showBalancerView(2);
    Zelnor3Data data = withResistances(balancerRecord({4190, 4215, 4200}), {2.0, 0.0, 2.5});
    display->updateData(data, 1);

    QCOMPARE(cellTexts(*display, 3), (QStringList{local("  2.0"), "--.-", local("  2.5")}));
    for (QLabel *label : {static_cast<QLabel *>(display->voltageLabel), display->resistanceLabel,
                          display->temperatureLabel, display->currentLabel, display->capacityLabel})
        QCOMPARE(label->text(), missingFigure());
    QVERIFY(display->currentNote->text().isEmpty());
    QVERIFY(display->capacityNote->text().isEmpty());
}

void TstDataDisplay::resistanceUpdateShowsRetainedResistances()
{
    showBalancerView(2);
    const Zelnor3Data base = balancerRecord({4190, 4215, 4200});
    Zelnor3Data measured = withResistances(base, {2.0, 3.0, 2.5});
    display->updateData(measured, 1);

    // A record whose resistances were just cleared shows the ones kept before.
    Zelnor3Data cleared = withResistances(base, {0.0, 0.0, 0.0});
    display->updateData(cleared, 1, true);
    QCOMPARE(cellTexts(*display, 3), (QStringList{local("  2.0"), local("  3.0"), local("  2.5")}));
    QCOMPARE(display->voltageLabel->text(), local(" 2.50"));

    // ... and keeps the cleared ones for the next such update.
    Zelnor3Data next = withResistances(base, {4.0, 4.0, 4.0});
    display->updateData(next, 1, true);
    QCOMPARE(cellTexts(*display, 3), (QStringList{"--.-", "--.-", "--.-"}));
    QCOMPARE(display->voltageLabel->text(), missingFigure());

    display->updateData(next, 1, false);
    QCOMPARE(cellTexts(*display, 3), (QStringList{local("  4.0"), local("  4.0"), local("  4.0")}));
}

void TstDataDisplay::followsTheActiveWindowAtOnce()
{
    const QString charge = QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_charge.zcv");
    const QString balance = QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_balance6.zcv");
    mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
    QVERIFY(mainWindow->openFiles({charge, charge, balance}).isEmpty());
    QCOMPARE(display->windowNumberLabel->text(), QStringLiteral("3"));
    QCOMPARE(display->timeLabel->text(), QStringLiteral("00:35:55"));
    const QString balanceTime = display->timeLabel->text();
    QCOMPARE(TestSupport::readout(*mainWindow, "timeReadout")->text(), balanceTime);

    // Without the mouse passing over a graph.
    QMdiArea *area = TestSupport::mdiArea(*mainWindow);
    area->setActiveSubWindow(area->subWindowList().at(1));
    QCOMPARE(display->windowNumberLabel->text(), QStringLiteral("2"));
    QVERIFY(display->timeLabel->text() != balanceTime);
    QCOMPARE(TestSupport::readout(*mainWindow, "timeReadout")->text(), display->timeLabel->text());

    area->setActiveSubWindow(area->subWindowList().at(2));
    QCOMPARE(display->windowNumberLabel->text(), QStringLiteral("3"));
    QCOMPARE(display->timeLabel->text(), balanceTime);
}

void TstDataDisplay::readoutsReturnToTheNewestRecordWhenTheMouseLeaves()
{
    mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
    QVERIFY(mainWindow->openFiles({QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_charge.zcv")})
                    .isEmpty());
    QLabel *time = TestSupport::readout(*mainWindow, "timeReadout");
    const QString newest = time->text();

    MdiGraphChild *graph = mainWindow->activeMdiChild();
    QVERIFY(graph);
    const QPoint early(graph->width() / 6, graph->height() / 2);
    QTest::mouseMove(graph, early);
    QTRY_VERIFY(time->text() != newest);
    QCOMPARE(display->timeLabel->text(), time->text());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(graph, &leave);
    QCOMPARE(time->text(), newest);
    QCOMPARE(display->timeLabel->text(), newest);
}

void TstDataDisplay::balancerRunFromFile()
{
    // Opening a run shows its last record in both displays; " B " and " Vc "
    // show it again in the other views.
    mainWindow->openFiles({QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_balance6.zcv")});
    QCOMPARE(mainWindow->graphWindows().size(), 1);
    QCOMPARE(display->packLabel->text(), QStringLiteral("6 x LiPo"));
    QCOMPARE(display->timeLabel->text(), QStringLiteral("00:35:55"));
    QCOMPARE(display->voltageLabel->text(), local("25.15"));
    QCOMPARE(display->windowNumberLabel->text(), QStringLiteral("1"));
    PowerDisplay *bars = mainWindow->powerDisplay();
    QVERIFY(!bars->noData);
    QCOMPARE(QVector<int>(bars->values, bars->values + 6), (QVector<int>{8, -12, 1, 12, -8, -1}));
    QCOMPARE(QVector<int>(bars->levels, bars->levels + 6), (QVector<int>{60, 0, 40, 80, 0, 30}));

    TestSupport::action(*mainWindow, "balancerAct")->trigger();
    QCOMPARE(display->viewMode, 0);
    QCOMPARE(display->currentLabel->text(), local("4.204"));
    QCOMPARE(display->currentNote->text(), QStringLiteral("cell 4"));
    QCOMPARE(display->capacityLabel->text(), local("4.180"));
    QCOMPARE(display->capacityNote->text(), QStringLiteral("cell 2"));
    QCOMPARE(cellTexts(*display, 7),
             (QStringList{local("4.200"), local("4.180"), local("4.193"), local("4.204"),
                          local("4.184"), local("4.191"), {}}));

    TestSupport::action(*mainWindow, "energyAct")->trigger();
    TestSupport::action(*mainWindow, "energyAct")->trigger();
    QCOMPARE(mainWindow->viewState()->options().cellValueView, 2);
    QCOMPARE(cellTexts(*display, 6), (QStringList{local("  2.3"), local("  2.6"), local("  2.4"),
                                                 local("  3.2"), local("  2.5"), local("  2.8")}));
    // 3.2 milliohm lie 39.1 % above 2.3; with half a percent added, 40.
    QCOMPARE(display->temperatureLabel->text(), QStringLiteral("   40"));
    QCOMPARE(bars->valueKind, int(PowerDisplay::ResistanceExcess));
    QCOMPARE(QVector<int>(bars->values, bars->values + 6),
             (QVector<int>{0, 300, 100, 900, 200, 500}));
}

void TstDataDisplay::fontsShrinkToFit_data()
{
    QTest::addColumn<int>("fittingPointSize");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("figurePoints");
    QTest::addColumn<int>("cellPoints");
    QTest::newRow("fits at once") << 35 << 100 << 35 << 10;
    QTest::newRow("fits at 31 points") << 31 << 90 << 31 << 9;
    QTest::newRow("never fits") << 0 << 50 << 17 << 5;
}

void TstDataDisplay::fontsShrinkToFit()
{
    QFETCH(int, fittingPointSize);
    QFETCH(int, percent);
    QFETCH(int, figurePoints);
    QFETCH(int, cellPoints);
    // "0,000" is too tall above the fitting size.
    DataDisplay shrunk(nullptr, [fittingPointSize](int pointSize) {
        return pointSize <= fittingPointSize ? 53 : 54;
    });
    QCOMPARE(shrunk.fontPercent, percent);
    QCOMPARE(shrunk.capacityLabel->font().pointSize(), figurePoints);
    QCOMPARE(shrunk.voltageLabel->font().pointSize(), figurePoints);
    QCOMPARE(shrunk.timeLabel->font().pointSize(), figurePoints);
    QCOMPARE(shrunk.cellValueLabels[15]->font().pointSize(), cellPoints);
    QCOMPARE(shrunk.cellNameLabels[0]->font().pointSize(), cellPoints);
    QCOMPARE(shrunk.modeLabel->font().pointSize(), 33 * percent / 100);
    QCOMPARE(shrunk.voltageUnit->font().pointSize(), 13 * percent / 100);
    // The figure gives its caption the room that caption needs.
    QCOMPARE(shrunk.capacityLabel->height(), 60);
    QCOMPARE(shrunk.capacityLabel->width() + shrunk.capacityUnit->width(), 180 + 55);
}

void TstDataDisplay::burstShowsWhatEachRecordWould_data()
{
    QTest::addColumn<bool>("balancerView");
    QTest::addColumn<int>("cellValueView");
    QTest::addColumn<QVector<Delivery>>("burst");
    // The time, the process, the pack, the voltage figure and the first cell.
    QTest::addColumn<QStringList>("figures");

    const Zelnor3Data charge = chargeRecord();
    Zelnor3Data later = balancerRecord({4190, 4230, 4200, 4210});
    later.setTime(3730);
    later.voltage = 16830;
    Zelnor3Data discharge = later;
    discharge.mode = Zelnor3Data::Discharge;
    Zelnor3Data unknownProcess = charge;
    unknownProcess.mode = 9;
    Zelnor3Data blank = charge;
    blank.cellCount = 0;
    Zelnor3Data noBalancerData = later;
    noBalancerData.flag5 = '_';
    const Zelnor3Data measured = withResistances(later, {2.0, 3.0, 2.5, 2.5});
    const Zelnor3Data remeasured = withResistances(later, {4.0, 4.0, 4.0, 4.0});

    QTest::newRow("charger view") << false << 0
                                  << QVector<Delivery>{{charge, 1, false}, {later, 2, false}}
                                  << QStringList{"01:02:10", "Charge", "4 x LiPo", local("16.83"), ""};
    QTest::newRow("cell voltages") << true << 0
                                   << QVector<Delivery>{{charge, 1, false}, {later, 1, false}}
                                   << QStringList{"01:02:10", "Charge", "4 x LiPo", local(" 4.207"),
                                                  local("4.190")};
    QTest::newRow("resistances lost by the last record")
            << true << 2
            << QVector<Delivery>{{remeasured, 1, false}, {measured, 1, false}, {later, 1, true}}
            << QStringList{"01:02:10", "Charge", "4 x LiPo", local(" 2.50"), local("  2.0")};
    QTest::newRow("resistances kept across the charger view")
            << true << 2
            << QVector<Delivery>{{measured, 1, false}, {noBalancerData, 1, false}, {later, 1, true}}
            << QStringList{"01:02:10", "Charge", "4 x LiPo", local(" 2.50"), local("  2.0")};
    QTest::newRow("record without values last")
            << false << 0 << QVector<Delivery>{{discharge, 1, false}, {blank, 1, false}}
            << QStringList{"", "Discharge", "4 x LiPo", "", ""};
    QTest::newRow("unknown process last")
            << false << 0 << QVector<Delivery>{{discharge, 1, false}, {unknownProcess, -1, false}}
            << QStringList{"01:02:05", "Discharge", "4 x LiPo", local("16.80"), ""};
    QTest::newRow("record after one without values")
            << true << 1 << QVector<Delivery>{{blank, 3, false}, {later, 3, false}}
            << QStringList{"01:02:10", "Charge", "4 x LiPo", local(" 4.207"), local("0.000")};
}

// A burst of records given for the next frame leaves the display as the same
// records shown one by one do.
void TstDataDisplay::burstShowsWhatEachRecordWould()
{
    QFETCH(bool, balancerView);
    QFETCH(int, cellValueView);
    QFETCH(QVector<Delivery>, burst);
    QFETCH(QStringList, figures);
    ViewState viewState;
    viewState.setBalancerView(balancerView);
    viewState.setCellValueView(cellValueView);
    DataDisplay oneByOne;
    DataDisplay inFrames;
    for (DataDisplay *display : {&oneByOne, &inFrames})
        display->setViewState(&viewState);

    for (const Delivery &delivery : qAsConst(burst)) {
        oneByOne.updateData(delivery.record, delivery.window, delivery.retainedResistances);
        inFrames.updateDataAtNextFrame(delivery.record, delivery.window,
                                       delivery.retainedResistances);
    }
    const QStringList expected = shownState(oneByOne);
    QTRY_COMPARE(shownState(inFrames), expected);
    QCOMPARE((QStringList{inFrames.timeLabel->text(), inFrames.modeLabel->text(),
                          inFrames.packLabel->text(), inFrames.voltageLabel->text(),
                          inFrames.cellValueLabels[0]->text()}),
             figures);
}

void TstDataDisplay::burstShowsAtTheNextFrame()
{
    display->updateData(chargeRecord(), 1);
    Zelnor3Data data = chargeRecord();
    for (int second = 3726; second <= 3735; ++second) {
        data.setTime(second);
        display->updateDataAtNextFrame(data, 2);
    }
    // Nothing shows while the records come, then the last one does.
    QCOMPARE(display->timeLabel->text(), QStringLiteral("01:02:05"));
    QTRY_COMPARE(display->timeLabel->text(), QStringLiteral("01:02:15"));
    QCOMPARE(display->windowNumberLabel->text(), QStringLiteral("2"));

    // A record shown at once stays: the frame shows nothing older.
    data.setTime(3800);
    display->updateDataAtNextFrame(data, 2);
    data.setTime(3900);
    display->updateData(data, 2);
    QTest::qWait(5 * 16);
    QCOMPARE(display->timeLabel->text(), QStringLiteral("01:05:00"));
}

void TstDataDisplay::recordsKeepTheColours_data()
{
    QTest::addColumn<bool>("balancerView");
    QTest::addColumn<int>("cellValueView");
    QTest::newRow("charger view") << false << 0;
    QTest::newRow("cell voltages") << true << 0;
    QTest::newRow("cell charge") << true << 1;
    QTest::newRow("cell resistances") << true << 2;
}

// The colours follow the view; the records of one view leave them be, for a
// palette costs a label far more than a text. A marking colour on every label
// shows whether a record styles it anew.
void TstDataDisplay::recordsKeepTheColours()
{
    QFETCH(bool, balancerView);
    QFETCH(int, cellValueView);
    mainWindow->viewState()->setBalancerView(balancerView);
    mainWindow->viewState()->setCellValueView(cellValueView);
    Zelnor3Data data = withResistances(balancerRecord({4190, 4215, 4200}), {2.0, 3.0, 2.5});
    display->updateData(data, 1);
    const QStringList firstRecord = shownState(*display);
    const QColor marking(1, 2, 3);
    for (QLabel *label : display->findChildren<QLabel *>()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, marking);
        label->setPalette(palette);
    }

    PaletteChanges changes(display);
    for (int i = 1; i <= 20; ++i) {
        data.setTime(3725 + i);
        data.current = 2000 + 10 * i;
        data.cells[0].voltage = data.cellVoltageMin = 4190 - i;
        data.cells[0].resistance = 2.0 + 0.1 * i;
        display->updateData(data, 1);
        display->updateDataAtNextFrame(data, 1);
    }
    QTRY_COMPARE(display->timeLabel->text(), QStringLiteral("01:02:25"));
    QVERIFY(shownState(*display) != firstRecord);
    QCOMPARE(changes.count, 0);
    for (QLabel *label : display->findChildren<QLabel *>())
        QCOMPARE(textColour(label), marking);
}

void TstDataDisplay::viewChangesRecolour()
{
    Zelnor3Data data = balancerRecord({4190, 4215, 4200});
    display->updateData(data, 1);
    QCOMPARE(textColour(display->currentLabel), QColor(0, 255, 255));

    PaletteChanges changes(display);
    showBalancerView(0);
    display->updateData(data, 1);
    QCOMPARE(textColour(display->currentLabel), QColor(255, 255, 0));
    QCOMPARE(textColour(display->cellValueLabels[0]), QColor(100, 100, 255));
    QVERIFY(changes.count > 0);

    mainWindow->viewState()->setCellValueView(1);
    display->updateData(data, 1);
    QCOMPARE(textColour(display->cellValueLabels[15]), QColor(140, 120, 100));

    TestSupport::action(*mainWindow, "balancerAct")->setChecked(false);
    display->updateData(data, 1);
    QCOMPARE(textColour(display->currentLabel), QColor(0, 255, 255));
    QCOMPARE(textColour(display->temperatureUnit), QColor(255, 0, 0));
}

void TstDataDisplay::captionsFitTheirLabels_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &code : UiLanguage::codes())
        QTest::newRow(qPrintable(code)) << code;
}

// Every caption of every view shows whole, in each language the program speaks.
void TstDataDisplay::captionsFitTheirLabels()
{
    QFETCH(QString, language);
    UiLanguage uiLanguage;
    QVERIFY(uiLanguage.load(language));
    uiLanguage.install();
    mainWindow.reset(new MainWindow);
    display = mainWindow->dataDisplay();
    display->show();
    QVERIFY(QTest::qWaitForWindowExposed(display));

    auto verifyCaptionsFit = [this](const char *view) {
        for (const QLabel *caption :
             {display->voltageUnit, display->voltageNote, display->currentUnit,
              display->currentNote, display->slopeUnit, display->resistanceUnit,
              display->temperatureUnit, display->capacityUnit, display->capacityNote}) {
            int textWidth = 0;
            for (const QString &line : caption->text().split(QLatin1Char('\n')))
                textWidth = std::max(textWidth, caption->fontMetrics().horizontalAdvance(line));
            QVERIFY2(textWidth <= caption->contentsRect().width(),
                     qPrintable(QStringLiteral("%1: \"%2\" needs %3 pixels, has %4")
                                        .arg(QLatin1String(view), caption->text())
                                        .arg(textWidth)
                                        .arg(caption->contentsRect().width())));
        }
    };
    display->updateData(chargeRecord(), 1);
    verifyCaptionsFit("charger view");
    if (QTest::currentTestFailed())
        return;
    showBalancerView(0);
    display->updateData(balancerRecord({4190, 4215, 4200, 4180}), 1);
    verifyCaptionsFit("balancer view");
    if (QTest::currentTestFailed())
        return;
    showBalancerView(2);
    display->updateData(
            withResistances(balancerRecord({4190, 4215, 4200}), {2.0, 3.0, 2.5}), 1);
    verifyCaptionsFit("resistance analysis");
}

QTEST_MAIN(TstDataDisplay)
#include "tst_datadisplay.moc"
