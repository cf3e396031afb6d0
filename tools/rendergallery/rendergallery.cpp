// Paints the graph window over every example data file and every rendering
// fixture, in every view and on both backgrounds, and the tool windows over the
// example files, into one PNG file a scene; or compares two folders of such
// files pixel by pixel.
#include "capacitydisplay.h"
#include "datadisplay.h"
#include "graphaxes.h"
#include "graphstore.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "powerdisplay.h"
#include "renderprobe.h"
#include "run.h"
#include "runregistry.h"
#include "samplerecords.h"
#include "testsupport.h"
#include "viewstate.h"
#include "voltagecomparison.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

QTextStream out(stdout);

// The main window's view switches for one scene.
struct ViewSwitches
{
    int deltaMode = 1;
    bool temperature = true;
    bool resistance = true;
    bool balancer = false;
    bool average = false;
    int selectCellsMode = 0;
};

void applySwitches(MainWindow &mainWindow, const ViewSwitches &switches, bool black)
{
    mainWindow.viewState()->setBlackBackground(black);
    mainWindow.viewState()->setDeltaMode(switches.deltaMode);
    mainWindow.viewState()->setSelectCellsMode(switches.selectCellsMode);
    TestSupport::action(mainWindow, "tempAct")->setChecked(switches.temperature);
    TestSupport::action(mainWindow, "rwAct")->setChecked(switches.resistance);
    TestSupport::action(mainWindow, "balancerAct")->setChecked(switches.balancer);
    TestSupport::action(mainWindow, "avgAct")->setChecked(switches.average);
}

// A zoom as the mouse would leave it, value intervals from bottom to top.
struct Zoom
{
    int target = 1;
    QwtInterval time;
    QwtInterval primary;
    QwtInterval secondary;
    QwtInterval resistance;
};

void zoomWindow(MdiGraphChild &window, const Zoom &zoom)
{
    window.setZoom(zoom.target, zoom.time, zoom.primary, zoom.secondary, zoom.resistance);
}

// A mouse event as the window system delivers it.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &position, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The state that the mouse sets, set as the user sets it on the window as
// last painted.

void click(MdiGraphChild &window, const QPoint &position)
{
    sendMouse(&window, QEvent::MouseButtonPress, position, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&window, QEvent::MouseButtonRelease, position, Qt::LeftButton, Qt::NoButton);
}

void setCrossHair(MdiGraphChild &window, const QPoint &position)
{
    click(window, position);
}

// A click on the cell's line in the cell legend, where the legend shows.
void selectCell(MdiGraphChild &window, int cell)
{
    const int viewHeight = window.contentsRect().height() - 1;
    const int viewWidth = window.contentsRect().width() - 1;
    const int legendTop =
            GraphLayout::cellLegendTop(viewHeight, window.run()->store().cellSeriesCount());
    click(window, QPoint(GraphLayout::legendLineLeft(viewWidth), legendTop + 18 * (cell + 1)));
}

// Presses the button on the box's top left corner and moves to its bottom right.
void showSelectionBox(MdiGraphChild &window, const QRect &box)
{
    sendMouse(&window, QEvent::MouseButtonPress, box.topLeft(), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&window, QEvent::MouseMove, box.bottomRight(), Qt::NoButton, Qt::LeftButton);
}

// Values[from..to] with a tenth of their span added either side.
QwtInterval widenedExtent(const SampleSeries &values, int from, int to)
{
    if (values.isEmpty())
        return QwtInterval(3.0, 4.2);
    const AxisRange extent = values.extent(from, to + 1);
    const double margin = extent.hi > extent.lo ? (extent.hi - extent.lo) / 10 : 1.0;
    return QwtInterval(extent.lo - margin, extent.hi + margin);
}

// The middle half of the run, zoomed onto the target's series.
Zoom zoomOnMiddle(const MdiGraphChild &window, int target, int deltaMode)
{
    const GraphStore &store = window.run()->store();
    const int last = store.sampleCount() - 1;
    const int from = last / 4;
    const int to = std::max(from + 1, 3 * last / 4);
    Zoom zoom;
    zoom.target = target;
    zoom.time = QwtInterval(store.timeSeries()[from], store.timeSeries()[to]);
    switch (target) {
    case 1:
        zoom.primary = widenedExtent(store.currentSeries(), from, to);
        zoom.secondary = widenedExtent(store.temperatureSeries(), from, to);
        zoom.resistance = widenedExtent(store.resistanceSeries(), from, to);
        break;
    case 2:
        zoom.primary = widenedExtent(store.voltageSeries(), from, to);
        zoom.secondary = widenedExtent(
                deltaMode == 2 ? store.energySeries() : store.deltaVSeries(), from, to);
        break;
    default:
        zoom.primary = QwtInterval(widenedExtent(store.cellMinSeries(), from, to).minValue(),
                                   widenedExtent(store.cellMaxSeries(), from, to).maxValue());
        zoom.secondary =
                QwtInterval(0, widenedExtent(store.cellSpreadSeries(), from, to).maxValue());
        break;
    }
    return zoom;
}

using Filler = std::function<void(Run &)>;

struct DataSet
{
    QString name;
    Filler fill;
};

QVector<Zelnor3Data> flagged(QVector<Zelnor3Data> records, int index)
{
    records[index].flag4 = 'E';
    return records;
}

// A flat charge at 2 A and 25.0 degrees, as the axis tests use it.
QVector<Zelnor3Data> flatCharge(int sampleCount)
{
    QVector<Zelnor3Data> records;
    for (int i = 0; i < sampleCount; ++i)
        records << SampleRecords::record(Zelnor3Data::Charge, 5 * i, 15000, 2000, 250);
    return records;
}

Filler records(const QVector<Zelnor3Data> &run)
{
    return [run](Run &target) { SampleRecords::feed(target, run); };
}

Filler file(const QString &name)
{
    return [name](Run &target) {
        target.loadFromFile(QStringLiteral(ZELNOR_EXAMPLE_DATA "/") + name);
    };
}

QVector<DataSet> dataSets()
{
    QVector<Zelnor3Data> noSensor = flatCharge(30);
    noSensor[0].temperature = 0;
    return {
        { QStringLiteral("empty"), [](Run &) {} },
        { QStringLiteral("charge1"), records(SampleRecords::charge(1)) },
        { QStringLiteral("charge5"), records(SampleRecords::charge(5)) },
        { QStringLiteral("charge17"), records(SampleRecords::charge(17)) },
        { QStringLiteral("charge200"), records(flagged(SampleRecords::charge(200), 120)) },
        { QStringLiteral("charge720"), records(flagged(SampleRecords::charge(720), 410)) },
        { QStringLiteral("discharge300"), records(flagged(SampleRecords::discharge(300), 250)) },
        { QStringLiteral("flat"), records(flatCharge(30)) },
        { QStringLiteral("nosensor"), records(noSensor) },
        { QStringLiteral("balancing4"), records(SampleRecords::balancing(200, 4)) },
        { QStringLiteral("balancing6"), records(SampleRecords::balancing(200, 6)) },
        { QStringLiteral("balancing16"), records(SampleRecords::balancing(200, 16)) },
        { QStringLiteral("zelnor3file"), file(QStringLiteral("zelnor3_charge.zcv")) },
        { QStringLiteral("zelnor2file"), file(QStringLiteral("zelnor2_charge.zcv")) },
        { QStringLiteral("balvexfile"), file(QStringLiteral("balvex_balance.zbv")) },
    };
}

// What a scene does to the filled window before it is painted.
using Preparation = std::function<void(MdiGraphChild &)>;

struct View
{
    QString name;
    ViewSwitches switches;
    Preparation prepare;
    int zoomTarget = 0; // 0: the normal view
    QSize size{550, 350};
    int number = 1; // of the run among the program's runs, shown in the corner
};

QVector<View> views()
{
    ViewSwitches plain;
    plain.deltaMode = 0;
    plain.temperature = false;
    plain.resistance = false;
    ViewSwitches energy;
    energy.deltaMode = 2;
    ViewSwitches cells;
    cells.balancer = true;
    ViewSwitches selectedOnly = cells;
    selectedOnly.selectCellsMode = 1;
    ViewSwitches unselectedOnly = cells;
    unselectedOnly.selectCellsMode = 2;
    ViewSwitches cellsWithoutSpread = cells;
    cellsWithoutSpread.deltaMode = 0;
    ViewSwitches statistics = cells;
    statistics.average = true;
    ViewSwitches noTemperature;
    noTemperature.temperature = false;

    const Preparation nothing = [](MdiGraphChild &) {};
    const Preparation secondCellSelected = [](MdiGraphChild &window) { selectCell(window, 1); };
    return {
        { QStringLiteral("normal"), ViewSwitches(), nothing },
        { QStringLiteral("plain"), plain, nothing },
        { QStringLiteral("energy"), energy, nothing },
        { QStringLiteral("cells"), cells, secondCellSelected },
        { QStringLiteral("selectedonly"), selectedOnly, secondCellSelected },
        { QStringLiteral("unselectedonly"), unselectedOnly, secondCellSelected },
        { QStringLiteral("cellsnospread"), cellsWithoutSpread, nothing },
        { QStringLiteral("statistics"), statistics, nothing },
        { QStringLiteral("crosshairupper"), ViewSwitches(),
          [](MdiGraphChild &window) { setCrossHair(window, QPoint(250, 100)); } },
        { QStringLiteral("crosshairlower"), cells,
          [](MdiGraphChild &window) { setCrossHair(window, QPoint(300, 250)); } },
        { QStringLiteral("selectionbox"), ViewSwitches(),
          [](MdiGraphChild &window) { showSelectionBox(window, QRect(100, 40, 120, 80)); } },
        { QStringLiteral("window12"), ViewSwitches(), nothing, 0, QSize(550, 350), 12 },
        { QStringLiteral("small"), ViewSwitches(), nothing, 0, QSize(400, 300) },
        { QStringLiteral("narrow"), cells, nothing, 0, QSize(450, 350) },
        { QStringLiteral("large"), ViewSwitches(), nothing, 0, QSize(900, 620) },
        { QStringLiteral("largecells"), cells, secondCellSelected, 0, QSize(900, 620) },
        { QStringLiteral("zoomlower"), ViewSwitches(), nothing, 1 },
        { QStringLiteral("zoomlowernotemp"), noTemperature, nothing, 1 },
        { QStringLiteral("zoomlowerplain"), plain, nothing, 1 },
        { QStringLiteral("zoomupperslope"), ViewSwitches(), nothing, 2 },
        { QStringLiteral("zoomupperenergy"), energy, nothing, 2 },
        { QStringLiteral("zoomcells"), cells, secondCellSelected, 3 },
        { QStringLiteral("zoomselectedonly"), selectedOnly, secondCellSelected, 3 },
        { QStringLiteral("zoomstatistics"), statistics, nothing, 4 },
        { QStringLiteral("zoomcrosshair"), ViewSwitches(),
          [](MdiGraphChild &window) { setCrossHair(window, QPoint(200, 150)); }, 1 },
        { QStringLiteral("zoomselectionbox"), cells,
          [](MdiGraphChild &window) { showSelectionBox(window, QRect(80, 50, 100, 90)); }, 3 },
    };
}

bool save(const QImage &image, const QDir &folder, const QString &name)
{
    if (image.save(folder.filePath(name + QStringLiteral(".png"))))
        return true;
    out << "cannot write " << name << ".png\n";
    return false;
}

// The tool windows over the example files, as the user brings them up with
// their switches, on both backgrounds, and their printed pages.
QVector<QString> exampleFiles()
{
    QVector<QString> paths;
    for (const char *name : { "zelnor3_charge.zcv", "zelnor2_charge.zcv", "balvex_balance.zbv",
                              "zelnor3_balance6.zcv" })
        paths << QStringLiteral(ZELNOR_EXAMPLE_DATA "/") + QLatin1String(name);
    return paths;
}

QImage printedPage(const std::function<void(QPainter *, const QRect &)> &render)
{
    QImage page(800, 1100, QImage::Format_RGB32);
    page.fill(QColor(128, 128, 128));
    QPainter painter(&page);
    render(&painter, page.rect());
    return page;
}

// Drags with the button from one point to the other, in four steps.
void drag(QWidget *widget, Qt::MouseButton button, const QPoint &from, const QPoint &to)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, button, button);
    for (int step = 1; step <= 4; ++step)
        sendMouse(widget, QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, button);
    sendMouse(widget, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

void turnWheel(QWidget *widget, const QPoint &position, int angle)
{
    QWheelEvent event(position, widget->mapToGlobal(position), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Shows the record of the window in the data tool bar and the displays, as a
// pass of the mouse over its graph does.
void showNewestRecord(MainWindow &mainWindow, MdiGraphChild *window)
{
    mainWindow.updateData(window->run()->lastData(), window->run()->number(), false);
}

int renderToolWindows(const QDir &folder, bool *failed)
{
    int written = 0;
    for (const bool black : { true, false }) {
        const QString background = black ? QStringLiteral("black") : QStringLiteral("white");
        const auto saveScene = [&](const QImage &image, const QString &name) {
            *failed |= !save(image, folder, QStringLiteral("tool_") + name + '_' + background);
            ++written;
        };
        TestSupport::clearSettings();
        MainWindow mainWindow;
        mainWindow.resize(1100, 800);
        mainWindow.show();
        mainWindow.openFiles(exampleFiles().toList());
        if (black)
            mainWindow.setBlackBack();
        else
            mainWindow.setWhiteBack();
        const QList<MdiGraphChild *> windows = mainWindow.graphWindows();

        TestSupport::action(mainWindow, "barGraphAct")->trigger();
        mainWindow.capacityDisplay()->resize(470, 280);
        saveScene(mainWindow.capacityDisplay()->grab().toImage(), QStringLiteral("capacity"));
        saveScene(printedPage([&](QPainter *painter, const QRect &rect) {
                      mainWindow.capacityDisplay()->printer().renderPage(painter, rect);
                  }),
                  QStringLiteral("capacity_print"));

        TestSupport::action(mainWindow, "graphAct")->trigger();
        VoltageComparison *comparison = mainWindow.voltageComparison();
        comparison->resize(700, 450);
        comparison->getData();
        saveScene(comparison->grab().toImage(), QStringLiteral("comparison"));
        comparison->markedPoint = QPoint(300, 200);
        comparison->selected[1] = true;
        comparison->sButton();
        saveScene(comparison->grab().toImage(), QStringLiteral("comparison_selected"));
        comparison->sButton();
        saveScene(comparison->grab().toImage(), QStringLiteral("comparison_unselected"));
        comparison->sButton();
        comparison->oneCellButton->click();
        saveScene(comparison->grab().toImage(), QStringLiteral("comparison_onecell"));
        comparison->oneCellButton->click();
        comparison->markedPoint = QPoint();
        drag(comparison, Qt::LeftButton, QPoint(60, 250), QPoint(520, 400));
        saveScene(comparison->grab().toImage(), QStringLiteral("comparison_zoomed"));
        drag(comparison, Qt::RightButton, QPoint(300, 200), QPoint(260, 240));
        saveScene(comparison->grab().toImage(), QStringLiteral("comparison_panned"));
        turnWheel(comparison, QPoint(300, 200), -240);
        saveScene(comparison->grab().toImage(), QStringLiteral("comparison_wheel"));
        comparison->getData();
        saveScene(printedPage([&](QPainter *painter, const QRect &rect) {
                      comparison->printer().renderPage(painter, rect);
                  }),
                  QStringLiteral("comparison_print"));
        saveScene(comparison->grab().toImage(), QStringLiteral("comparison_afterprint"));

        TestSupport::action(mainWindow, "dataAct")->trigger();
        for (MdiGraphChild *window : windows) {
            showNewestRecord(mainWindow, window);
            saveScene(mainWindow.dataDisplay()->grab().toImage(),
                      QStringLiteral("data_window%1").arg(window->run()->number()));
        }

        TestSupport::action(mainWindow, "balancerAct")->trigger();
        TestSupport::action(mainWindow, "powerAct")->trigger();
        mainWindow.powerDisplay()->resize(470, 280);
        for (int view = 0; view < 3; ++view) {
            for (MdiGraphChild *window : windows) {
                showNewestRecord(mainWindow, window);
                const QString suffix =
                        QStringLiteral("view%1_window%2").arg(view).arg(window->run()->number());
                saveScene(mainWindow.dataDisplay()->grab().toImage(),
                          QStringLiteral("databalancer_") + suffix);
                saveScene(mainWindow.powerDisplay()->grab().toImage(),
                          QStringLiteral("bars_") + suffix);
            }
            saveScene(printedPage([&](QPainter *painter, const QRect &rect) {
                          mainWindow.powerDisplay()->printer().renderPage(painter, rect);
                      }),
                      QStringLiteral("bars_print_view%1").arg(view));
            TestSupport::action(mainWindow, "energyAct")->trigger();
        }
        TestSupport::action(mainWindow, "balancerAct")->trigger();
    }
    return written;
}

int renderAll(const QString &folderPath)
{
    QDir folder(folderPath);
    if (!folder.mkpath(QStringLiteral("."))) {
        out << "cannot create " << folderPath << '\n';
        return 1;
    }
    TestSupport::clearSettings();
    MainWindow mainWindow;
    int written = 0;
    bool failed = false;
    for (const DataSet &data : dataSets()) {
        for (const bool black : { true, false }) {
            const QString background = black ? QStringLiteral("black") : QStringLiteral("white");
            for (const View &view : views()) {
                applySwitches(mainWindow, view.switches, black);
                RunRegistry runs;
                for (int number = 1; number < view.number; ++number)
                    runs.createRun();
                Run *run = runs.createRun();
                auto window = std::make_unique<MdiGraphChild>(run, mainWindow.viewState());
                data.fill(*run);
                // The zoomed view needs a run long enough for a full time axis.
                if (view.zoomTarget != 0 && window->run()->store().sampleCount() < 9)
                    continue;
                // The mouse acts on, and a zoom starts from, the normal view the user saw.
                RenderProbe::paint(*window, view.size);
                view.prepare(*window);
                RenderProbe::paint(*window, view.size);
                if (view.zoomTarget != 0)
                    zoomWindow(*window, zoomOnMiddle(*window, view.zoomTarget, view.switches.deltaMode));
                const QImage image = RenderProbe::paint(*window, view.size);
                failed |= !save(image, folder, data.name + '_' + view.name + '_' + background);
                ++written;
            }

            // The printed page: always on white, whatever the screen shows.
            applySwitches(mainWindow, ViewSwitches(), black);
            Run run;
            auto window = std::make_unique<MdiGraphChild>(&run, mainWindow.viewState());
            data.fill(run);
            window->resize(520, 330);
            QImage page(800, 1100, QImage::Format_RGB32);
            page.fill(QColor(128, 128, 128));
            {
                QPainter painter(&page);
                window->printer().renderPage(&painter, page.rect());
            }
            failed |= !save(page, folder, data.name + QStringLiteral("_print_") + background);
            failed |= !save(RenderProbe::paint(*window, QSize(520, 330)), folder,
                            data.name + QStringLiteral("_afterprint_") + background);
            written += 2;
        }
    }
    written += renderToolWindows(folder, &failed);
    out << written << " scenes written to " << folder.absolutePath() << '\n';
    return failed ? 1 : 0;
}

int compare(const QString &beforePath, const QString &afterPath)
{
    const QDir before(beforePath);
    const QDir after(afterPath);
    const QStringList pattern{ QStringLiteral("*.png") };
    const QStringList names = before.entryList(pattern, QDir::Files, QDir::Name);
    QStringList different;
    for (const QString &name : names) {
        const QImage a = QImage(before.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage b = QImage(after.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        if (a.isNull() || a != b)
            different << name;
    }
    for (const QString &name : after.entryList(pattern, QDir::Files, QDir::Name)) {
        if (!names.contains(name))
            different << name + QStringLiteral(" (only in ") + afterPath + ')';
    }
    for (const QString &name : qAsConst(different))
        out << "differs: " << name << '\n';
    out << names.size() - different.size() << " of " << names.size() << " scenes identical\n";
    return different.isEmpty() && !names.isEmpty() ? 0 : 1;
}

// The data-file reader reports every file it reads; a gallery of hundreds of
// scenes keeps its output to the result.
void dropDebugLines(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        QTextStream(stderr) << message << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    qInstallMessageHandler(dropDebugLines);
    TestSupport::prepareApplication();
    const QStringList arguments = application.arguments();
    if (arguments.size() == 2)
        return renderAll(arguments.at(1));
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String("--compare"))
        return compare(arguments.at(2), arguments.at(3));
    out << "usage: rendergallery OUT_DIR\n"
           "       rendergallery --compare BEFORE_DIR AFTER_DIR\n";
    return 2;
}
