// The graph window around its run: what live records and data files do to the
// run, the window's title and the main window, and the binding to the serial
// reader.
#include "capacitydisplay.h"
#include "datafile.h"
#include "graphlayout.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "outcometext.h"
#include "powerdisplay.h"
#include "pseudoterminal.h"
#include "renderprobe.h"
#include "run.h"
#include "runregistry.h"
#include "serialreader.h"
#include "testsupport.h"
#include "viewstate.h"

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
        window->run()->addData(record);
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

// The times the registry reported new records of the run in its row.
int capacityChanges(const QSignalSpy &rowsChanged, const RunRegistry &runs, const Run *run)
{
    int changes = 0;
    for (const QList<QVariant> &arguments : rowsChanged) {
        const QVector<int> roles = arguments.at(2).value<QVector<int>>();
        if (arguments.at(0).value<QModelIndex>().row() == runs.rowOf(run)
            && roles.contains(RunRegistry::CapacityRole))
            ++changes;
    }
    return changes;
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

// A window of its own, not a sub-window, so never the active child, of a run
// of the main window's; the main window deletes it with the sub-windows, while
// it is still whole.
MdiGraphChild *TstMdiGraphChild::newWindow()
{
    return new MdiGraphChild(mainWindow->runs()->createRun(), mainWindow->viewState(),
                             TestSupport::mdiArea(*mainWindow));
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
    QVERIFY(window->run()->hasLiveData());
    QVERIFY(window->run()->isUntitled());
    QVERIFY(window->run()->isModified());
    QCOMPARE(window->run()->store().sampleCount(), 1);
    QCOMPARE(window->run()->store().voltageSeries()[0], 16.0);

    mainWindow->showMessageStatusBar(QStringLiteral("other"));
    feed(window, 1, device, 5);
    QCOMPARE(statusMessage(*mainWindow), QStringLiteral("other"));
    QCOMPARE(window->run()->store().sampleCount(), 2);
}

void TstMdiGraphChild::liveRecordShowsWholeRun()
{
    MdiGraphChild *window = newWindow();
    feed(window, 2);
    window->setZoom(1, QwtInterval(0, 5), QwtInterval(0, 2), QwtInterval(20, 30));
    QVERIFY(window->isZoomed());
    // A pan and a drag under way in the zoomed plot.
    RenderProbe::paint(*window);
    const QPoint inPlot = window->plotArea(MdiGraphChild::Plot::Zoomed).rect().center();
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, inPlot);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inPlot);
    QVERIFY(window->isDragging());
    QVERIFY(window->isPanning());
    // The zoomed view, and what the mouse does in it, stay.
    feed(window, 1, Zelnor3Data::Zelnor3, 10);
    QVERIFY(window->isZoomed());
    QVERIFY(window->isDragging());
    QVERIFY(window->isPanning());
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inPlot);
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, inPlot);

    // A drag in the normal view, whose time axis takes in the record, ends.
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isZoomed());
    RenderProbe::paint(*window);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, window->layout().upperArea.center());
    QVERIFY(window->isDragging());
    feed(window, 1, Zelnor3Data::Zelnor3, 15);
    QVERIFY(!window->isZoomed());
    QVERIFY(!window->isDragging());
}

void TstMdiGraphChild::recordReachesMainWindowFromActiveChild_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("reaches");
    QTest::newRow("active child") << "active" << true;
    QTest::newRow("other child") << "other" << false;
    // The window itself, not its number, is the active one.
    QTest::newRow("outside the sub-windows") << "outside" << false;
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
    QSignalSpy rowsChanged(mainWindow->runs(), &RunRegistry::dataChanged);
    // A Balvex record takes the run's own clock: the stored time is shown.
    Zelnor3Data record = chargerRecord(Zelnor3Data::Balvex, 999);
    target->run()->addData(record);

    QCOMPARE(mainWindow->shownWindowNumber(), reaches ? target->run()->number() : -1);
    QCOMPARE(mainWindow->shownData().time, reaches ? 0 : Zelnor3Data().time);
    QCOMPARE(mainWindow->shownData().voltage, reaches ? record.voltage : Zelnor3Data().voltage);
    // The comparisons hear of every run's records, active or not.
    QCOMPARE(capacityChanges(rowsChanged, *mainWindow->runs(), target->run()), 1);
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
        window->run()->addData(record);
    }
    QCOMPARE(mainWindow->powerDisplay()->values[1], 500);

    Zelnor3Data record = balancerRecord(10, lastResistance, lastResistance);
    window->run()->addData(record);
    QCOMPARE(mainWindow->shownData().cells[1].resistance, lastResistance);
    QCOMPARE(mainWindow->powerDisplay()->values[1], secondBar);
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
    TestSupport::mdiArea(*mainWindow)->tileSubWindows();
    MdiGraphChild *target = active ? second : first;
    feed(target, 3);
    Zelnor3Data shownBefore = chargerRecord(Zelnor3Data::Zelnor3, 1234);
    mainWindow->updateData(shownBefore, 7, false);

    PaintCounter counter;
    target->installEventFilter(&counter);
    QCoreApplication::processEvents();
    counter.paints = 0;
    QSignalSpy updated(target->run(), &Run::resistancesUpdated);

    target->run()->lastData().cells[0].resistance = 7.5;
    target->run()->updateRic();

    QTRY_VERIFY(counter.paints > 0);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(mainWindow->shownWindowNumber(), active ? target->run()->number() : 7);
    QCOMPARE(mainWindow->shownData().time, active ? 10 : 1234);
    QCOMPARE(mainWindow->shownData().cells[0].resistance, active ? 7.5 : 0.0);
}

void TstMdiGraphChild::capacityReachesComparisonQueued()
{
    mainWindow->createGraphWindow();
    MdiGraphChild *window = mainWindow->createGraphWindow();
    QCOMPARE(window->run()->number(), 2);
    QSignalSpy rowsChanged(mainWindow->runs(), &RunRegistry::dataChanged);

    Zelnor3Data record = chargerRecord(Zelnor3Data::Zelnor3, 0);
    record.mode = Zelnor3Data::Discharge;
    record.energy = 700;
    window->run()->addData(record);

    QCOMPARE(capacityChanges(rowsChanged, *mainWindow->runs(), window->run()), 1);
    const QModelIndex row = mainWindow->runs()->index(1);
    QCOMPARE(row.data(RunRegistry::NumberRole).toInt(), 2);
    const CapacityEntry told = row.data(RunRegistry::CapacityRole).value<CapacityEntry>();
    QCOMPARE(told.cap, 700);
    QCOMPARE(told.mode, 'D');
    QCOMPARE(told.inf, 700);
    const CapacityEntry entry = window->run()->capacityEntry();
    QCOMPARE(entry.cap, 700);
    QCOMPARE(entry.mode, 'D');
    QCOMPARE(entry.inf, 700);

    // Queued: the comparison learns of it once the event loop runs.
    QCOMPARE(mainWindow->capacityDisplay()->capacity(1), 0);
    QCoreApplication::sendPostedEvents(mainWindow->capacityDisplay(), QEvent::MetaCall);
    QCOMPARE(mainWindow->capacityDisplay()->capacity(1), 700);
    QCOMPARE(mainWindow->capacityDisplay()->mode(1), 'D');
    QCOMPARE(mainWindow->capacityDisplay()->capacity(0), 0);
}

void TstMdiGraphChild::closedWindowNoLongerNotifies()
{
    mainWindow->createGraphWindow();
    QPointer<MdiGraphChild> window = mainWindow->createGraphWindow();
    const QPointer<Run> run = window->run();
    feed(window, 1);
    window->run()->discardUnsavedRecords();
    QVERIFY(qobject_cast<QMdiSubWindow *>(window->parentWidget())->close());

    TestSupport::processDeferredDeletes();
    QVERIFY(!window);
    // The run went with its window, and with it its entry.
    QVERIFY(!run);
    QCOMPARE(mainWindow->runs()->rowCount(), 1);
    QCoreApplication::sendPostedEvents(mainWindow->capacityDisplay(), QEvent::MetaCall);
    QCOMPARE(mainWindow->capacityDisplay()->count(), 1);
    QCOMPARE(mainWindow->capacityDisplay()->capacity(0), 0);
}

void TstMdiGraphChild::portNameWhileUntitled()
{
    MdiGraphChild *window = newWindow();
    QVERIFY(!window->run()->isModified());
    window->run()->setPortName(QStringLiteral("COM3"));
    QCOMPARE(window->run()->portName(), QStringLiteral("COM3"));
    QCOMPARE(window->windowTitle(), QStringLiteral("No file name COM3*"));
}

void TstMdiGraphChild::portNameOfFileWindow()
{
    const QString path = QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_charge.zcv");
    MdiGraphChild *window = newWindow();
    QVERIFY(window->run()->loadFromFile(path));
    window->run()->setPortName(QStringLiteral("COM3"));
    QCOMPARE(window->run()->portName(), QStringLiteral("COM3"));
    QCOMPARE(window->windowTitle(), path);
}

void TstMdiGraphChild::titlesOfSavedLiveWindow()
{
    const QString path = folder->filePath(QStringLiteral("run.zcv"));
    const QString otherPath = folder->filePath(QStringLiteral("copy.zcv"));
    MdiGraphChild *window = newWindow();
    window->run()->setPortName(QStringLiteral("COM3"));
    feed(window, 3);
    QCOMPARE(window->windowTitle(), QStringLiteral("No file name COM3*"));

    const Outcome saved = window->run()->saveToFile(path);
    QCOMPARE(OutcomeText::fileSaved(saved).text, QStringLiteral("Data saved on disk."));
    QCOMPARE(OutcomeText::fileSaved(saved).timeout, 1000);
    QCOMPARE(window->run()->fileName(), path);
    QCOMPARE(window->windowTitle(), path + " COM3");
    QVERIFY(!window->run()->isModified());
    QVERIFY(!window->run()->isUntitled());

    feed(window, 1, Zelnor3Data::Zelnor3, 15);
    QCOMPARE(window->windowTitle(), path + " COM3*");
    QVERIFY(window->run()->isModified());

    // Only the first save names the window.
    window->run()->saveToFile(otherPath);
    QVERIFY(QFile::exists(otherPath));
    QCOMPARE(window->run()->fileName(), path);
    QCOMPARE(window->windowTitle(), path + " COM3");
}

void TstMdiGraphChild::saveOfUnchangedWindowKeepsTitle()
{
    const QString path = QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_charge.zcv");
    const QString copy = folder->filePath(QStringLiteral("copy.zcv"));
    MdiGraphChild *window = newWindow();
    QVERIFY(window->run()->loadFromFile(path));
    QCOMPARE(OutcomeText::fileSaved(window->run()->saveToFile(copy)).text,
             QStringLiteral("Data saved on disk."));
    QCOMPARE(window->windowTitle(), path);
    QCOMPARE(window->run()->fileName(), path);

    MdiGraphChild *reopened = newWindow();
    QVERIFY(reopened->run()->loadFromFile(copy));
    QCOMPARE(reopened->run()->store().sampleCount(), window->run()->store().sampleCount());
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
    window->run()->setReader(&reader);
    window->run()->setPortName(QStringLiteral("COM3"));
    feed(window, recordsBeforeSave);
    if (save)
        window->run()->saveToFile(path);
    feed(window, recordsAfterSave, Zelnor3Data::Zelnor3, 100);
    QCOMPARE(window->run()->reader(), &reader);

    window->run()->detachReader();
    QVERIFY(!window->run()->reader());
    QVERIFY(window->run()->portName().isEmpty());
    QCOMPARE(window->windowTitle(), title.replace(QLatin1String("%1"), path));
}

void TstMdiGraphChild::saveAfterDetachNamesTheFileAlone()
{
    const QString path = folder->filePath(QStringLiteral("run.zcv"));
    MdiGraphChild *window = newWindow();
    window->run()->setPortName(QStringLiteral("COM3"));
    feed(window, 2);
    window->run()->detachReader();
    QCOMPARE(window->windowTitle(), QStringLiteral("No file name*"));

    window->run()->saveToFile(path);
    QCOMPARE(window->windowTitle(), path);
}

void TstMdiGraphChild::saveLoadRoundTrip()
{
    const QString path = folder->filePath(QStringLiteral("run.zcv"));
    MdiGraphChild *live = newWindow();
    feed(live, 40);
    QVERIFY(live->run()->saveToFile(path));

    // Three runs more: the file opens as the fifth.
    for (int i = 0; i < 3; ++i)
        mainWindow->createGraphWindow();
    QSignalSpy rowsChanged(mainWindow->runs(), &RunRegistry::dataChanged);
    QVERIFY(mainWindow->openFiles({path}).isEmpty());
    MdiGraphChild *loaded = mainWindow->graphWindows().last();
    QCOMPARE(loaded->run()->number(), 5);

    QCOMPARE(statusMessage(*mainWindow), QStringLiteral("Data loaded from disk."));
    QCOMPARE(TestSupport::statusTimeout(*mainWindow), 1000);
    QCOMPARE(loaded->windowTitle(), path);
    QCOMPARE(loaded->run()->fileName(), path);
    QVERIFY(!loaded->run()->isUntitled());
    QVERIFY(!loaded->run()->isModified());
    QVERIFY(!loaded->run()->hasLiveData());
    QCOMPARE(capacityChanges(rowsChanged, *mainWindow->runs(), loaded->run()), 0);

    // A run that reads a file shows all of it, and takes no live record.
    MdiGraphChild *reloaded = newWindow();
    reloaded->setZoom(1, QwtInterval(0, 100), QwtInterval(0, 2), QwtInterval(20, 30));
    QSignalSpy added(reloaded->run(), &Run::recordAdded);
    QVERIFY(reloaded->run()->loadFromFile(path));
    QVERIFY(!reloaded->isZoomed());
    QCOMPARE(added.count(), 0);

    const int n = live->run()->store().sampleCount();
    QCOMPARE(loaded->run()->store().sampleCount(), n);
    for (int i = 0; i < n; ++i) {
        const Zelnor3Data &a = live->run()->store().records()[i];
        const Zelnor3Data &b = loaded->run()->store().records()[i];
        QCOMPARE(b.time, a.time);
        QCOMPARE(b.voltage, a.voltage);
        QCOMPARE(b.current, a.current);
        QCOMPARE(b.energy, a.energy);
        QCOMPARE(b.internalResistance, a.internalResistance);
        QCOMPARE(b.voltageDelta, a.voltageDelta);
    }
    // The series drawn while recording are those of the reopened file.
    QCOMPARE(seriesOf(loaded->run()->store().resistanceSeries(), n),
             seriesOf(live->run()->store().resistanceSeries(), n));
    QCOMPARE(seriesOf(loaded->run()->store().deltaVSeries(), n),
             seriesOf(live->run()->store().deltaVSeries(), n));
    QCOMPARE(seriesOf(loaded->run()->store().temperatureSeries(), n),
             seriesOf(live->run()->store().temperatureSeries(), n));

    // The main window shows the file's last record, active window or not.
    QCOMPARE(mainWindow->shownWindowNumber(), 5);
    QCOMPARE(mainWindow->shownData().time, 5 * (n - 1));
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
    QVERIFY(mainWindow->openFiles({path}).isEmpty());
    MdiGraphChild *window = mainWindow->graphWindows().last();
    QCOMPARE(window->run()->store().sampleCount(), records);
    QCOMPARE(window->run()->lastData().time, lastTime);
    QCOMPARE(window->run()->store().hasBalancerSeries(), balancer);
    QCOMPARE(window->windowTitle(), path);
    QCOMPARE(mainWindow->shownData().time, lastTime);

    const SampleSeries *time = nullptr;
    const SampleSeries *voltage = nullptr;
    int cellCount = 0;
    QCOMPARE(window->run()->store().voltageData(&time, &voltage, &cellCount), records);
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
    const Outcome read = window->run()->loadFromFile(path);
    QVERIFY(!read);
    QCOMPARE(OutcomeText::fileRead(read).text, QString(message).replace(QLatin1String("%1"), path));
    QCOMPARE(OutcomeText::fileRead(read).timeout, timeout);
    QCOMPARE(window->windowTitle(), QStringLiteral("No file name"));
    QVERIFY(window->run()->isUntitled());
    QCOMPARE(window->run()->store().sampleCount(), 0);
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
    QVERIFY(window->run()->loadFromFile(path));
    const GraphStore &store = window->run()->store();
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
    const Outcome read = window->run()->loadFromFile(path);
    QVERIFY(!read);
    QCOMPARE(OutcomeText::fileRead(read).text, QStringLiteral("Format error in %1").arg(path));
    QCOMPARE(window->run()->store().sampleCount(), 0);
    QVERIFY(!window->run()->store().hasBalancerSeries());
    for (const SampleSeries *series : SampleRecords::allSeries(window->run()->store()))
        QVERIFY(series->isEmpty());
}

// A failed first save neither names the window nor drops its "*"; the next
// save that succeeds names it.
void TstMdiGraphChild::failedSave()
{
    const QString path = folder->filePath(QStringLiteral("missing/run.zcv"));
    MdiGraphChild *window = newWindow();
    window->run()->setPortName(QStringLiteral("COM3"));
    feed(window, 3);
    const Outcome saved = window->run()->saveToFile(path);
    QCOMPARE(OutcomeText::fileSaved(saved).text,
             QStringLiteral("Can not save file %1: No such file or directory").arg(path));
    QCOMPARE(OutcomeText::fileSaved(saved).timeout, 0);
    QVERIFY(!QFile::exists(path));
    QVERIFY(window->run()->isModified());
    QVERIFY(window->run()->isUntitled());
    QVERIFY(window->run()->fileName().isEmpty());
    QCOMPARE(window->windowTitle(), QStringLiteral("No file name COM3*"));

    feed(window, 1, Zelnor3Data::Zelnor3, 15);
    QCOMPARE(window->windowTitle(), QStringLiteral("No file name COM3*"));

    const QString goodPath = folder->filePath(QStringLiteral("run.zcv"));
    window->run()->saveToFile(goodPath);
    QCOMPARE(window->run()->fileName(), goodPath);
    QCOMPARE(window->windowTitle(), goodPath + " COM3");
    QVERIFY(!window->run()->isModified());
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
        QVERIFY(
            target->run()->loadFromFile(QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_charge.zcv")));
    target->run()->setReader(&reader);
    if (window == QLatin1String("live") || window == QLatin1String("detached"))
        feed(target, 2);
    if (window == QLatin1String("detached"))
        target->run()->detachReader();

    QCOMPARE(target->run()->stopProcess(), stops);
    // A marker behind whatever the window sent shows that nothing else went out.
    reader.write(QStringLiteral("~"));
    const QByteArray expected = QByteArray(stops ? "#STOP\r\n" : "") + '~';
    QCOMPARE(device.receive(expected.size()), expected);
    target->run()->detachReader();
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
    QCOMPARE(window->run()->reader(), &reader);
    QCOMPARE(window->run()->portName(), device.slavePath());
    QCOMPARE(window->windowTitle(), "No file name " + device.slavePath() + "*");
    QCOMPARE(window->run()->store().sampleCount(), 1);

    if (closed) {
        window->run()->discardUnsavedRecords();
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
    QCOMPARE(next->run()->store().sampleCount(), 1);
    QCOMPARE(next->run()->lastData().time, 0);
}

void TstMdiGraphChild::clearSelected()
{
    MdiGraphChild *window = newWindow();
    // Three cells picked in the legend of a balancer run.
    mainWindow->viewState()->setBalancerView(true);
    QVector<Zelnor3Data> records(2, SampleRecords::balancerRecord(QVector<int>(16, 3700)));
    SampleRecords::feed(*window->run(), records);
    RenderProbe::paint(*window);
    const int top = GraphLayout::cellLegendTop(window->height() - 1, 16);
    for (const int cell : { 0, 7, 15 }) {
        const QPoint line(GraphLayout::legendLineLeft(window->width() - 1), top + 18 * (cell + 1));
        QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, line);
    }
    for (const int cell : { 0, 7, 15 })
        QVERIFY(window->isCellSelected(cell));
    window->clearSelected();
    for (int cell = 0; cell < MdiGraphChild::CellCount; ++cell)
        QVERIFY(!window->isCellSelected(cell));
}

QTEST_MAIN(TstMdiGraphChild)
#include "tst_mdigraphchild.moc"
