#include "fuzzsupport.h"

#include "applicationidentity.h"
#include "datafile.h"
#include "fuzzcheck.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "powerdisplay.h"
#include "run.h"
#include "viewstate.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

QTemporaryDir *folder = nullptr;
MainWindow *mainWindow = nullptr;

// The sign of a number, also past the int range.
int signOf(qint64 value)
{
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

void paint(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image);
}

// The bar display shows every cell's deviation from the mean with its sign.
void checkBarDisplay(const Zelnor3Data &record)
{
    const PowerDisplay &display = *mainWindow->powerDisplay();
    if (display.noData || display.valueKind != PowerDisplay::VoltageDeviation)
        return;
    for (int c = 0; c < display.columnCount; ++c) {
        const qint64 deviation = qint64(record.cells[c].voltage) - record.cellVoltageAvg;
        FUZZ_CHECK(signOf(display.values[c]) == signOf(deviation));
    }
}

} // namespace

void FuzzSupport::initialize()
{
    if (mainWindow)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    // The application keeps the argument count by reference.
    static int argc = 1;
    static char name[] = "zelnorgraph-fuzz";
    static char *argv[] = { name, nullptr };
    new QApplication(argc, argv);
    ApplicationIdentity::apply();
    folder = new QTemporaryDir;
    mainWindow = new MainWindow;
    // The view switches work once a graph window is open.
    mainWindow->createGraphWindow();
}

QString FuzzSupport::writeInput(const uint8_t *data, size_t size, const QString &fileName)
{
    initialize();
    const QString path = folder->filePath(fileName);
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    return path;
}

void FuzzSupport::checkSaveAndReopen(const QString &path)
{
    DataFile original(path);
    original.read();
    const RecordList &records = original.records();
    if (records.isEmpty())
        return;

    const QString copyPath = folder->filePath(QStringLiteral("saved.zcv"));
    DataFile copy(copyPath);
    FUZZ_CHECK(copy.write(records));
    copy.read();
    const RecordList &reread = copy.records();
    FUZZ_CHECK(reread.size() == records.size());
    for (int i = 0; i < records.size(); ++i) {
        FUZZ_CHECK(reread[i].toFileLine() == records[i].toFileLine());
        FUZZ_CHECK(reread[i].resistancesValid == records[i].resistancesValid);
        for (int c = 0; c < Zelnor3Data::MaxCells; ++c)
            FUZZ_CHECK(reread[i].cells[c].resistance == records[i].cells[c].resistance);
    }
}

void FuzzSupport::openAndPaint(const QString &path)
{
    initialize();
    Run run;
    if (!run.loadFromFile(path))
        return;
    std::unique_ptr<MdiGraphChild> window(new MdiGraphChild(&run, mainWindow->viewState()));
    window->resize(550, 350);
    for (int view = 0; view < 2; ++view) {
        paint(*window);
        // The " B " switch, as the user clicks it.
        mainWindow->findChild<QAction *>(QStringLiteral("balancerAct"))->trigger();
    }
    for (int kind = 0; kind < 3; ++kind) {
        mainWindow->viewState()->setCellValueView(kind);
        mainWindow->updateData(run.lastData(), run.number(), false);
        checkBarDisplay(run.lastData());
        paint(*mainWindow->powerDisplay());
    }
    mainWindow->viewState()->setCellValueView(0);
}
