// Cost of the exports of a long run: a full live window of six balanced
// cells (about 15 days at one record every 5 s) written as a CSV table, a PNG
// image and an SVG drawing. Prints the time and size of each file.
#include "csvexport.h"
#include "imageexport.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "run.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// Record i of a long balanced charge of six LiPo cells, one record every 5 s:
// the current tapers, the cells creep up at slightly different rates.
Zelnor3Data longRunRecord(int i)
{
    Zelnor3Data record;
    record.device = Zelnor3Data::Zelnor3;
    record.mode = Zelnor3Data::Charge;
    record.cellType = Zelnor3Data::LiPo;
    record.flag5 = 'B';
    record.ballansingCurrent = 250;
    record.setTime(5 * i);
    record.cellCount = 6;
    for (int cell = 0; cell < record.cellCount; ++cell) {
        CellData &data = record.cells[cell];
        data.voltage = 3700 + (i * (cell + 3)) / 4000 % 500;
        data.balanceLevel = (i / 7 + cell) % 11 * 10;
        data.resistance = i % 120 == 0 ? 2.0 + cell / 10.0 : 0.0;
        record.voltage += data.voltage;
    }
    record.current = 3000 - i % 2900;
    record.temperature = 240 + i / 1000 % 60;
    record.energy = i * 4;
    record.internalResistance = 12 + i % 3;
    return record;
}

void measure(const char *what, const QString &path, const std::function<Outcome()> &write)
{
    QElapsedTimer timer;
    timer.start();
    const Outcome written = write();
    const qint64 ms = timer.elapsed();
    if (!written) {
        std::printf("%-24s failed: %s\n", what, qPrintable(written.systemReason()));
        return;
    }
    std::printf("%-24s %7lld ms %9lld kB\n", what, ms, QFileInfo(path).size() / 1000);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MainWindow host;
    Run windowRun;
    MdiGraphChild window(&windowRun, host.viewState());
    // About fifteen days of records at one every five seconds.
    const int recordCount = 262144;
    for (int i = 0; i < recordCount; ++i) {
        Zelnor3Data record = longRunRecord(i);
        window.run()->addData(record);
    }
    std::printf("%d records of 6 cells\n", window.run()->store().sampleCount());

    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("run.csv"));
    const QString png = folder.filePath(QStringLiteral("run.png"));
    const QString svg = folder.filePath(QStringLiteral("run.svg"));
    const ImageExport picture(window, QSize(1100, 700), true);
    measure("CSV table", csv, [&] { return CsvExport(window.run()->store()).save(csv); });
    measure("PNG image 1100x700", png, [&] { return picture.save(png, ImageExport::Format::Png); });
    measure("SVG drawing 1100x700", svg,
            [&] { return picture.save(svg, ImageExport::Format::Svg); });
    return 0;
}
