// The graph window around its store: what live records and data files do to
// the window, its title and the main window, and the binding to the serial reader.
#include "capacitydisplay.h"
#include "datafile.h"
#include "graphwindowprobe.h"
#include "mainwindow.h"
#include "viewstate.h"
#include "mdigraphchild.h"
#include "powerdisplay.h"
#include "pseudoterminal.h"
#include "serialreader.h"
#include "testsupport.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include "samplerecords.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QVector<double>)

using SampleRecords::seriesOf;

namespace {

const char *const DeviceLine =
        "#04C05____B2,%1,16800,02000,235,01500,00045,4200,1,4205,0,4198,3,4201,:,"
        "0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0";

// A Zelnor 3 telemetry line at the given time, as the device sends it.
QByteArray deviceLine(int time)
{
    return QString::fromLatin1(DeviceLine).arg(time, 5, 10, QLatin1Char('0')).toLatin1() + "\r\n";
}

Zelnor3Data chargerRecord(int device, int time)
{
    Zelnor3Data d;
    d.device = device;
    d.mode = Zelnor3Data::Charge;
    d.cellType = Zelnor3Data::LiPo;
    d.cellCount = 4;
    d.setTime(time);
    d.voltage = 16000 + time;
    d.current = 2000;
    d.temperature = 235;
    d.energy = time / 2;
    // A reading missing now and then, as the devices do.
    d.internalResistance = time % 55 == 25 ? 0 : 40 + time % 7;
    return d;
}

Zelnor3Data balancerRecord(int time, double firstResistance, double otherResistance)
{
    Zelnor3Data d = chargerRecord(Zelnor3Data::Zelnor3, time);
    d.flag5 = 'B';
    d.ballansingCurrent = 500;
    for (int c = 0; c < d.cellCount; ++c) {
        d.cells[c].voltage = 4200 + c;
        d.cells[c].balanceLevel = 10;
        d.cells[c].resistance = c == 0 ? firstResistance : otherResistance;
    }
    d.cellVoltageMin = 4200;
    d.cellVoltageMax = 4203;
    d.cellVoltageAvg = 4201;
    return d;
}

void feed(MdiGraphChild *window, int count, int device = Zelnor3Data::Zelnor3, int firstTime = 0)
{
    for (int i = 0; i < count; ++i) {
        Zelnor3Data record = chargerRecord(device, firstTime + 5 * i);
        window->addData(record);
    }
}

QString statusMessage(MainWindow &w)
{
    return w.statusBar()->currentMessage();
}

// A telemetry file of a 16-cell charge with balancer data, some records
// followed by their cell resistances.
QByteArray telemetryFile(int records)
{
    QByteArray file;
    for (int i = 0; i < records; ++i) {
        Zelnor3Data record = SampleRecords::noisyBalancerCharge(i);
        record.resistancesValid = i % 7 == 3;
        for (int c = 0; c < Zelnor3Data::MaxCells; ++c)
            record.cells[c].resistance = record.resistancesValid ? 3.5 + c : 0.0;
        file += DataFile::recordLines(record).toLatin1();
    }
    return file;
}

// A table of `rows` rows of the older chargers or the balancer.
QByteArray tableFile(const QByteArray &header, int rows, bool balancer)
{
    QByteArray file = header;
    for (int i = 0; i < rows; ++i) {
        file += balancer ? QStringLiteral("%1 %2 4150 0 %3 100 4120 %4\n")
                                   .arg(4100 + i % 37).arg(i % 11 * 10).arg(4180 - i % 13).arg(i % 3 * 10)
                                   .toLatin1()
                         : QStringLiteral("%1 %2 %3 23.5 %4\n")
                                   .arg(30 * i).arg(4.1 + i % 17 / 100.0).arg(i % 23 == 4 ? 0.0 : 2.5).arg(i)
                                   .toLatin1();
    }
    return file;
}


// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class TstMdiGraphChild : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstRecordAnnouncesDevice_data();
    void firstRecordAnnouncesDevice();
    void liveRecordShowsWholeRun();
    void recordReachesMainWindowFromActiveChild_data();
    void recordReachesMainWindowFromActiveChild();
    void lostCellResistancesKeepBars_data();
    void lostCellResistancesKeepBars();
    void updateRic_data();
    void updateRic();
    void capacityReachesComparisonQueued();
    void closedWindowNoLongerNotifies();

    void portNameWhileUntitled();
    void portNameOfFileWindow();
    void titlesOfSavedLiveWindow();
    void saveOfUnchangedWindowKeepsTitle();
    void detachReaderTitle_data();
    void detachReaderTitle();
    void saveAfterDetachNamesTheFileAlone();

    void saveLoadRoundTrip();
    void exampleFiles_data();
    void exampleFiles();
    void failedLoad_data();
    void failedLoad();
    void loadDerivesTheSeriesOfTheRecordsRead_data();
    void loadDerivesTheSeriesOfTheRecordsRead();
    void failedLongLoadLeavesNoSeries();
    void failedSave();

    void stopProcess_data();
    void stopProcess();
    void closingUnhooksReader_data();
    void closingUnhooksReader();
    void clearSelected();

private:
    MdiGraphChild *newWindow();

    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<QTemporaryDir> folder;
};

void TstMdiGraphChild::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstMdiGraphChild::init()
{
    TestSupport::clearSettings();
    mainWindow.reset(new MainWindow);
    folder.reset(new QTemporaryDir);
    QVERIFY(folder->isValid());
}

void TstMdiGraphChild::cleanup()
{
    mainWindow.reset();
    folder.reset();
}

// A window of its own, not a sub-window, so never the active child; the main
// window deletes it with the sub-windows, while it is still whole.
MdiGraphChild *TstMdiGraphChild::newWindow()
{
    return new MdiGraphChild(mainWindow.get(), mainWindow->mdiArea);
}

void TstMdiGraphChild::firstRecordAnnouncesDevice_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("message");
    QTest::newRow("Zelnor 3") << int(Zelnor3Data::Zelnor3) << "Device: Zelnor 3";
    QTest::newRow("Zelnor 2") << int(Zelnor3Data::Zelnor2) << "Device: Zelnor 2";
    QTest::newRow("Zelnor 2+") << int(Zelnor3Data::Zelnor2Plus) << "Device: Zelnor 2+";
    QTest::newRow("Balvex") << int(Zelnor3Data::Balvex) << "Device: Balvex";
}

void TstMdiGraphChild::firstRecordAnnouncesDevice()
{
    QFETCH(int, device);
    QFETCH(QString, message);

    MdiGraphChild *window = newWindow();
    feed(window, 1, device);
    QCOMPARE(statusMessage(*mainWindow), message);
    QCOMPARE(TestSupport::statusTimeout(*mainWindow), 3000);
    QVERIFY(window->hasLiveData);
    QVERIFY(window->isUntitled);
    QVERIFY(window->isModified);
    QCOMPARE(window->store.sampleCount(), 1);
    QCOMPARE(window->store.voltageSeries()[0], 16.0);

    mainWindow->showMessageStatusBar(QStringLiteral("other"));
    feed(window, 1, device, 5);
    QCOMPARE(statusMessage(*mainWindow), QStringLiteral("other"));
    QCOMPARE(window->store.sampleCount(), 2);
}

void TstMdiGraphChild::liveRecordShowsWholeRun()
{
    MdiGraphChild *window = newWindow();
    feed(window, 2);
    GraphWindowProbe state(*window);
    window->setZoom(1, QwtInterval(0, 5), QwtInterval(0, 2), QwtInterval(20, 30));
    QVERIFY(state.zoomed);
    state.selecting = true;
    state.panning = true;
    feed(window, 1, Zelnor3Data::Zelnor3, 10);
    QVERIFY(!state.zoomed);
    QVERIFY(!state.selecting);
    QVERIFY(!state.panning);
}

void TstMdiGraphChild::recordReachesMainWindowFromActiveChild_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("reaches");
    QTest::newRow("active child") << "active" << true;
    QTest::newRow("other child") << "other" << false;
    // Window numbers, not objects, are compared.
    QTest::newRow("outside with the active number") << "outside" << true;
}

void TstMdiGraphChild::recordReachesMainWindowFromActiveChild()
{
    QFETCH(QString, window);
    QFETCH(bool, reaches);

    MdiGraphChild *other = mainWindow->createGraphWindow();
    MdiGraphChild *active = mainWindow->createGraphWindow();
    QCOMPARE(mainWindow->activeMdiChild(), active);
    MdiGraphChild *target = window == QLatin1String("active") ? active
                          : window == QLatin1String("other")  ? other
                                                              : newWindow();
    if (window == QLatin1String("outside"))
        target->nrWin = active->nrWin;

    QSignalSpy voltageSpy(target, &MdiGraphChild::updateVoltageSignal);
    // A Balvex record takes the window's own clock: the stored time is shown.
    Zelnor3Data record = chargerRecord(Zelnor3Data::Balvex, 999);
    target->addData(record);

    QCOMPARE(mainWindow->shownWindowNumber, reaches ? target->nrWin : -1);
    QCOMPARE(mainWindow->shownData.time, reaches ? 0 : Zelnor3Data().time);
    QCOMPARE(mainWindow->shownData.voltage, reaches ? record.voltage : Zelnor3Data().voltage);
    QCOMPARE(voltageSpy.count(), reaches ? 1 : 0);
}

void TstMdiGraphChild::lostCellResistancesKeepBars_data()
{
    QTest::addColumn<double>("lastResistance");
    QTest::addColumn<int>("secondBar");
    // Lost resistances leave the bars of the record before; new ones redraw them.
    QTest::newRow("resistances lost") << 0.0 << 500;
    QTest::newRow("resistances changed") << 2.0 << 0;
}

void TstMdiGraphChild::lostCellResistancesKeepBars()
{
    QFETCH(double, lastResistance);
    QFETCH(int, secondBar);

    mainWindow->viewState()->setCellValueView(2);
    MdiGraphChild *window = mainWindow->createGraphWindow();
    for (int i = 0; i < 2; ++i) {
        Zelnor3Data record = balancerRecord(5 * i, 2.5, 3.0);
        window->addData(record);
    }
    QCOMPARE(mainWindow->powerDisplay->values[1], 500);

    Zelnor3Data record = balancerRecord(10, lastResistance, lastResistance);
    window->addData(record);
    QCOMPARE(mainWindow->shownData.cells[1].resistance, lastResistance);
    QCOMPARE(mainWindow->powerDisplay->values[1], secondBar);
}

void TstMdiGraphChild::updateRic_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("active child") << true;
    QTest::newRow("other child") << false;
}

void TstMdiGraphChild::updateRic()
{
    QFETCH(bool, active);

    mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
    MdiGraphChild *first = mainWindow->createGraphWindow();
    MdiGraphChild *second = mainWindow->createGraphWindow();
    mainWindow->mdiArea->tileSubWindows();
    MdiGraphChild *target = active ? second : first;
    feed(target, 3);
    Zelnor3Data shownBefore = chargerRecord(Zelnor3Data::Zelnor3, 1234);
    mainWindow->updateData(shownBefore, 7, false);

    PaintCounter counter;
    target->installEventFilter(&counter);
    QCoreApplication::processEvents();
    counter.paints = 0;
    QSignalSpy voltageSpy(target, &MdiGraphChild::updateVoltageSignal);

    target->lastData().cells[0].resistance = 7.5;
    target->updateRic();

    QTRY_VERIFY(counter.paints > 0);
    QCOMPARE(voltageSpy.count(), active ? 1 : 0);
    QCOMPARE(mainWindow->shownWindowNumber, active ? target->nrWin : 7);
    QCOMPARE(mainWindow->shownData.time, active ? 10 : 1234);
    QCOMPARE(mainWindow->shownData.cells[0].resistance, active ? 7.5 : 0.0);
}

void TstMdiGraphChild::capacityReachesComparisonQueued()
{
    mainWindow->createGraphWindow();
    MdiGraphChild *window = mainWindow->createGraphWindow();
    QCOMPARE(window->nrWin, 2);
    QSignalSpy capacitySpy(window, &MdiGraphChild::updateCapacitySignal);

    Zelnor3Data record = chargerRecord(Zelnor3Data::Zelnor3, 0);
    record.mode = Zelnor3Data::Discharge;
    record.energy = 700;
    window->addData(record);

    QCOMPARE(capacitySpy.count(), 1);
    const QList<QVariant> arguments = capacitySpy.takeFirst();
    QCOMPARE(arguments.at(0).toInt(), 700);
    QCOMPARE(arguments.at(1).value<char>(), 'D');
    QCOMPARE(arguments.at(2).toInt(), 700);
    QCOMPARE(arguments.at(3).toInt(), 2);
    int cap = 0;
    char mode = ' ';
    int inf = 0;
    window->capacityInfo(&cap, &mode, &inf);
    QCOMPARE(cap, 700);
    QCOMPARE(mode, 'D');
    QCOMPARE(inf, 700);

    // Queued: the comparison learns of it once the event loop runs.
    QCOMPARE(mainWindow->capacityDisplay->capacity(1), 0);
    QCoreApplication::sendPostedEvents(mainWindow.get(), QEvent::MetaCall);
    QCOMPARE(mainWindow->capacityDisplay->capacity(1), 700);
    QCOMPARE(mainWindow->capacityDisplay->mode(1), 'D');
    QCOMPARE(mainWindow->capacityDisplay->capacity(0), 0);
}

void TstMdiGraphChild::closedWindowNoLongerNotifies()
{
    mainWindow->createGraphWindow();
    QPointer<MdiGraphChild> window = newWindow();
    window->nrWin = 1;
    feed(window, 1);
    window->discardUnsavedRecords();
    window->close();

    emit window->updateCapacitySignal(900, 'C', 900, 1);
    QCoreApplication::sendPostedEvents(mainWindow.get(), QEvent::MetaCall);
    QCOMPARE(mainWindow->capacityDisplay->capacity(0), 0);

    TestSupport::processDeferredDeletes();
    QVERIFY(!window);
}

void TstMdiGraphChild::portNameWhileUntitled()
{
    MdiGraphChild *window = newWindow();
    QVERIFY(!window->isModified);
    window->setPortName(QStringLiteral("COM3"));
    QCOMPARE(window->portName, QStringLiteral("COM3"));
    QCOMPARE(window->windowTitle(), QStringLiteral("No file name COM3*"));
}

void TstMdiGraphChild::portNameOfFileWindow()
{
    const QString path = QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_charge.zcv");
    MdiGraphChild *window = newWindow();
    QVERIFY(window->loadFromFile(path));
    window->setPortName(QStringLiteral("COM3"));
    QCOMPARE(window->portName, QStringLiteral("COM3"));
    QCOMPARE(window->windowTitle(), path);
}

void TstMdiGraphChild::titlesOfSavedLiveWindow()
{
    const QString path = folder->filePath(QStringLiteral("run.zcv"));
    const QString otherPath = folder->filePath(QStringLiteral("copy.zcv"));
    MdiGraphChild *window = newWindow();
    window->setPortName(QStringLiteral("COM3"));
    feed(window, 3);
    QCOMPARE(window->windowTitle(), QStringLiteral("No file name COM3*"));

    window->saveToFile(path);
    QCOMPARE(statusMessage(*mainWindow), QStringLiteral("Data saved on disk."));
    QCOMPARE(TestSupport::statusTimeout(*mainWindow), 1000);
    QCOMPARE(window->fileName, path);
    QCOMPARE(window->windowTitle(), path + " COM3");
    QVERIFY(!window->isModified);
    QVERIFY(!window->isUntitled);

    feed(window, 1, Zelnor3Data::Zelnor3, 15);
    QCOMPARE(window->windowTitle(), path + " COM3*");
    QVERIFY(window->isModified);

    // Only the first save names the window.
    window->saveToFile(otherPath);
    QVERIFY(QFile::exists(otherPath));
    QCOMPARE(window->fileName, path);
    QCOMPARE(window->windowTitle(), path + " COM3");
}

void TstMdiGraphChild::saveOfUnchangedWindowKeepsTitle()
{
    const QString path = QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_charge.zcv");
    const QString copy = folder->filePath(QStringLiteral("copy.zcv"));
    MdiGraphChild *window = newWindow();
    QVERIFY(window->loadFromFile(path));
    window->saveToFile(copy);
    QCOMPARE(statusMessage(*mainWindow), QStringLiteral("Data saved on disk."));
    QCOMPARE(window->windowTitle(), path);
    QCOMPARE(window->fileName, path);

    MdiGraphChild *reopened = newWindow();
    QVERIFY(reopened->loadFromFile(copy));
    QCOMPARE(reopened->store.sampleCount(), window->store.sampleCount());
}

void TstMdiGraphChild::detachReaderTitle_data()
{
    QTest::addColumn<int>("recordsBeforeSave");
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("recordsAfterSave");
    QTest::addColumn<QString>("title"); // %1 is the file name

    QTest::newRow("empty window") << 0 << false << 0 << "No file name";
    QTest::newRow("unsaved records") << 2 << false << 0 << "No file name*";
    QTest::newRow("saved after its last record") << 2 << true << 0 << "%1";
    QTest::newRow("record after the save") << 2 << true << 1 << "%1*";
}

void TstMdiGraphChild::detachReaderTitle()
{
    QFETCH(int, recordsBeforeSave);
    QFETCH(bool, save);
    QFETCH(int, recordsAfterSave);
    QFETCH(QString, title);

    const QString path = folder->filePath(QStringLiteral("run.zcv"));
    SerialReader reader(nullptr, QStringLiteral("COM3"), mainWindow.get());
    MdiGraphChild *window = newWindow();
    window->setReader(&reader);
    window->setPortName(QStringLiteral("COM3"));
    feed(window, recordsBeforeSave);
    if (save)
        window->saveToFile(path);
    feed(window, recordsAfterSave, Zelnor3Data::Zelnor3, 100);
    QCOMPARE(window->reader, &reader);

    window->detachReader();
    QVERIFY(!window->reader);
    QVERIFY(window->portName.isEmpty());
    QCOMPARE(window->windowTitle(), title.replace(QLatin1String("%1"), path));
}

void TstMdiGraphChild::saveAfterDetachNamesTheFileAlone()
{
    const QString path = folder->filePath(QStringLiteral("run.zcv"));
    MdiGraphChild *window = newWindow();
    window->setPortName(QStringLiteral("COM3"));
    feed(window, 2);
    window->detachReader();
    QCOMPARE(window->windowTitle(), QStringLiteral("No file name*"));

    window->saveToFile(path);
    QCOMPARE(window->windowTitle(), path);
}

void TstMdiGraphChild::saveLoadRoundTrip()
{
    const QString path = folder->filePath(QStringLiteral("run.zcv"));
    MdiGraphChild *live = newWindow();
    feed(live, 40);
    live->saveToFile(path);

    MdiGraphChild *loaded = newWindow();
    loaded->nrWin = 5;
    loaded->setZoom(1, QwtInterval(0, 100), QwtInterval(0, 2), QwtInterval(20, 30));
    QSignalSpy capacitySpy(loaded, &MdiGraphChild::updateCapacitySignal);
    QVERIFY(loaded->loadFromFile(path));

    QCOMPARE(statusMessage(*mainWindow), QStringLiteral("Data loaded from disk."));
    QCOMPARE(TestSupport::statusTimeout(*mainWindow), 1000);
    QCOMPARE(loaded->windowTitle(), path);
    QCOMPARE(loaded->fileName, path);
    QVERIFY(!loaded->isUntitled);
    QVERIFY(!loaded->isModified);
    QVERIFY(!loaded->hasLiveData);
    QVERIFY(!GraphWindowProbe(*loaded).zoomed);
    QCOMPARE(capacitySpy.count(), 0);

    const int n = live->store.sampleCount();
    QCOMPARE(loaded->store.sampleCount(), n);
    for (int i = 0; i < n; ++i) {
        const Zelnor3Data &a = live->store.records()[i];
        const Zelnor3Data &b = loaded->store.records()[i];
        QCOMPARE(b.time, a.time);
        QCOMPARE(b.voltage, a.voltage);
        QCOMPARE(b.current, a.current);
        QCOMPARE(b.energy, a.energy);
        QCOMPARE(b.internalResistance, a.internalResistance);
        QCOMPARE(b.voltageDelta, a.voltageDelta);
    }
    // The series drawn while recording are those of the reopened file.
    QCOMPARE(seriesOf(loaded->store.resistanceSeries(), n), seriesOf(live->store.resistanceSeries(), n));
    QCOMPARE(seriesOf(loaded->store.deltaVSeries(), n), seriesOf(live->store.deltaVSeries(), n));
    QCOMPARE(seriesOf(loaded->store.temperatureSeries(), n), seriesOf(live->store.temperatureSeries(), n));

    // The main window shows the file's last record, active window or not.
    QCOMPARE(mainWindow->shownWindowNumber, 5);
    QCOMPARE(mainWindow->shownData.time, 5 * (n - 1));
}

void TstMdiGraphChild::exampleFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("lastTime");
    QTest::addColumn<bool>("balancer");
    QTest::newRow("Zelnor 3 charge") << "zelnor3_charge.zcv" << 40 << 195 << true;
    QTest::newRow("Zelnor 2 table") << "zelnor2_charge.zcv" << 30 << 1740 << false;
    QTest::newRow("Balvex table") << "balvex_balance.zbv" << 30 << 145 << true;
}

void TstMdiGraphChild::exampleFiles()
{
    QFETCH(QString, name);
    QFETCH(int, records);
    QFETCH(int, lastTime);
    QFETCH(bool, balancer);

    const QString path = QStringLiteral(ZELNOR_TEST_DATA "/") + name;
    MdiGraphChild *window = newWindow();
    QVERIFY(window->loadFromFile(path));
    QCOMPARE(window->store.sampleCount(), records);
    QCOMPARE(window->lastData().time, lastTime);
    QCOMPARE(window->store.hasBalancerSeries(), balancer);
    QCOMPARE(window->windowTitle(), path);
    QCOMPARE(mainWindow->shownData.time, lastTime);

    const SampleSeries *time = nullptr;
    const SampleSeries *voltage = nullptr;
    int cellCount = 0;
    QCOMPARE(window->voltageData(&time, &voltage, &cellCount), records);
    QCOMPARE((*time)[records - 1], double(lastTime));
    QCOMPARE(cellCount, 4);
}

void TstMdiGraphChild::failedLoad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents"); // no file when null
    QTest::addColumn<QString>("message");     // %1 is the path
    QTest::addColumn<int>("timeout");

    QTest::newRow("one record") << "one.zcv" << deviceLine(0) << "No data in file." << 1000;
    QTest::newRow("missing file") << "missing.zcv" << QByteArray()
                                  << "Can not open file %1: No such file or directory" << 0;
    QTest::newRow("header error") << "table.zcv" << QByteArray("5\nx\n4\n") << "Format error in %1"
                                  << 2000;
    QTest::newRow("data error") << "table.zcv" << QByteArray("5\nc\n4\n0 15.2 2.5 21.5\n")
                                << "Format error in %1" << 8000;
}

void TstMdiGraphChild::failedLoad()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    QFETCH(int, timeout);

    const QString path = folder->filePath(name);
    if (!contents.isNull())
        QVERIFY(TestSupport::writeFile(path, contents));
    MdiGraphChild *window = newWindow();
    QVERIFY(!window->loadFromFile(path));
    QCOMPARE(statusMessage(*mainWindow), QString(message).replace(QLatin1String("%1"), path));
    QCOMPARE(TestSupport::statusTimeout(*mainWindow), timeout);
    QCOMPARE(window->windowTitle(), QStringLiteral("No file name"));
    QVERIFY(window->isUntitled);
    QCOMPARE(window->store.sampleCount(), 0);
}

void TstMdiGraphChild::loadDerivesTheSeriesOfTheRecordsRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("telemetry file") << "run.zcv" << telemetryFile(1500);
    QTest::newRow("short telemetry file") << "short.zcv" << telemetryFile(40);
    QTest::newRow("Zelnor 2 table") << "table.zcv" << tableFile("5\nc\n4\n", 300, false);
    QTest::newRow("Balvex table") << "run.zbv" << tableFile("6\ne\n4\n2\n", 300, true);
}

// A window derives the series while it reads the file; they are those of the
// records read, derived once they are all there.
void TstMdiGraphChild::loadDerivesTheSeriesOfTheRecordsRead()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    const QString path = folder->filePath(name);
    QVERIFY(TestSupport::writeFile(path, contents));
    DataFile file(path);
    QVERIFY(file.read());
    GraphStore expected;
    expected.loadRecords(file.records(), file.balanceCharge());

    MdiGraphChild *window = newWindow();
    QVERIFY(window->loadFromFile(path));
    const GraphStore &store = window->store;
    const int n = expected.sampleCount();
    QCOMPARE(store.sampleCount(), n);
    QCOMPARE(store.hasBalancerSeries(), expected.hasBalancerSeries());
    const QVector<const SampleSeries *> series = SampleRecords::allSeries(store);
    const QVector<const SampleSeries *> expectedSeries = SampleRecords::allSeries(expected);
    for (int s = 0; s < series.size(); ++s) {
        QVERIFY2(QVector<double>(series[s]->begin(), series[s]->end())
                         == QVector<double>(expectedSeries[s]->begin(), expectedSeries[s]->end()),
                 qPrintable(QString::number(s)));
    }
    for (int i = 0; i < n; ++i) {
        QCOMPARE(store.records()[i].time, expected.records()[i].time);
        QCOMPARE(store.records()[i].voltageDelta, expected.records()[i].voltageDelta);
        QCOMPARE(store.records()[i].cells[1].balanceCharge, expected.records()[i].cells[1].balanceCharge);
        QCOMPARE(store.records()[i].cells[2].resistance, expected.records()[i].cells[2].resistance);
    }
    QCOMPARE(store.records().last().balanceCharge, expected.records().last().balanceCharge);
    QCOMPARE(store.lastBalanceTime(), expected.lastBalanceTime());
    QCOMPARE(store.balanceAccumulator(1), expected.balanceAccumulator(1));
}

// A table whose rows go wrong only after many have been read and their
// series derived opens nothing.
void TstMdiGraphChild::failedLongLoadLeavesNoSeries()
{
    const QString path = folder->filePath(QStringLiteral("run.zbv"));
    QVERIFY(TestSupport::writeFile(path, tableFile("6\ne\n4\n2\n", 500, true) + "4100 0\n"));
    MdiGraphChild *window = newWindow();
    QVERIFY(!window->loadFromFile(path));
    QCOMPARE(statusMessage(*mainWindow), QStringLiteral("Format error in %1").arg(path));
    QCOMPARE(window->store.sampleCount(), 0);
    QVERIFY(!window->store.hasBalancerSeries());
    for (const SampleSeries *series : SampleRecords::allSeries(window->store))
        QVERIFY(series->isEmpty());
}

// A failed first save neither names the window nor drops its "*"; the next
// save that succeeds names it.
void TstMdiGraphChild::failedSave()
{
    const QString path = folder->filePath(QStringLiteral("missing/run.zcv"));
    MdiGraphChild *window = newWindow();
    window->setPortName(QStringLiteral("COM3"));
    feed(window, 3);
    window->saveToFile(path);
    QCOMPARE(statusMessage(*mainWindow),
             QStringLiteral("Can not save file %1: No such file or directory").arg(path));
    QCOMPARE(TestSupport::statusTimeout(*mainWindow), 0);
    QVERIFY(!QFile::exists(path));
    QVERIFY(window->isModified);
    QVERIFY(window->isUntitled);
    QVERIFY(window->fileName.isEmpty());
    QCOMPARE(window->windowTitle(), QStringLiteral("No file name COM3*"));

    feed(window, 1, Zelnor3Data::Zelnor3, 15);
    QCOMPARE(window->windowTitle(), QStringLiteral("No file name COM3*"));

    const QString goodPath = folder->filePath(QStringLiteral("run.zcv"));
    window->saveToFile(goodPath);
    QCOMPARE(window->fileName, goodPath);
    QCOMPARE(window->windowTitle(), goodPath + " COM3");
    QVERIFY(!window->isModified);
}

void TstMdiGraphChild::stopProcess_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("stops");
    QTest::newRow("live window with its reader") << "live" << true;
    QTest::newRow("file window") << "file" << false;
    QTest::newRow("live window, reader detached") << "detached" << false;
    QTest::newRow("window before its first record") << "empty" << false;
}

void TstMdiGraphChild::stopProcess()
{
    QFETCH(QString, window);
    QFETCH(bool, stops);

    PseudoTerminal device;
    if (!device.isValid())
        QSKIP("no pseudo-terminal available");
    SerialReader reader(nullptr, device.slavePath(), mainWindow.get());
    QVERIFY(reader.start());

    MdiGraphChild *target = newWindow();
    if (window == QLatin1String("file"))
        QVERIFY(target->loadFromFile(QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_charge.zcv")));
    target->setReader(&reader);
    if (window == QLatin1String("live") || window == QLatin1String("detached"))
        feed(target, 2);
    if (window == QLatin1String("detached"))
        target->detachReader();

    QCOMPARE(target->stopProcess(), stops);
    // A marker behind whatever the window sent shows that nothing else went out.
    reader.write(QStringLiteral("~"));
    const QByteArray expected = QByteArray(stops ? "#STOP\r\n" : "") + '~';
    QCOMPARE(device.receive(expected.size()), expected);
    target->detachReader();
}

void TstMdiGraphChild::closingUnhooksReader_data()
{
    QTest::addColumn<bool>("closed"); // else deleted without closing
    QTest::newRow("closed") << true;
    QTest::newRow("deleted") << false;
}

void TstMdiGraphChild::closingUnhooksReader()
{
    QFETCH(bool, closed);

    PseudoTerminal device;
    if (!device.isValid())
        QSKIP("no pseudo-terminal available");
    SerialReader reader(nullptr, device.slavePath(), mainWindow.get());
    QVERIFY(reader.start());

    QVERIFY(device.send(deviceLine(0)));
    QTRY_COMPARE(mainWindow->graphWindows().size(), 1);
    MdiGraphChild *window = mainWindow->graphWindows().first();
    QCOMPARE(window->reader, &reader);
    QCOMPARE(window->portName, device.slavePath());
    QCOMPARE(window->windowTitle(), "No file name " + device.slavePath() + "*");
    QCOMPARE(window->store.sampleCount(), 1);

    if (closed) {
        window->discardUnsavedRecords();
        QVERIFY(window->close());
    } else {
        delete window;
    }
    TestSupport::processDeferredDeletes();
    QVERIFY(mainWindow->graphWindows().isEmpty());

    // The run goes on without a window; a new run opens the next one, which
    // holds only its own record.
    QVERIFY(device.send(deviceLine(5)));
    QVERIFY(device.send(deviceLine(0)));
    QTRY_COMPARE(mainWindow->graphWindows().size(), 1);
    MdiGraphChild *next = mainWindow->graphWindows().first();
    QCOMPARE(next->store.sampleCount(), 1);
    QCOMPARE(next->lastData().time, 0);
}

void TstMdiGraphChild::clearSelected()
{
    MdiGraphChild *window = newWindow();
    GraphWindowProbe state(*window);
    state.selectedCells[0] = true;
    state.selectedCells[7] = true;
    state.selectedCells[15] = true;
    window->clearSelected();
    for (bool selected : state.selectedCells)
        QVERIFY(!selected);
}

QTEST_MAIN(TstMdiGraphChild)
#include "tst_mdigraphchild.moc"
