// Graph windows of long runs: what the curves keep from one paint to the next
// follows every change, and records that arrive between two frames paint once.
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "renderprobe.h"
#include "run.h"
#include "samplerecords.h"
#include "testsupport.h"
#include "viewstate.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Enough samples for more than four a pixel column.
constexpr int RunLength = 3000;

void feed(MdiGraphChild &window, int from, int to)
{
    for (int i = from; i < to; ++i) {
        Zelnor3Data record = SampleRecords::noisyBalancerCharge(i);
        window.run()->addData(record);
    }
}

// A change to a painted window, and the same end state built afresh.
struct Change
{
    std::function<void(MdiGraphChild &)> apply;
    std::function<void(MdiGraphChild &)> build;
    QSize size{ 550, 350 };
};

} // namespace

Q_DECLARE_METATYPE(Change)

class TstLongRuns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keptCurvesFollowChanges_data();
    void keptCurvesFollowChanges();
    void recordsBetweenFramesPaintOnce();

private:
    std::unique_ptr<MainWindow> mainWindow;
    QTemporaryDir folder;
};

void TstLongRuns::initTestCase()
{
    TestSupport::prepareApplication();
    QVERIFY(folder.isValid());
}

void TstLongRuns::init()
{
    TestSupport::clearSettings();
    mainWindow = std::make_unique<MainWindow>();
    mainWindow->viewState()->setBlackBackground(true);
    mainWindow->viewState()->setDeltaMode(1);
    TestSupport::action(*mainWindow, "tempAct")->setChecked(true);
    TestSupport::action(*mainWindow, "rwAct")->setChecked(true);
}

void TstLongRuns::cleanup()
{
    mainWindow.reset();
}

void TstLongRuns::keptCurvesFollowChanges_data()
{
    QTest::addColumn<bool>("balancer");
    QTest::addColumn<Change>("change");

    // A sample at the newest time keeps the time axis: only the last column changes.
    const auto sameTimeInRange = [](MdiGraphChild &window) {
        Zelnor3Data record = SampleRecords::noisyBalancerCharge(RunLength - 1);
        record.cells[3].voltage -= 10;
        record.current -= 100;
        window.run()->addData(record);
    };
    const auto sameTimeSpike = [](MdiGraphChild &window) {
        Zelnor3Data record = SampleRecords::noisyBalancerCharge(RunLength - 1);
        record.voltage += 3000;
        record.cells[3].voltage += 900;
        record.cellVoltageMax = record.cells[3].voltage;
        record.current += 3000;
        window.run()->addData(record);
    };
    const auto zoom = [](MdiGraphChild &window) {
        window.setZoom(2, QwtInterval(2500.5, 9000.5), QwtInterval(59, 62), QwtInterval(-50, 50));
    };
    const auto zoomCells = [](MdiGraphChild &window) {
        window.setZoom(3, QwtInterval(1000.5, 13000.5), QwtInterval(3.7, 3.9), QwtInterval(0, 0.3));
    };
    const QString file = folder.filePath(QStringLiteral("longer.zcv"));
    const auto load = [file](MdiGraphChild &window) { QVERIFY(window.run()->loadFromFile(file)); };

    for (const bool balancer : { false, true }) {
        const QString view = balancer ? QStringLiteral("balancer view, ") : QStringLiteral("normal view, ");
        QTest::newRow(qPrintable(view + "new sample"))
            << balancer
            << Change{ [](MdiGraphChild &w) { feed(w, RunLength, RunLength + 1); },
                       [](MdiGraphChild &w) { feed(w, 0, RunLength + 1); } };
        QTest::newRow(qPrintable(view + "new sample at the newest time"))
            << balancer
            << Change{ sameTimeInRange, [sameTimeInRange](MdiGraphChild &w) {
                          feed(w, 0, RunLength);
                          sameTimeInRange(w);
                      } };
        QTest::newRow(qPrintable(view + "spike at the newest time"))
            << balancer
            << Change{ sameTimeSpike, [sameTimeSpike](MdiGraphChild &w) {
                          feed(w, 0, RunLength);
                          sameTimeSpike(w);
                      } };
        QTest::newRow(qPrintable(view + "zoom"))
            << balancer
            << Change{ balancer ? zoomCells : zoom,
                       [balancer, zoom, zoomCells](MdiGraphChild &w) {
                           feed(w, 0, RunLength);
                           RenderProbe::paint(w);
                           (balancer ? zoomCells : zoom)(w);
                       } };
        QTest::newRow(qPrintable(view + "resize"))
            << balancer
            << Change{ [](MdiGraphChild &) {}, [](MdiGraphChild &w) { feed(w, 0, RunLength); },
                       QSize(900, 620) };
        QTest::newRow(qPrintable(view + "file load"))
            << balancer << Change{ load, load };
    }
}

// A window painted before a change shows after it what a window painted only
// after it shows.
void TstLongRuns::keptCurvesFollowChanges()
{
    QFETCH(bool, balancer);
    QFETCH(Change, change);
    TestSupport::action(*mainWindow, "balancerAct")->setChecked(balancer);
    {
        Run writerRun;
        MdiGraphChild writer(&writerRun, mainWindow->viewState());
        feed(writer, 1000, 1000 + 2 * RunLength);
        writer.run()->saveToFile(folder.filePath(QStringLiteral("longer.zcv")));
    }

    Run keptRun;

    MdiGraphChild kept(&keptRun, mainWindow->viewState());
    feed(kept, 0, RunLength);
    RenderProbe::paint(kept);
    change.apply(kept);
    const QImage afterChange = RenderProbe::paint(kept, change.size);

    Run freshRun;

    MdiGraphChild fresh(&freshRun, mainWindow->viewState());
    // The build paints at most the normal view before a zoom: the plot that
    // the fresh window paints now has drawn nothing yet.
    change.build(fresh);
    QCOMPARE(afterChange, RenderProbe::paint(fresh, change.size));
}

// Records that arrive between two frames paint once, and show what a window
// fed all of them at once shows.
void TstLongRuns::recordsBetweenFramesPaintOnce()
{
    class PaintCounter : public QObject
    {
    public:
        int paints = 0;

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;

    Run liveRun;

    MdiGraphChild live(&liveRun, mainWindow->viewState());
    live.resize(550, 350);
    live.show();
    QVERIFY(QTest::qWaitForWindowExposed(&live));
    feed(live, 0, RunLength);
    QCoreApplication::processEvents();
    live.installEventFilter(&counter);
    feed(live, RunLength, RunLength + 10);
    QCOMPARE(counter.paints, 0);
    QTRY_COMPARE(counter.paints, 1);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 1);

    Run fedRun;

    MdiGraphChild fed(&fedRun, mainWindow->viewState());
    feed(fed, 0, RunLength + 10);
    QCOMPARE(live.grab().toImage(), RenderProbe::paint(fed).convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TstLongRuns)
#include "tst_longruns.moc"
