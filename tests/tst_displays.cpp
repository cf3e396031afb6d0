#include "capacitydisplay.h"
#include "clickedlabel.h"
#include "curvedata.h"
#include "datadisplay.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "powerdisplay.h"
#include "run.h"
#include "runregistry.h"
#include "samplerecords.h"
#include "sampleseries.h"
#include "testsupport.h"
#include "viewstate.h"
#include "voltagecomparison.h"
#include "zelnorsettings.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

#include <climits>

#include <memory>

namespace {

const Qt::WindowFlags toolWindow = Qt::Window | Qt::WindowStaysOnTopHint;

using TestSupport::textColour;

QPushButton *buttonAt(QWidget *parent, int x)
{
    for (QPushButton *button : parent->findChildren<QPushButton *>()) {
        if (button->x() == x)
            return button;
    }
    return nullptr;
}

// Balancing levels of 10 % for cell 1, 20 % for cell 2 and so on.
Zelnor3Data balancerRecord(const QVector<int> &voltages)
{
    Zelnor3Data data = SampleRecords::balancerRecord(voltages);
    for (int i = 0; i < voltages.size(); ++i)
        data.cells[i].balanceLevel = 10 * (i + 1);
    return data;
}

QVector<int> firstValues(const PowerDisplay &display, int count)
{
    return QVector<int>(display.values, display.values + count);
}

// The time and voltage series of a few points, for a curve of the voltage
// comparison; they must outlive the curve.
struct PointSeries
{
    PointSeries(std::initializer_list<QPointF> points)
    {
        for (const QPointF &point : points) {
            time.append(point.x());
            voltage.append(point.y());
        }
    }

    CurveData *curve(int cellCount, const VoltageComparison *owner) const
    {
        return new CurveData(time, voltage, voltage.size(), cellCount, owner);
    }

    SampleSeries time;
    SampleSeries voltage;
};

} // namespace

Q_DECLARE_METATYPE(Zelnor3Data)

class TstDisplays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clickedLabelReportsPresses();

    void dataDisplayWindow();
    void dataDisplayStartsBlankInChargerView();
    void dataDisplayFontsFollowFontScale();
    void dataDisplayCellRows();
    void dataDisplayFigureColours();
    void dataDisplayBalancerCaptions();
    void dataDisplayUnknownViewModeOnlyStored();
    void fittingFontPercent_data();
    void fittingFontPercent();

    void capacityWindow();
    void capacityButtonsFollowSize();
    void capacityEntriesKeepVisibleRange_data();
    void capacityEntriesKeepVisibleRange();
    void capacityPaging();
    void capacityUpdateEntry_data();
    void capacityUpdateEntry();
    void capacityClearEntries();
    void capacityShowScrollsActiveWindowIntoView();

    void powerWindow();
    void powerNoData_data();
    void powerNoData();
    void powerVoltageDeviation();
    void powerBalancingCharge();
    void powerResistanceExcess();
    void powerResistanceUpdateKeepsBars();
    void powerExtremeReadings_data();
    void powerExtremeReadings();
    void powerBoundsCellCount();
    void powerSetNoData();

    void comparisonWindow();
    void comparisonTakesStoredGeometry();
    void comparisonWithoutGraphWindows();
    void comparisonShowsAtMostSixteenWindows();
    void comparisonCountsFlatCurves_data();
    void comparisonCountsFlatCurves();
    void comparisonTimeTicksFollowWidth_data();
    void comparisonTimeTicksFollowWidth();
    void comparisonSelectButtonCycle();
    void curveDataDividesByCellCountInCellView();
    void oneCellViewRescales();

private:
    std::unique_ptr<MainWindow> mainWindow;
};

void TstDisplays::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstDisplays::init()
{
    TestSupport::clearSettings();
    mainWindow.reset(new MainWindow);
}

void TstDisplays::cleanup()
{
    mainWindow.reset();
    TestSupport::processDeferredDeletes();
}

void TstDisplays::clickedLabelReportsPresses()
{
    ClickedLabel label;
    QVERIFY(label.text().isEmpty());
    QSignalSpy clicked(&label, &ClickedLabel::clicked);
    QTest::mousePress(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QTest::mousePress(&label, Qt::RightButton);
    QCOMPARE(clicked.count(), 2);
}

void TstDisplays::dataDisplayWindow()
{
    DataDisplay *display = mainWindow->dataDisplay();
    QCOMPARE(display->parentWidget(), mainWindow.get());
    QCOMPARE(display->windowFlags() & toolWindow, toolWindow);
    QCOMPARE(display->windowTitle(), QStringLiteral("Zelnor - Data Display"));
    QCOMPARE(display->minimumSize(), QSize(470, 280));
    QCOMPARE(display->maximumSize(), QSize(470, 280));
    QCOMPARE(display->palette().color(QPalette::Window), QColor(0, 0, 0));
    QVERIFY(display->autoFillBackground());

    QLabel *number = display->windowNumberLabel;
    QCOMPARE(number->text(), QStringLiteral("--"));
    QCOMPARE(number->geometry(), QRect(0, 0, 18, 18));
    QCOMPARE(number->styleSheet(), QStringLiteral("color: black; background: yellow;"));
    QCOMPARE(number->alignment(), Qt::AlignCenter);
}

void TstDisplays::dataDisplayStartsBlankInChargerView()
{
    DataDisplay *display = mainWindow->dataDisplay();
    QCOMPARE(display->viewMode, 1);
    QVERIFY(!display->perCellVoltage);
    QCOMPARE(display->voltageUnit->text(), QStringLiteral("V"));
    QCOMPARE(display->currentUnit->text(), QStringLiteral("A"));
    QCOMPARE(display->slopeUnit->text(), QStringLiteral("mV/min"));
    QCOMPARE(display->capacityUnit->text(), QStringLiteral("Ah"));
    QCOMPARE(display->resistanceUnit->text(), QStringLiteral("\u2126"));
    QCOMPARE(display->temperatureUnit->text(), QStringLiteral("\u00B0C"));
    QCOMPARE(display->temperatureUnit->alignment(), Qt::AlignLeft | Qt::AlignTop);
    for (QLabel *label : {display->timeLabel, display->temperatureLabel,
                          static_cast<QLabel *>(display->voltageLabel), display->slopeLabel,
                          display->currentLabel, display->capacityLabel, display->resistanceLabel,
                          display->currentNote, display->capacityNote, display->voltageNote,
                          display->modeLabel, display->packLabel})
        QVERIFY2(label->text().isEmpty(), qPrintable(label->text()));
    for (QLabel *label : display->cellValueLabels)
        QVERIFY(label->text().isEmpty());
}

void TstDisplays::dataDisplayFontsFollowFontScale()
{
    DataDisplay *display = mainWindow->dataDisplay();
    const int percent = display->fontPercent;
    QVERIFY(percent >= 50 && percent <= 100 && percent % 5 == 0);
    auto points = [percent](int k) { return k * percent / 100; };
    QCOMPARE(display->capacityLabel->font().family(), QStringLiteral("Arial"));
    QCOMPARE(display->capacityLabel->font().pointSize(), points(35));
    QCOMPARE(display->timeLabel->font().pointSize(), points(35));
    QCOMPARE(display->modeLabel->font().pointSize(), points(33));
    QCOMPARE(display->packLabel->font().pointSize(), points(31));
    QCOMPARE(display->slopeLabel->font().pointSize(), points(17));
    QCOMPARE(display->voltageUnit->font().pointSize(), points(13));
    QCOMPARE(display->cellValueLabels[0]->font().pointSize(), points(10));
    // The figure shares its room with its caption, which takes what its text needs.
    QCOMPARE(display->capacityLabel->height(), 60);
    QCOMPARE(display->capacityLabel->width() + display->capacityUnit->width(), 180 + 55);
}

void TstDisplays::dataDisplayCellRows()
{
    DataDisplay *display = mainWindow->dataDisplay();
    display->layout()->activate();
    for (int i = 0; i < DataDisplay::CellCount; ++i) {
        QLabel *name = display->cellNameLabels[i];
        QCOMPARE(name->text(), QString::number(i + 1) + QStringLiteral(": "));
        QCOMPARE(name->height(), 20);
        // 20 pixels wide unless the font needs more for the whole number.
        const int textWidth = name->fontMetrics().horizontalAdvance(name->text());
        QCOMPARE(name->width(), std::max(20, textWidth));
        QCOMPARE(name->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(display->cellValueLabels[i]->height(), 20);
        QCOMPARE(textColour(name), QColor(255, 255, 255));
        // Value right of its name; cells 9..16 under cells 1..8.
        QVERIFY(display->cellValueLabels[i]->x() > name->x());
        QCOMPARE(display->cellValueLabels[i]->y(), name->y());
    }
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(display->cellNameLabels[k + 8]->x(), display->cellNameLabels[k]->x());
        QVERIFY(display->cellNameLabels[k + 8]->y() > display->cellNameLabels[k]->y());
        if (k > 0)
            QVERIFY(display->cellNameLabels[k]->x() > display->cellValueLabels[k - 1]->x());
    }
    // Everything fits the fixed window: the cell rows at the bottom, each caption
    // beside its figure.
    QVERIFY(display->cellNameLabels[8]->geometry().bottom() <= display->height() - 1);
    QVERIFY(display->cellNameLabels[0]->y() > display->timeLabel->geometry().center().y());
    QVERIFY(display->voltageUnit->x() > display->voltageLabel->geometry().right());
    QVERIFY(display->voltageUnit->geometry().right() < display->currentLabel->x());
    QVERIFY(display->currentUnit->x() > display->currentLabel->geometry().right());
    QVERIFY(display->currentUnit->geometry().right() <= display->width() - 1);
    QVERIFY(display->temperatureUnit->geometry().right() <= display->width() - 1);
    QVERIFY(display->packLabel->y() < display->voltageLabel->y());
    QVERIFY(display->voltageLabel->y() < display->temperatureLabel->y());
    QVERIFY(display->temperatureLabel->y() < display->capacityLabel->y());
}

void TstDisplays::dataDisplayFigureColours()
{
    DataDisplay *display = mainWindow->dataDisplay();
    QCOMPARE(textColour(display->timeLabel), QColor(255, 255, 0));
    QCOMPARE(textColour(display->voltageLabel), QColor(0, 255, 0));
    QCOMPARE(textColour(display->currentLabel), QColor(0, 255, 255));
    QCOMPARE(textColour(display->temperatureLabel), QColor(255, 0, 0));
    QCOMPARE(textColour(display->resistanceLabel), QColor(255, 0, 255));
    QCOMPARE(textColour(display->capacityLabel), QColor(255, 127, 0));
    QCOMPARE(textColour(display->modeLabel), QColor(255, 255, 255));
    QCOMPARE(textColour(display->currentNote), QColor(255, 255, 0));
    QCOMPARE(textColour(display->capacityNote), QColor(255, 127, 0));
    for (QLabel *label : {display->timeLabel, display->capacityLabel, display->packLabel}) {
        QCOMPARE(label->palette().color(QPalette::Window), QColor(0, 0, 0));
        QVERIFY(label->autoFillBackground());
    }
    QVERIFY(!display->currentNote->autoFillBackground());
    QVERIFY(!display->voltageNote->autoFillBackground());
}

void TstDisplays::dataDisplayBalancerCaptions()
{
    DataDisplay *display = mainWindow->dataDisplay();
    display->setViewMode(0);
    QCOMPARE(display->viewMode, 0);
    QCOMPARE(display->voltageUnit->text(), QStringLiteral("V avg"));
    QCOMPARE(display->resistanceUnit->text(), QStringLiteral("Ah max"));
    QCOMPARE(display->currentUnit->text(), QStringLiteral("V max"));
    QCOMPARE(display->temperatureUnit->text(), QStringLiteral("V delta"));
    QCOMPARE(display->capacityUnit->text(), QStringLiteral("V min"));
    QCOMPARE(textColour(display->currentLabel), QColor(255, 255, 0));
    QCOMPARE(textColour(display->currentUnit), QColor(255, 255, 0));
    QCOMPARE(textColour(display->temperatureLabel), QColor(0, 255, 255));
    QCOMPARE(textColour(display->slopeUnit), QColor(0, 255, 255));
    QCOMPARE(textColour(display->resistanceLabel), QColor(255, 127, 0));

    display->perCellVoltage = true;
    display->setViewMode(1);
    QCOMPARE(display->voltageUnit->text(), QStringLiteral("Vc"));
    QCOMPARE(display->currentUnit->text(), QStringLiteral("A"));
    QCOMPARE(display->temperatureUnit->text(), QStringLiteral("\u00B0C"));
    QCOMPARE(textColour(display->currentLabel), QColor(0, 255, 255));
}

void TstDisplays::dataDisplayUnknownViewModeOnlyStored()
{
    DataDisplay *display = mainWindow->dataDisplay();
    display->setViewMode(0);
    display->setViewMode(7);
    QCOMPARE(display->viewMode, 7);
    QCOMPARE(display->voltageUnit->text(), QStringLiteral("V avg"));
}

void TstDisplays::fittingFontPercent_data()
{
    QTest::addColumn<int>("pixelsPerPoint");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QList<int>>("sizesTried");
    QTest::newRow("fits at once") << 1 << 100 << QList<int>{35};
    QTest::newRow("fits at 26 points") << 2 << 75 << QList<int>{35, 33, 31, 29, 28, 26};
    QTest::newRow("never fits") << 4 << 50
                                << QList<int>{35, 33, 31, 29, 28, 26, 24, 22, 21, 19};
}

void TstDisplays::fittingFontPercent()
{
    QFETCH(int, pixelsPerPoint);
    QFETCH(int, percent);
    QFETCH(QList<int>, sizesTried);
    QList<int> tried;
    const int result = DataDisplay::fittingFontPercent([&](int pointSize) {
        tried << pointSize;
        return pointSize * pixelsPerPoint;
    });
    QCOMPARE(result, percent);
    QCOMPARE(tried, sizesTried);
}

void TstDisplays::capacityWindow()
{
    CapacityDisplay *display = mainWindow->capacityDisplay();
    QCOMPARE(display->parentWidget(), mainWindow.get());
    QCOMPARE(display->windowFlags() & toolWindow, toolWindow);
    QCOMPARE(display->windowTitle(), QStringLiteral("Zelnor - capacity comparison"));
    QCOMPARE(display->minimumSize(), QSize(470, 280));
    QCOMPARE(display->sizeHint(), QSize(465, 364));
    QCOMPARE(display->minimumSizeHint(), QSize(465, 364));
    QCOMPARE(display->count(), 0);
    QCOMPARE(display->firstVisible(), 0);
    QCOMPARE(display->lastVisible(), 0);
}

void TstDisplays::capacityButtonsFollowSize()
{
    CapacityDisplay *display = mainWindow->capacityDisplay();
    display->show();
    display->resize(500, 301);
    QPushButton *prev = buttonAt(display, 7);
    QPushButton *next = buttonAt(display, 477);
    QVERIFY(prev);
    QVERIFY(next);
    QCOMPARE(prev->geometry(), QRect(7, 130, 15, 40));
    QCOMPARE(next->geometry(), QRect(477, 130, 15, 40));
}

void TstDisplays::capacityEntriesKeepVisibleRange_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("one") << 1 << 0 << 1;
    QTest::newRow("eight") << 8 << 0 << 8;
    QTest::newRow("nine: newest scrolls into view") << 9 << 1 << 9;
    QTest::newRow("twenty") << 20 << 12 << 20;
}

void TstDisplays::capacityEntriesKeepVisibleRange()
{
    QFETCH(int, entries);
    QFETCH(int, first);
    QFETCH(int, last);
    CapacityDisplay *display = mainWindow->capacityDisplay();
    for (int i = 0; i < entries; ++i)
        display->appendEntry(100 * (i + 1), 'C', 50 * (i + 1));
    QCOMPARE(display->count(), entries);
    QCOMPARE(display->firstVisible(), first);
    QCOMPARE(display->lastVisible(), last);
    QCOMPARE(display->capacity(entries - 1), 100 * entries);
    QCOMPARE(display->partialCapacity(entries - 1), 50 * entries);
}

void TstDisplays::capacityPaging()
{
    CapacityDisplay *display = mainWindow->capacityDisplay();
    for (int i = 0; i < 9; ++i)
        display->appendEntry(1000, 'C', 1000);
    display->show();
    QPushButton *prev = buttonAt(display, 7);
    QPushButton *next = buttonAt(display, display->width() - 23);
    QVERIFY(prev && next && prev != next);

    // Showing without an active graph window starts at the first entry.
    QCOMPARE(display->firstVisible(), 0);

    next->click();
    QCOMPARE(display->firstVisible(), 1);
    QCOMPARE(display->lastVisible(), 9);
    next->click();
    QCOMPARE(display->lastVisible(), 9);

    prev->click();
    QCOMPARE(display->firstVisible(), 0);
    QCOMPARE(display->lastVisible(), 8);
    prev->click();
    QCOMPARE(display->firstVisible(), 0);
}

void TstDisplays::capacityUpdateEntry_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("applied");
    QTest::newRow("first") << 1 << true;
    QTest::newRow("last") << 3 << true;
    QTest::newRow("zero") << 0 << false;
    QTest::newRow("beyond") << 4 << false;
    QTest::newRow("negative") << -1 << false;
}

void TstDisplays::capacityUpdateEntry()
{
    QFETCH(int, id);
    QFETCH(bool, applied);
    CapacityDisplay *display = mainWindow->capacityDisplay();
    for (int i = 0; i < 3; ++i)
        display->appendEntry(10, 'C', 5);

    display->updateEntry(1500, 'D', 700, id);

    QCOMPARE(display->count(), 3);
    for (int k = 0; k < 3; ++k) {
        const bool changed = applied && k == id - 1;
        QCOMPARE(display->capacity(k), changed ? 1500 : 10);
        QCOMPARE(display->mode(k), changed ? 'D' : 'C');
        QCOMPARE(display->partialCapacity(k), changed ? 700 : 5);
    }
}

void TstDisplays::capacityClearEntries()
{
    CapacityDisplay *display = mainWindow->capacityDisplay();
    for (int i = 0; i < 10; ++i)
        display->appendEntry(10, ' ', 10);
    display->clearEntries();
    QCOMPARE(display->count(), 0);
    QCOMPARE(display->firstVisible(), 0);
    QCOMPARE(display->lastVisible(), 0);
    display->appendEntry(10, 'C', 10);
    QCOMPARE(display->lastVisible(), 1);
}

void TstDisplays::capacityShowScrollsActiveWindowIntoView()
{
    mainWindow->show();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow.get()));
    QList<MdiGraphChild *> windows;
    for (int i = 0; i < 20; ++i)
        windows << mainWindow->createGraphWindow();
    CapacityDisplay *display = mainWindow->capacityDisplay();
    QCOMPARE(display->count(), 20);
    while (display->firstVisible() > 0)
        display->showPrev();
    TestSupport::mdiArea(*mainWindow)
        ->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(windows.at(11)->parentWidget()));
    QCOMPARE(mainWindow->activeWindowNumber(), 12);

    display->show();
    QCOMPARE(display->firstVisible(), 5);
    QCOMPARE(display->lastVisible(), 13);

    display->hide();
    TestSupport::mdiArea(*mainWindow)
        ->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(windows.at(1)->parentWidget()));
    display->show();
    QCOMPARE(display->firstVisible(), 1);
    QCOMPARE(display->lastVisible(), 9);
}

void TstDisplays::powerWindow()
{
    PowerDisplay *display = mainWindow->powerDisplay();
    QCOMPARE(display->parentWidget(), mainWindow.get());
    QCOMPARE(display->windowFlags() & toolWindow, toolWindow);
    QCOMPARE(display->windowTitle(), QStringLiteral("Zelnor - bar display"));
    QCOMPARE(display->minimumSize(), QSize(470, 280));
    QCOMPARE(display->sizeHint(), QSize(470, 280));
    QVERIFY(display->noData);
    QVERIFY(display->blackBackground);
    QCOMPARE(display->windowNumber, -1);
    QCOMPARE(display->columnCount, 0);
    QCOMPARE(firstValues(*display, 16), QVector<int>(16, 0));
}

void TstDisplays::powerNoData_data()
{
    QTest::addColumn<Zelnor3Data>("data");
    Zelnor3Data noCells = balancerRecord({4200});
    noCells.cellCount = 0;
    Zelnor3Data noMode = balancerRecord({4200});
    noMode.mode = Zelnor3Data::NoMode;
    Zelnor3Data charger = balancerRecord({4200});
    charger.flag5 = '_';
    QTest::newRow("no cells") << noCells;
    QTest::newRow("no mode") << noMode;
    QTest::newRow("not balancer data") << charger;
}

void TstDisplays::powerNoData()
{
    QFETCH(Zelnor3Data, data);
    PowerDisplay *display = mainWindow->powerDisplay();
    Zelnor3Data good = balancerRecord({4190, 4210});
    display->updateData(good, 1);
    QVERIFY(!display->noData);

    display->updateData(data, 4);
    QVERIFY(display->noData);
    QCOMPARE(display->windowNumber, 4);
    // The last bars are kept for when balancer data return.
    QCOMPARE(firstValues(*display, 2), (QVector<int>{-10, 10}));
}

void TstDisplays::powerVoltageDeviation()
{
    PowerDisplay *display = mainWindow->powerDisplay();
    Zelnor3Data data = balancerRecord({4190, 4200, 4210});
    display->updateData(data, 2);
    QVERIFY(!display->noData);
    QCOMPARE(display->windowNumber, 2);
    QCOMPARE(display->valueKind, int(PowerDisplay::VoltageDeviation));
    QCOMPARE(display->columnCount, 3);
    QCOMPARE(display->scaleMin, -100);
    QCOMPARE(display->scaleMax, 100);
    QCOMPARE(firstValues(*display, 4), (QVector<int>{-10, 0, 10, 0}));
    QCOMPARE(QVector<int>(display->levels, display->levels + 4), (QVector<int>{10, 20, 30, 0}));
}

void TstDisplays::powerBalancingCharge()
{
    mainWindow->viewState()->setCellValueView(1);
    PowerDisplay *display = mainWindow->powerDisplay();
    Zelnor3Data data = balancerRecord({4190, 4200});
    data.cells[0].balanceCharge = 5 * 360000 + 359999; // 5 mAh and a bit
    data.cells[1].balanceCharge = 12 * 360000;
    data.balanceCharge = 12;
    display->updateData(data);
    QCOMPARE(display->valueKind, int(PowerDisplay::BalancingCharge));
    QCOMPARE(display->scaleMin, 0);
    QCOMPARE(display->scaleMax, 12);
    QCOMPARE(firstValues(*display, 2), (QVector<int>{5, 12}));
    QCOMPARE(display->windowNumber, -1);
}

void TstDisplays::powerResistanceExcess()
{
    mainWindow->viewState()->setCellValueView(2);
    PowerDisplay *display = mainWindow->powerDisplay();
    Zelnor3Data data = balancerRecord({4190, 4200, 4210});
    data.cells[0].resistance = 2.5;
    data.cells[1].resistance = 2.0;
    data.cells[2].resistance = 3.0;
    display->updateData(data, 1, false);
    QCOMPARE(display->valueKind, int(PowerDisplay::ResistanceExcess));
    QCOMPARE(display->scaleMin, 0);
    QCOMPARE(display->scaleMax, 2000);
    QCOMPARE(firstValues(*display, 3), (QVector<int>{500, 0, 1000}));
}

void TstDisplays::powerExtremeReadings_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("first");  // cell 0: voltage in mV, or resistance in tenths of a milliohm
    QTest::addColumn<int>("second"); // cell 1, the same
    QTest::addColumn<int>("mean");   // cell voltage mean, mV
    QTest::addColumn<QVector<int>>("values");
    QTest::addColumn<int>("scaleMax");

    QTest::newRow("deviation above the int range") << 0 << INT_MAX << INT_MIN << -5
                                                   << QVector<int>{ INT_MAX, INT_MIN + 5 } << 100;
    QTest::newRow("deviation below the int range") << 0 << INT_MIN << 0 << 5
                                                   << QVector<int>{ INT_MIN, -5 } << 100;
    QTest::newRow("resistance above the int range") << 2 << INT_MAX << 20 << 0
                                                    << QVector<int>{ INT_MAX, 0 } << 2000;
    QTest::newRow("lowest resistance below the int range") << 2 << INT_MIN << 20 << 0
                                                           << QVector<int>{ INT_MIN, INT_MAX } << INT_MIN;
}

// Readings at the ends of what a line carries keep their direction: they stay
// at the ends of the int range instead of wrapping round to the other sign.
void TstDisplays::powerExtremeReadings()
{
    QFETCH(int, view);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, mean);

    mainWindow->viewState()->setCellValueView(view);
    PowerDisplay *display = mainWindow->powerDisplay();
    Zelnor3Data data = balancerRecord({ 4200, 4200 });
    if (view == 0) {
        data.cells[0].voltage = first;
        data.cells[1].voltage = second;
        data.cellVoltageAvg = mean;
    } else {
        data.cells[0].resistance = first / 10.0;
        data.cells[1].resistance = second / 10.0;
    }
    display->updateData(data, 1, false);
    QTEST(firstValues(*display, 2), "values");
    QTEST(display->scaleMax, "scaleMax");
}

void TstDisplays::powerResistanceUpdateKeepsBars()
{
    mainWindow->viewState()->setCellValueView(2);
    PowerDisplay *display = mainWindow->powerDisplay();
    Zelnor3Data data = balancerRecord({4190, 4200});
    data.cells[0].resistance = 2.0;
    data.cells[1].resistance = 3.0;
    display->updateData(data, 1, false);

    Zelnor3Data update = data;
    update.cells[0].resistance = 9.0;
    display->updateData(update, 3, true);
    QCOMPARE(display->windowNumber, 3);
    QCOMPARE(display->scaleMax, 2000);
    QCOMPARE(firstValues(*display, 2), (QVector<int>{0, 1000}));
}

void TstDisplays::powerBoundsCellCount()
{
    PowerDisplay *display = mainWindow->powerDisplay();
    Zelnor3Data data = balancerRecord(QVector<int>(16, 4000));
    data.cellCount = 20;
    display->updateData(data);
    QCOMPARE(display->columnCount, 16);
}

void TstDisplays::powerSetNoData()
{
    PowerDisplay *display = mainWindow->powerDisplay();
    display->setNoData(false);
    QVERIFY(!display->noData);
    display->setNoData(true);
    QVERIFY(display->noData);
}

void TstDisplays::comparisonWindow()
{
    VoltageComparison comparison(mainWindow->runs(), mainWindow->viewState(), mainWindow.get());
    QCOMPARE(comparison.parentWidget(), mainWindow.get());
    QCOMPARE(comparison.windowFlags() & toolWindow, toolWindow);
    QVERIFY(comparison.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(comparison.testAttribute(Qt::WA_MouseTracking));
    QCOMPARE(comparison.windowTitle(), QStringLiteral("Zelnor - voltage comparison"));
    QCOMPARE(comparison.minimumSize(), QSize(470, 280));
    QCOMPARE(comparison.size(), QSize(470, 280));
    {
        // Without a stored position the main window places it; a stored one it takes itself.
        ZelnorSettings().setValue("voltagecomp/pos", QPoint(40, 50));
        VoltageComparison stored(mainWindow->runs(), mainWindow->viewState(), mainWindow.get());
        QCOMPARE(stored.pos(), QPoint(40, 50));
        ZelnorSettings().remove("voltagecomp/pos");
    }
    QVERIFY(comparison.oneCellButton->isCheckable());
    QVERIFY(!comparison.oneCellButton->isChecked());
    QCOMPARE(comparison.oneCellButton->geometry(), QRect(2, 2, 24, 22));
    QCOMPARE(comparison.selectButton->text(), QStringLiteral(" S "));
    QCOMPARE(comparison.selectButton->geometry(), QRect(28, 2, 24, 22));
    QCOMPARE(comparison.readoutLabel->geometry(), QRect(54, 2, 100, 22));
    QCOMPARE(comparison.readoutLabel->styleSheet(), QStringLiteral("color: #00ff00;"));
    QCOMPARE(comparison.selectionMode, 'S');
    QCOMPARE(comparison.plot().minorSteps(), 4);
    QCOMPARE(comparison.plot().timeScaleDraw().alignment(), QwtScaleDraw::BottomScale);
    QCOMPARE(comparison.plot().valueScaleDraw(PlotArea::Primary).alignment(),
             QwtScaleDraw::LeftScale);
}

void TstDisplays::comparisonTakesStoredGeometry()
{
    {
        ZelnorSettings settings;
        settings.setValue("voltagecomp/size", QSize(640, 400));
        settings.setValue("voltagecomp/pos", QPoint(15, 25));
    }
    VoltageComparison comparison(mainWindow->runs(), mainWindow->viewState(), mainWindow.get());
    QCOMPARE(comparison.size(), QSize(640, 400));
    QCOMPARE(comparison.pos(), QPoint(15, 25));
}

void TstDisplays::comparisonWithoutGraphWindows()
{
    VoltageComparison comparison(mainWindow->runs(), mainWindow->viewState(), mainWindow.get());
    QCOMPARE(comparison.curveCount, 0);
    QCOMPARE(comparison.xMin, 1e6);
    QCOMPARE(comparison.xMax, -1e6);
    QCOMPARE(comparison.yMin, 1e6);
    QCOMPARE(comparison.yMax, -1e6);
}

void TstDisplays::comparisonShowsAtMostSixteenWindows()
{
    for (int i = 0; i < 17; ++i)
        mainWindow->createGraphWindow();
    VoltageComparison comparison(mainWindow->runs(), mainWindow->viewState(), mainWindow.get());
    QCOMPARE(comparison.curveCount, 16);
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(comparison.windowNumbers[i], i + 1);
        QVERIFY(comparison.curves[i].data());
        QCOMPARE(comparison.curves[i].style(), QwtPlotCurve::Lines);
    }
    // Empty windows add nothing to the extents.
    QCOMPARE(comparison.xMin, 1e6);
    QCOMPARE(comparison.yMax, -1e6);
}

void TstDisplays::comparisonCountsFlatCurves_data()
{
    QTest::addColumn<int>("samples");
    QTest::newRow("one sample") << 1;
    QTest::newRow("constant voltage") << 3;
}

void TstDisplays::comparisonCountsFlatCurves()
{
    // A new live window has one sample, or a voltage that has not moved yet.
    QFETCH(int, samples);
    MdiGraphChild *window = mainWindow->createGraphWindow();
    for (int i = 0; i < samples; ++i) {
        Zelnor3Data record;
        record.device = Zelnor3Data::Zelnor3;
        record.mode = Zelnor3Data::Charge;
        record.cellCount = 4;
        record.cellType = Zelnor3Data::LiPo;
        record.setTime(60 + 5 * i);
        record.voltage = 16800;
        window->run()->addData(record);
    }
    VoltageComparison comparison(mainWindow->runs(), mainWindow->viewState(), mainWindow.get());
    QCOMPARE(comparison.xMin, 60.0);
    QCOMPARE(comparison.xMax, 60.0 + 5 * (samples - 1));
    QCOMPARE(comparison.yMin, 16.8);
    QCOMPARE(comparison.yMax, 16.8);
}

void TstDisplays::comparisonTimeTicksFollowWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("majorTicks");
    QTest::newRow("500") << 500 << 8;
    QTest::newRow("499") << 499 << 4;
}

void TstDisplays::comparisonTimeTicksFollowWidth()
{
    QFETCH(int, width);
    QFETCH(int, majorTicks);
    VoltageComparison comparison(mainWindow->runs(), mainWindow->viewState(), mainWindow.get());
    comparison.resize(width, 300);
    comparison.getData();
    QCOMPARE(comparison.plot().timeTicks(), majorTicks);
}

void TstDisplays::comparisonSelectButtonCycle()
{
    VoltageComparison comparison(mainWindow->runs(), mainWindow->viewState(), mainWindow.get());
    const QStringList texts = {" + ", " - ", " S "};
    const QByteArray modes = "+-S";
    for (int click = 0; click < texts.size(); ++click) {
        comparison.selectButton->click();
        QCOMPARE(comparison.selectButton->text(), texts.at(click));
        QCOMPARE(comparison.selectionMode, modes.at(click));
    }
}

void TstDisplays::curveDataDividesByCellCountInCellView()
{
    VoltageComparison comparison(mainWindow->runs(), mainWindow->viewState(), mainWindow.get());
    const PointSeries fourCellPoints{ { 0, 16.8 }, { 100, 16.0 } };
    const PointSeries unknownPackPoints{ { 0, 12.0 } };
    const std::unique_ptr<CurveData> fourCellCurve(fourCellPoints.curve(4, &comparison));
    const std::unique_ptr<CurveData> unknownPackCurve(unknownPackPoints.curve(0, &comparison));
    const CurveData &fourCells = *fourCellCurve;
    const CurveData &unknownPack = *unknownPackCurve;
    QCOMPARE(fourCells.size(), size_t(2));
    QCOMPARE(fourCells.sample(0), QPointF(0, 16.8));
    QCOMPARE(fourCells.boundingRect(), QRectF(0, 16.0, 100, 0.8));

    comparison.oneCellButton->setChecked(true);
    QCOMPARE(fourCells.sample(0), QPointF(0, 4.2));
    QCOMPARE(fourCells.sample(1), QPointF(100, 4.0));
    QVERIFY(qAbs(fourCells.boundingRect().height() - 0.2) < 1e-9);
    QCOMPARE(unknownPack.sample(0), QPointF(0, 12.0));
}

void TstDisplays::oneCellViewRescales()
{
    VoltageComparison comparison(mainWindow->runs(), mainWindow->viewState(), mainWindow.get());
    const PointSeries fourCells{ { 0, 16.8 }, { 100, 16.0 } };
    const PointSeries sixCells{ { 0, 25.2 }, { 200, 24.0 } };
    comparison.curves[0].setData(fourCells.curve(4, &comparison));
    comparison.curves[1].setData(sixCells.curve(6, &comparison));
    comparison.curveCount = 2;
    comparison.selectButton->click();
    QCOMPARE(comparison.selectionMode, '+');

    const QwtScaleMap &voltages = comparison.plot().valueMap(PlotArea::Primary);
    const QwtScaleMap &times = comparison.plot().timeMap();
    comparison.oneCellButton->setChecked(true);
    QCOMPARE(comparison.selectionMode, 'S');
    QCOMPARE(comparison.selectButton->text(), QStringLiteral(" S "));
    QCOMPARE(comparison.xMin, 0.0);
    QCOMPARE(comparison.xMax, 200.0);
    QVERIFY(qAbs(comparison.yMin - 4.0) < 1e-9);
    QVERIFY(qAbs(comparison.yMax - 4.2) < 1e-9);
    // The voltage axis runs from its top value down and covers the mean cell voltages.
    QVERIFY(voltages.s1() >= 4.2 - 1e-9 && voltages.s1() < 5);
    QVERIFY(voltages.s2() <= 4.0 + 1e-9 && voltages.s2() > 3);
    QCOMPARE(times.s1(), 0.0);
    QCOMPARE(times.s2(), 200.0);

    comparison.oneCellButton->setChecked(false);
    QVERIFY(qAbs(comparison.yMax - 25.2) < 1e-9);
    QVERIFY(voltages.s1() >= 25.2 - 1e-9);
}

QTEST_MAIN(TstDisplays)
#include "tst_displays.moc"
