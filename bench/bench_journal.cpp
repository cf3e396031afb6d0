// Cost on the GUI thread of keeping a live run's journal: the time of each
// record's append (one line handed to the system), of an append of a
// cell-resistance line, and of sync(), which hands the disk sync to a worker.
// For comparison it also times the disk sync itself, which the GUI thread
// would otherwise wait for every 5 s, and the start-up's taking of the journal
// once its writer has gone. The journal goes into a temporary folder, or into
// the folder given as the first argument (to measure a given disk).
#include "runjournal.h"
#include "zelnor3data.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// A balanced eight-cell charge as the device sends it, every 5 s; the
// resistances as its "!" line gives them.
Zelnor3Data sample(int i)
{
    QString line = QStringLiteral("#08C05____B2,%1,%2,02000,%3,%4,00045")
                       .arg(5 * i, 5, 10, QLatin1Char('0'))
                       .arg(31200 + (i / 50) % 300, 5, 10, QLatin1Char('0'))
                       .arg(230 + i % 40)
                       .arg(i / 2, 5, 10, QLatin1Char('0'));
    for (int cell = 0; cell < Zelnor3Data::MaxCells; ++cell)
        line += cell < 8 ? QStringLiteral(",%1,%2").arg(3900 + cell).arg(QChar('0' + (i + cell) % 11))
                         : QStringLiteral(",0000,0");
    Zelnor3Data record;
    if (!record.parse(line)
        || !record.parseResistances(QStringLiteral("!25,26,27,28,29,30,31,32,0,0,0,0,0,0,0,0")))
        qFatal("the sample line does not decode: %s", qPrintable(line));
    return record;
}

void printFigures(const char *what, std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    const auto at = [&ns](double share) { return ns[size_t(share * double(ns.size() - 1))]; };
    double sum = 0;
    for (qint64 value : ns)
        sum += double(value);
    std::printf("%-28s n=%6zu  mean %8.0f ns  median %8lld ns  p99 %8lld ns  max %9lld ns\n",
                what, ns.size(), sum / double(ns.size()), at(0.5), at(0.99), ns.back());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();

    RunJournal::Created created =
        RunJournal::create(folder, QStringLiteral("COM3"), QDateTime::currentDateTime());
    std::unique_ptr<RunJournal> journal = std::move(created.journal);
    if (!journal) {
        std::fprintf(stderr, "no journal: %s %s\n", qPrintable(created.outcome.subject()),
                     qPrintable(created.outcome.systemReason()));
        return 1;
    }

    const int records = 20000;
    std::vector<qint64> appends;
    std::vector<qint64> resistances;
    std::vector<qint64> syncs;
    QElapsedTimer timer;
    for (int i = 0; i < records; ++i) {
        Zelnor3Data record = sample(i);
        record.resistancesValid = false;
        timer.start();
        journal->append(record);
        appends.push_back(timer.nsecsElapsed());
        if (i % 4 == 0) {
            record.resistancesValid = true;
            timer.start();
            journal->appendResistances(record);
            resistances.push_back(timer.nsecsElapsed());
        }
        // As often as a run does at one record a second.
        if (i % 5 == 0) {
            timer.start();
            journal->sync();
            syncs.push_back(timer.nsecsElapsed());
        }
    }
    QThreadPool::globalInstance()->waitForDone();

    // The sync itself, as it runs on the worker.
    std::vector<qint64> diskSyncs;
    const int handle = ::open(qPrintable(journal->filePath()), O_WRONLY | O_APPEND);
    for (int i = 0; i < 200 && handle >= 0; ++i) {
        journal->append(sample(i));
        timer.start();
        ::fdatasync(handle);
        diskSyncs.push_back(timer.nsecsElapsed());
    }
    if (handle >= 0)
        ::close(handle);

    std::printf("journal in %s, %d records\n", qPrintable(folder), journal->recordCount());
    printFigures("append (record line)", appends);
    printFigures("append (resistance line)", resistances);
    printFigures("sync() on the GUI thread", syncs);
    printFigures("fdatasync (worker)", diskSyncs);

    // The writer goes; the next start takes the journal and reads it through.
    journal.reset();
    std::vector<qint64> takes;
    for (int i = 0; i < 5; ++i) {
        timer.start();
        std::vector<std::unique_ptr<RunJournal>> left = RunJournal::takeLeftJournals(folder);
        takes.push_back(timer.nsecsElapsed());
        if (left.size() != 1) {
            std::fprintf(stderr, "the journal was not taken\n");
            return 1;
        }
        if (i == 4)
            left.front()->remove();
    }
    printFigures("taking the left journal", takes);
    return 0;
}
