// Cost of one live record as a run grows to a million records: the mean time
// of addData per stretch of the run and the worst single append, for a graph
// window that is hidden and for one that is shown and repainted as records
// arrive. A long run must never stall the program: the worst append is held
// against 5 ms.
//   bench_append [records]     (default 1000000)
#include "benchrecords.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "run.h"
#include "samplerecords.h"
#include "viewstate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

constexpr double WorstAppendLimitMs = 5.0;
// Records between two turns of the event loop, in which the shown window
// repaints and the queued notifications are delivered.
constexpr int RecordsPerTurn = 1000;

struct Stretch
{
    int from;
    int to;
    qint64 total = 0;
    qint64 worst = 0;
};

// Feeds the run to the window and returns the worst single append in ns.
qint64 feed(MdiGraphChild &window, int records, QTextStream &out)
{
    QVector<Stretch> stretches;
    for (int from = 0, to = 1000; from < records; from = to, to *= 10)
        stretches << Stretch{ from, std::min(to, records) };

    QElapsedTimer clock;
    clock.start();
    qint64 worst = 0;
    int worstAt = 0;
    int stretch = 0;
    for (int i = 0; i < records; ++i) {
        Zelnor3Data record = SampleRecords::noisyBalancerCharge(i);
        const qint64 before = clock.nsecsElapsed();
        window.run()->addData(record);
        const qint64 spent = clock.nsecsElapsed() - before;
        if (i >= stretches[stretch].to)
            ++stretch;
        stretches[stretch].total += spent;
        stretches[stretch].worst = std::max(stretches[stretch].worst, spent);
        if (spent > worst) {
            worst = spent;
            worstAt = i;
        }
        if (i % RecordsPerTurn == RecordsPerTurn - 1)
            QCoreApplication::processEvents();
    }
    for (const Stretch &s : qAsConst(stretches)) {
        out << QStringLiteral("  records %1 .. %2: %3 ns a record, worst %4 ms\n")
                       .arg(s.from, 7)
                       .arg(s.to, 7)
                       .arg(double(s.total) / (s.to - s.from), 8, 'f', 0)
                       .arg(BenchRecords::milliseconds(s.worst));
    }
    out << QStringLiteral("  worst append %1 ms at record %2\n")
                   .arg(BenchRecords::milliseconds(worst))
                   .arg(worstAt);
    out.flush();
    return worst;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    BenchRecords::prepareApplication();
    const int records = argc > 1 ? QString(argv[1]).toInt() : 1000000;
    QTextStream out(stdout);
    out << "bench_append: " << records << " records of a 16-cell charge with balancer data\n";

    qint64 worst = 0;
    for (const bool shown : { false, true }) {
        MainWindow mainWindow;
        Run hiddenRun;
        std::unique_ptr<MdiGraphChild> hidden;
        MdiGraphChild *window;
        if (shown) {
            mainWindow.resize(1000, 700);
            mainWindow.show();
            window = mainWindow.createGraphWindow();
            window->resize(550, 350);
        } else {
            hidden = std::make_unique<MdiGraphChild>(&hiddenRun, mainWindow.viewState());
            window = hidden.get();
        }
        out << (shown ? QStringLiteral("window shown and active")
                      : QStringLiteral("window hidden"))
            << ", events handled every " << RecordsPerTurn << " records:\n";
        worst = std::max(worst, feed(*window, records, out));
        if (shown)
            window->close();
    }
    out << QStringLiteral("worst single append %1 ms; limit %2 ms; ratio %3\n")
                   .arg(BenchRecords::milliseconds(worst))
                   .arg(WorstAppendLimitMs)
                   .arg(worst / 1e6 / WorstAppendLimitMs, 0, 'f', 2);
    return 0;
}
