// Cost of painting a graph window as its run grows: 1 k to 262 k samples of a
// 16-cell charge, in the normal and the balancer view, at 550 x 350 and
// 1600 x 900 pixels, on black. For each it prints the median time of a paint
// that reuses the reduced curves, of one after a new sample (as a live window
// paints), and of the first paint; and how many pixels of the curves differ
// from drawing every sample with Qwt, with the pen of the black background
// (1 pixel) and of the white one (2 pixels). The paint of a long run must cost
// about what a short one does: paint at 262 k / paint at 1 k is held against 3.
//   bench_paint [repetitions]     (default 15)
#include "benchrecords.h"
#include "curvepixels.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "run.h"
#include "samplerecords.h"
#include "viewstate.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr double RatioLimit = 3.0;
const int sampleCounts[] = { 1000, 10000, 100000, 262144 };

double medianMs(const QVector<qint64> &nanoseconds)
{
    return BenchRecords::median(nanoseconds) / 1e6;
}

qint64 timedPaint(MdiGraphChild &window, QImage &image)
{
    QElapsedTimer clock;
    clock.start();
    window.render(&image);
    return clock.nsecsElapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    BenchRecords::prepareApplication();
    const int repetitions = argc > 1 ? std::max(3, QString(argv[1]).toInt()) : 15;
    QTextStream out(stdout);
    out << "bench_paint: medians of " << repetitions << " paints, ms\n";

    MainWindow mainWindow;
    mainWindow.viewState()->setBlackBackground(true);
    mainWindow.viewState()->setDeltaMode(1);
    mainWindow.findChild<QAction *>(QStringLiteral("tempAct"))->setChecked(true);
    mainWindow.findChild<QAction *>(QStringLiteral("rwAct"))->setChecked(true);
    double worstRatio = 0;
    for (const bool balancer : { false, true }) {
        mainWindow.findChild<QAction *>(QStringLiteral("balancerAct"))->setChecked(balancer);
        for (const QSize size : { QSize(550, 350), QSize(1600, 900) }) {
            out << (balancer ? "balancer view, 16 cells" : "normal view") << ", " << size.width()
                << " x " << size.height() << ":\n";
            double cachedAtFirst = 0;
            double cachedBeforeLast = 0;
            double cachedAtLast = 0;
            for (const int samples : sampleCounts) {
                Run windowRun;
                MdiGraphChild window(&windowRun, mainWindow.viewState());
                window.resize(size);
                for (int i = 0; i < samples; ++i) {
                    Zelnor3Data record = SampleRecords::noisyBalancerCharge(i);
                    window.run()->addData(record);
                }
                QImage image(size, QImage::Format_RGB32);
                const double first = timedPaint(window, image) / 1e6;
                QVector<qint64> cached;
                for (int r = 0; r < repetitions; ++r)
                    cached << timedPaint(window, image);
                QVector<qint64> afterSample;
                for (int r = 0; r < repetitions; ++r) {
                    {
                        Zelnor3Data record = SampleRecords::noisyBalancerCharge(samples + r);
                        window.run()->addData(record);
                    }
                    afterSample << timedPaint(window, image);
                }
                const CurvePixels::Count thin = CurvePixels::differing(window, balancer, size, 1,
                                                                                   CurvePixels::Reference::Qwt);
                const CurvePixels::Count wide = CurvePixels::differing(window, balancer, size, 2,
                                                                                   CurvePixels::Reference::Qwt);
                const double cachedMs = medianMs(cached);
                out << QStringLiteral("  %1 samples: %2 reused, %3 after a new sample, %4 first paint;"
                                      " curve pixels that differ: %5 of %6 on black, %7 of %8 on white\n")
                               .arg(samples, 6)
                               .arg(cachedMs, 7, 'f', 2)
                               .arg(medianMs(afterSample), 7, 'f', 2)
                               .arg(first, 7, 'f', 2)
                               .arg(thin.differing)
                               .arg(thin.lit)
                               .arg(wide.differing)
                               .arg(wide.lit);
                out.flush();
                if (samples == sampleCounts[0])
                    cachedAtFirst = cachedMs;
                cachedBeforeLast = cachedAtLast;
                cachedAtLast = cachedMs;
            }
            const double ratio = cachedAtLast / cachedAtFirst;
            worstRatio = std::max(worstRatio, ratio);
            out << QStringLiteral("  paint at 262 k / paint at 1 k: %1 (limit %2); at 262 k / at 100 k: %3\n")
                           .arg(ratio, 0, 'f', 2)
                           .arg(RatioLimit)
                           .arg(cachedAtLast / cachedBeforeLast, 0, 'f', 2);
        }
    }
    out << QStringLiteral("worst ratio %1; limit %2\n").arg(worstRatio, 0, 'f', 2).arg(RatioLimit);
    return 0;
}
