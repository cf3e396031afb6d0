// Cost of opening a long data file into a graph window: a telemetry file of
// 262 144 records of a 16-cell charge with balancer data, loaded as the open
// command loads it, against reading its lines with QTextStream::readLine;
// and the memory the window needs at its peak while loading, per record.
// Loading is held against 2.5 times the line read, the peak against 800 bytes
// a record. Each load runs in a process of its own, so that its peak is its own.
//   bench_open [records]     (default 262144)
#include "benchrecords.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "run.h"
#include "samplerecords.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr double LoadRatioLimit = 2.5;
constexpr double BytesPerRecordLimit = 800;
constexpr int Runs = 5;

bool writeFile(const QString &path, int records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (int i = 0; i < records; ++i)
        out << SampleRecords::noisyBalancerCharge(i).toFileLine() << '\n';
    out.flush();
    return out.status() == QTextStream::Ok;
}

qint64 readLines(const QString &path, int *lines)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream in(&file);
    QString line;
    *lines = 0;
    while (in.readLineInto(&line))
        ++*lines;
    return clock.nsecsElapsed();
}

// In the child: loads the file into a window and says the time it took, the
// peak memory before and after.
int loadInThisProcess(const QString &path)
{
    MainWindow mainWindow;
    Run windowRun;
    MdiGraphChild window(&windowRun, mainWindow.viewState());
    const qint64 before = BenchRecords::peakMemory();
    QElapsedTimer clock;
    clock.start();
    const bool loaded = window.run()->loadFromFile(path).ok();
    const qint64 spent = clock.nsecsElapsed();
    QTextStream(stdout) << (loaded ? window.run()->store().sampleCount() : -1) << ' ' << spent
                        << ' ' << before << ' ' << BenchRecords::peakMemory() << '\n';
    return loaded ? 0 : 1;
}

struct Load
{
    int records = -1;
    qint64 nanoseconds = 0;
    qint64 peakBefore = 0;
    qint64 peakAfter = 0;
};

Load loadInChild(const QString &program, const QString &path)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, { QStringLiteral("--load"), path });
    child.waitForFinished(-1);
    const QStringList figures = QString::fromLatin1(child.readAllStandardOutput()).split(' ');
    Load load;
    if (figures.size() == 4) {
        load.records = figures[0].toInt();
        load.nanoseconds = figures[1].toLongLong();
        load.peakBefore = figures[2].toLongLong();
        load.peakAfter = figures[3].trimmed().toLongLong();
    }
    return load;
}

qint64 median(QVector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    BenchRecords::prepareApplication();
    const QStringList arguments = application.arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--load"))
        return loadInThisProcess(arguments[2]);

    const int records = arguments.size() > 1 ? arguments[1].toInt() : 262144;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.zcv"));
    QTextStream out(stdout);
    if (!folder.isValid() || !writeFile(path, records)) {
        out << "cannot write " << path << '\n';
        return 1;
    }
    out << "bench_open: " << records << " records of a 16-cell charge, "
        << QString::number(QFile(path).size() / 1e6, 'f', 1) << " MB\n";
    out.flush();

    QVector<qint64> lineReads;
    QVector<qint64> loads;
    QVector<qint64> peaks;
    for (int run = 0; run < Runs; ++run) {
        int lines = 0;
        lineReads << readLines(path, &lines);
        const Load load = loadInChild(application.applicationFilePath(), path);
        if (load.records != records || lines != records) {
            out << "the file did not load: " << load.records << " records, " << lines << " lines\n";
            return 1;
        }
        loads << load.nanoseconds;
        peaks << load.peakAfter - load.peakBefore;
    }
    const double lineReadMs = median(lineReads) / 1e6;
    const double loadMs = median(loads) / 1e6;
    const double bytesPerRecord = double(median(peaks)) / records;
    out << QStringLiteral("line read %1 ms, load %2 ms: %3 x the line read (limit %4)\n")
                   .arg(lineReadMs, 0, 'f', 1)
                   .arg(loadMs, 0, 'f', 1)
                   .arg(loadMs / lineReadMs, 0, 'f', 2)
                   .arg(LoadRatioLimit);
    out << QStringLiteral("peak memory while loading %1 bytes a record (limit %2)\n")
                   .arg(bytesPerRecord, 0, 'f', 0)
                   .arg(BytesPerRecordLimit);
    return 0;
}
