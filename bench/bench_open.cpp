// Cost of opening long data files into a graph window: telemetry files of a
// charge with balancer data as a real charger sends it (tens of mV and hundreds
// of mA of jitter), of 4 and of 16 cells, loaded as the open command loads
// them, against reading the lines of the same file with std::getline; and the
// memory the window needs at its peak while loading, per record. Each load
// runs in a process of its own, so that its peak is its own, and is timed from
// the open on, net of the program's start-up, as the line read is.
//   bench_open                          the figures of every file size
//   bench_open --loader OTHER           the same, the opens done by another
//                                       build's bench_open (the one before a change)
//   bench_open --write FILE RECORDS CELLS  writes such a file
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
#include <fstream>
#include <string>

namespace {

constexpr int Runs = 3;

struct Case
{
    int records;
    int cells;
};

// The goals: the open within 3 times the line read, 300 bytes a record of a
// 4-cell file.
constexpr double LoadRatioGoal = 3.0;
constexpr double BytesPerRecordGoal = 300;

constexpr Case Cases[] = { { 65536, 4 }, { 262144, 4 }, { 1048576, 4 }, { 262144, 16 } };

bool writeFile(const QString &path, int records, int cells)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (int i = 0; i < records; ++i)
        out << SampleRecords::realisticCharge(i, cells).toFileLine() << '\n';
    out.flush();
    return out.status() == QTextStream::Ok;
}

qint64 readLines(const QString &path, int *lines)
{
    QElapsedTimer clock;
    clock.start();
    std::ifstream in(path.toStdString());
    std::string line;
    *lines = 0;
    while (std::getline(in, line))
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

// Opens the file of one case Runs times; false when it did not load.
bool measure(const QString &program, const QString &path, const Case &c, QTextStream &out)
{
    QVector<qint64> lineReads;
    QVector<qint64> loads;
    QVector<qint64> peaks;
    for (int run = 0; run < Runs; ++run) {
        int lines = 0;
        lineReads << readLines(path, &lines);
        const Load load = loadInChild(program, path);
        if (load.records != c.records || lines != c.records) {
            out << "the file did not load: " << load.records << " records, " << lines << " lines\n";
            return false;
        }
        loads << load.nanoseconds;
        peaks << load.peakAfter - load.peakBefore;
    }
    const double lineReadMs = BenchRecords::median(lineReads) / 1e6;
    const double loadMs = BenchRecords::median(loads) / 1e6;
    out << QStringLiteral("%1 records, %2 cells, %3 MB: getline %4 ms, open %5 ms, %6 x the read "
                          "(goal %7); %8 bytes a record at the peak")
                   .arg(c.records, 8)
                   .arg(c.cells, 2)
                   .arg(QFile(path).size() / 1e6, 6, 'f', 1)
                   .arg(lineReadMs, 0, 'f', 1)
                   .arg(loadMs, 0, 'f', 1)
                   .arg(loadMs / lineReadMs, 0, 'f', 2)
                   .arg(LoadRatioGoal)
                   .arg(double(BenchRecords::median(peaks)) / c.records, 0, 'f', 0);
    if (c.cells == 4)
        out << " (goal " << BytesPerRecordGoal << ")";
    out << '\n';
    out.flush();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    BenchRecords::prepareApplication();
    const QStringList arguments = application.arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--load"))
        return loadInThisProcess(arguments[2]);
    if (arguments.size() == 5 && arguments[1] == QLatin1String("--write"))
        return writeFile(arguments[2], arguments[3].toInt(), arguments[4].toInt()) ? 0 : 1;

    const QString loader = arguments.size() == 3 && arguments[1] == QLatin1String("--loader")
            ? arguments[2]
            : application.applicationFilePath();
    QTemporaryDir folder;
    QTextStream out(stdout);
    out << "bench_open: median of " << Runs << " opens, each in a process of its own\n";
    for (const Case &c : Cases) {
        const QString path = folder.filePath(QStringLiteral("long.zcv"));
        if (!folder.isValid() || !writeFile(path, c.records, c.cells)) {
            out << "cannot write " << path << '\n';
            return 1;
        }
        if (!measure(loader, path, c, out))
            return 1;
    }
    return 0;
}
