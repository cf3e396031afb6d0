// Cost of the exports of a long run: a full live window of eight balanced
// cells (about 15 days at one record every 5 s) written as a CSV table, a PNG
// image and an SVG drawing. Prints the time and size of each file.
#include "csvexport.h"
#include "imageexport.h"
#include "mainwindow.h"
#include "mdigraphchild.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

Zelnor3Data sample(int i)
{
    Zelnor3Data d;
    d.device = Zelnor3Data::Zelnor3;
    d.mode = Zelnor3Data::Charge;
    d.cellType = Zelnor3Data::LiPo;
    d.flag5 = 'B';
    d.ballansingCurrent = 500;
    d.setTime(5 * i);
    d.cellCount = 8;
    for (int c = 0; c < d.cellCount; ++c) {
        d.cells[c].voltage = 3900 + (i / 50) % 300 + c;
        d.cells[c].balanceLevel = 10 * ((i + c) % 11);
        d.voltage += d.cells[c].voltage;
    }
    d.cellVoltageMin = d.cells[0].voltage;
    d.cellVoltageMax = d.cells[7].voltage;
    d.cellVoltageAvg = d.voltage / d.cellCount;
    d.current = 2000 - i % 1500;
    d.temperature = 230 + i % 40;
    d.energy = i / 2;
    d.internalResistance = 40 + i % 5;
    return d;
}

void measure(const char *what, const QString &path, const std::function<bool(QString *)> &write)
{
    QElapsedTimer timer;
    timer.start();
    QString error;
    const bool written = write(&error);
    const qint64 ms = timer.elapsed();
    if (!written) {
        std::printf("%-24s failed: %s\n", what, qPrintable(error));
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
    MdiGraphChild window(&host);
    for (int i = 0; i < GraphStore::LiveCapacity; ++i)
        window.store.addData(sample(i));
    std::printf("%d records of 8 cells\n", window.store.sampleCount());

    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("run.csv"));
    const QString png = folder.filePath(QStringLiteral("run.png"));
    const QString svg = folder.filePath(QStringLiteral("run.svg"));
    const ImageExport picture(window, QSize(1100, 700), true);
    measure("CSV table", csv, [&](QString *error) {
        return CsvExport(window.store).save(csv, error);
    });
    measure("PNG image 1100x700", png, [&](QString *error) {
        return picture.save(png, ImageExport::Format::Png, error);
    });
    measure("SVG drawing 1100x700", svg, [&](QString *error) {
        return picture.save(svg, ImageExport::Format::Svg, error);
    });
    return 0;
}
