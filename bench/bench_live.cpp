// The cost of a live record, then sixteen chargers at once.
//
// First, records as a real charger sends them reach one graph window holding a
// long run, the active window of a shown main window (and, for reference, of a
// hidden one), in the charger and in the balancer view. Prints the median time
// a record costs: its delivery alone, and its delivery with the work it leaves
// to the event loop (layouts, timers), the paints excepted (bench_paint
// measures those), once with a frame for every record and once in bursts of a
// frame's worth. Held against 5 us a record.
//
// Then sixteen serial readers on real pseudo-terminals feed sixteen shown graph
// windows of 16-cell charges with balancer data, in the balancer view, each
// window already holding a long run, at one line a second a port for a minute.
// Prints the share of one core the program's thread used, the records lost and
// the worst delay from a line's arrival on its terminal to the paint that shows
// it. Held against 10 % of one core with no record lost.
//   bench_live [seconds] [samples]     (default 60 and 100000; 0 seconds: the
//                                       records only)
// Run it under Xvfb for a real display, or with QT_QPA_PLATFORM=offscreen.
#include "benchrecords.h"
#include "listedports.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "pseudoterminal.h"
#include "run.h"
#include "samplerecords.h"
#include "zelnorsettings.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiArea>
#include <QMutex>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int Ports = 16;
constexpr double CoreShareLimit = 10.0; // percent of one core
constexpr double RecordLimit = 5.0; // us a record

// Times the events the loop delivers, the paints excepted, while asked to.
class EventClock : public QApplication
{
public:
    using QApplication::QApplication;

    void start()
    {
        m_spent = 0;
        m_counting = true;
    }
    qint64 stop()
    {
        m_counting = false;
        return m_spent;
    }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!m_counting || m_depth > 0 || isPaint(event->type()))
            return QApplication::notify(receiver, event);
        QElapsedTimer timer;
        timer.start();
        ++m_depth;
        const bool handled = QApplication::notify(receiver, event);
        --m_depth;
        m_spent += timer.nsecsElapsed();
        return handled;
    }

private:
    static bool isPaint(QEvent::Type type)
    {
        return type == QEvent::Paint || type == QEvent::UpdateRequest
            || type == QEvent::UpdateLater;
    }

    bool m_counting = false;
    int m_depth = 0;
    qint64 m_spent = 0;
};

// CPU time the calling thread has used so far, in ns.
qint64 threadCpu()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000000
            + (qint64(usage.ru_utime.tv_usec) + usage.ru_stime.tv_usec) * 1000;
}

// The line of record i as a Zelnor 3 charger sends it.
QByteArray lineOf(int i)
{
    return SampleRecords::noisyBalancerCharge(i).toFileLine().toLatin1() + "\r\n";
}

// When each live line was written, per port, on one clock with the program.
class Arrivals
{
public:
    void written(int port, qint64 when)
    {
        QMutexLocker locker(&m_mutex);
        m_times[port].push_back(when);
    }
    int count(int port)
    {
        QMutexLocker locker(&m_mutex);
        return int(m_times[port].size());
    }
    qint64 time(int port, int line)
    {
        QMutexLocker locker(&m_mutex);
        return m_times[port][size_t(line)];
    }

private:
    QMutex m_mutex;
    std::vector<qint64> m_times[Ports];
};

// Writes one line a second to every terminal, the ports spread over the second,
// from a thread of its own so that its work is not the program's.
class Feeder : public QThread
{
public:
    Feeder(std::vector<std::unique_ptr<PseudoTerminal>> &terminals, int firstRecord, int seconds,
           const QElapsedTimer &clock, Arrivals &arrivals)
        : m_terminals(terminals)
        , m_firstRecord(firstRecord)
        , m_seconds(seconds)
        , m_clock(clock)
        , m_arrivals(arrivals)
    {
    }

protected:
    void run() override
    {
        const qint64 start = m_clock.nsecsElapsed();
        for (int second = 0; second < m_seconds; ++second) {
            for (int port = 0; port < Ports; ++port) {
                const qint64 due = start + qint64(second) * 1000000000 + qint64(port) * 1000000000 / Ports;
                const qint64 wait = due - m_clock.nsecsElapsed();
                if (wait > 0)
                    QThread::usleep(wait / 1000);
                const QByteArray line = lineOf(m_firstRecord + second);
                m_arrivals.written(port, m_clock.nsecsElapsed());
                m_terminals[size_t(port)]->send(line);
            }
        }
    }

private:
    std::vector<std::unique_ptr<PseudoTerminal>> &m_terminals;
    const int m_firstRecord;
    const int m_seconds;
    const QElapsedTimer &m_clock;
    Arrivals &m_arrivals;
};

// Notes, at every paint of a window, the delay of the lines it shows for the
// first time.
class PaintWatch : public QObject
{
public:
    PaintWatch(MdiGraphChild *window, int port, int liveStart, const QElapsedTimer &clock,
               Arrivals &arrivals)
        : m_window(window)
        , m_port(port)
        , m_liveStart(liveStart)
        , m_clock(clock)
        , m_arrivals(arrivals)
    {
        window->installEventFilter(this);
    }

    int shown() const { return m_shown; }
    qint64 worstDelay() const { return m_worst; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const qint64 now = m_clock.nsecsElapsed();
        const int live = m_window->run()->store().sampleCount() - m_liveStart;
        for (; m_shown < live && m_shown < m_arrivals.count(m_port); ++m_shown)
            m_worst = std::max(m_worst, now - m_arrivals.time(m_port, m_shown));
        return false;
    }

private:
    MdiGraphChild *m_window;
    const int m_port;
    const int m_liveStart;
    const QElapsedTimer &m_clock;
    Arrivals &m_arrivals;
    int m_shown = 0;
    qint64 m_worst = 0;
};

// Runs the event loop, idle between events, for the time given.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void spinFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
    }
}

// Median us a record: delivery alone, and with the events it causes.
struct RecordCost
{
    double delivery = 0;
    double withEvents = 0;
};

// Delivers the records from next on in rounds of burst records, each round
// followed by the frame that shows it; the first rounds warm up.
RecordCost measureRecords(EventClock &clock, Run *run, int cellCount, int &next, int burst)
{
    constexpr int Rounds = 100;
    constexpr int WarmUp = 10;
    std::vector<double> delivery;
    std::vector<double> withEvents;
    for (int round = 0; round < WarmUp + Rounds; ++round) {
        QVector<Zelnor3Data> records;
        for (int i = 0; i < burst; ++i)
            records << SampleRecords::realisticCharge(next++, cellCount);
        QElapsedTimer timer;
        timer.start();
        for (Zelnor3Data &record : records)
            run->addData(record);
        const qint64 delivered = timer.nsecsElapsed();
        // A frame later the timers of the frame are due. Waiting busy keeps
        // the core from cooling down, which would cost the next record more
        // than anything the program does.
        spinFor(17);
        clock.start();
        QCoreApplication::processEvents();
        const qint64 events = clock.stop();
        if (round < WarmUp)
            continue;
        delivery.push_back(delivered / 1e3 / burst);
        withEvents.push_back((delivered + events) / 1e3 / burst);
    }
    return {BenchRecords::median(delivery), BenchRecords::median(withEvents)};
}

// Prints the costs of live records reaching the active window of a main
// window shown or not, in either view.
void printRecordCosts(EventClock &clock, int samples, QTextStream &out)
{
    // The cells of a real charge drift apart by about the default limit; the
    // alarms it would raise are not the records' cost.
    ZelnorSettings().setAlarmLimits({0, 0});
    out << "a live record, a window of " << samples
        << " samples; us a record (median), delivery alone / with its events, paints excepted\n";
    for (const bool shown : {true, false}) {
        for (const bool balancerView : {false, true}) {
            const int cellCount = balancerView ? 16 : 4;
            MainWindow mainWindow;
            mainWindow.findChild<QAction *>(QStringLiteral("balancerAct"))
                ->setChecked(balancerView);
            mainWindow.resize(1600, 1000);
            if (shown)
                mainWindow.show();
            Run *run = mainWindow.createGraphWindow()->run();
            int next = 0;
            for (; next < samples; ++next) {
                Zelnor3Data record = SampleRecords::realisticCharge(next, cellCount);
                run->addData(record);
            }
            runFor(200);
            const RecordCost single = measureRecords(clock, run, cellCount, next, 1);
            const RecordCost burst = measureRecords(clock, run, cellCount, next, 20);
            out << QStringLiteral("  %1, %2 view, %3 cells: a frame a record %4 / %5; "
                                  "20 a frame %6 / %7 (limit %8 shown)\n")
                       .arg(shown ? "shown" : "hidden", balancerView ? "balancer" : "charger")
                       .arg(cellCount)
                       .arg(single.delivery, 0, 'f', 2)
                       .arg(single.withEvents, 0, 'f', 2)
                       .arg(burst.delivery, 0, 'f', 2)
                       .arg(burst.withEvents, 0, 'f', 2)
                       .arg(RecordLimit);
            out.flush();
        }
    }
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        runFor(20);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    EventClock application(argc, argv);
    BenchRecords::prepareApplication();
    const int seconds = argc > 1 ? QString(argv[1]).toInt() : 60;
    const int samples = argc > 2 ? QString(argv[2]).toInt() : 100000;
    QTextStream out(stdout);

    printRecordCosts(application, samples, out);
    if (seconds == 0)
        return 0;

    std::vector<std::unique_ptr<PseudoTerminal>> terminals;
    QStringList paths;
    for (int port = 0; port < Ports; ++port) {
        terminals.push_back(std::make_unique<PseudoTerminal>());
        if (!terminals.back()->isValid()) {
            out << "no pseudo-terminal\n";
            return 1;
        }
        paths << terminals.back()->slavePath();
    }
    ListedPorts listed(paths);
    MainWindow mainWindow;
    // The windows show every cell and the spread.
    mainWindow.findChild<QAction *>(QStringLiteral("balancerAct"))->setChecked(true);
    mainWindow.listenForThisRun(paths);
    mainWindow.resize(1920, 1200);
    mainWindow.show();

    // Every device starts its run; each window then gets the long run it
    // already holds, before the minute that is measured.
    for (int port = 0; port < Ports; ++port)
        terminals[size_t(port)]->send(lineOf(0));
    if (!waitFor([&] { return mainWindow.graphWindows().size() == Ports; }, 20000)) {
        out << "the readers opened " << mainWindow.graphWindows().size() << " windows\n";
        return 1;
    }
    mainWindow.findChild<QMdiArea *>()->tileSubWindows();
    QElapsedTimer clock;
    clock.start();
    Arrivals arrivals;
    std::vector<std::unique_ptr<PaintWatch>> watches;
    int liveStart = 0;
    for (MdiGraphChild *window : mainWindow.graphWindows()) {
        for (int i = 1; i < samples; ++i) {
            Zelnor3Data record = SampleRecords::noisyBalancerCharge(i);
            window->run()->addData(record);
        }
        const int port = int(paths.indexOf(window->run()->portName()));
        liveStart = window->run()->store().sampleCount();
        watches.push_back(std::make_unique<PaintWatch>(window, port, liveStart, clock, arrivals));
    }
    runFor(2000);
    const QSize windowSize = mainWindow.graphWindows().first()->size();

    out << "bench_live: " << Ports << " ports, windows of " << samples << " samples ("
        << windowSize.width() << " x " << windowSize.height() << "), " << seconds
        << " s at a line a second a port\n";
    out.flush();
    Feeder feeder(terminals, samples, seconds, clock, arrivals);
    const qint64 cpuBefore = threadCpu();
    const qint64 wallBefore = clock.nsecsElapsed();
    {
        QEventLoop loop;
        QObject::connect(&feeder, &QThread::finished, &loop, &QEventLoop::quit);
        feeder.start();
        loop.exec();
    }
    // The last lines are read and painted within a frame or two.
    runFor(1000);
    const qint64 cpu = threadCpu() - cpuBefore;
    const qint64 wall = clock.nsecsElapsed() - wallBefore;

    int written = 0;
    int stored = 0;
    int shown = 0;
    qint64 worst = 0;
    for (int port = 0; port < Ports; ++port)
        written += arrivals.count(port);
    for (MdiGraphChild *window : mainWindow.graphWindows())
        stored += window->run()->store().sampleCount() - liveStart;
    for (const auto &watch : watches) {
        shown += watch->shown();
        worst = std::max(worst, watch->worstDelay());
    }
    const double share = 100.0 * double(cpu) / double(wall);
    out << QStringLiteral("%1 lines written, %2 stored, %3 painted; %4 lost\n")
                   .arg(written)
                   .arg(stored)
                   .arg(shown)
                   .arg(written - stored);
    out << QStringLiteral("worst delay from a line's arrival to its paint %1 ms\n")
                   .arg(worst / 1e6, 0, 'f', 1);
    out << QStringLiteral("program thread %1 % of one core (limit %2 %)\n")
                   .arg(share, 0, 'f', 1)
                   .arg(CoreShareLimit);
    return 0;
}
