// Cost of painting a graph window of a long charge as a real charger sends it,
// whose jitter of tens of mV and hundreds of mA fills the plots with bands:
// 1 k and 262 k samples, in the normal view (4 cells) and the balancer view
// (16 cells), at 1600 x 900 pixels. For each it prints the median time of a
// paint on white (the page, prints and pictures), on black, after a new record
// (as a live window paints) on either background, and of the zoomed view of
// the middle quarter of the run; each with its ratio 262 k / 1 k; and how many
// pixels of the curves at 262 k differ from drawing every sample with Qwt, and
// at 32 k (where one polyline through every sample is affordable) from that
// polyline, with the pen of the black background (1 pixel) and of the white
// one (2 pixels).
//   bench_draw [repetitions]     (default 9)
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
#include <memory>

namespace {

const QSize windowSize(1600, 900);
const int sampleCounts[] = { 1000, 262144 };
const int onePolylineSamples = 32768;

double medianMs(const QVector<qint64> &nanoseconds)
{
    return BenchRecords::median(nanoseconds) / 1e6;
}

// A window of the run's first samples, painted once.
struct Window
{
    Window(const ViewState *viewState, int samples, int cellCount)
        : window(&run, viewState)
        , cellCount(cellCount)
        , image(windowSize, QImage::Format_RGB32)
    {
        window.resize(windowSize);
        for (int i = 0; i < samples; ++i)
            addRecord();
        paint();
    }

    qint64 paint()
    {
        QElapsedTimer clock;
        clock.start();
        window.render(&image);
        return clock.nsecsElapsed();
    }

    void addRecord()
    {
        Zelnor3Data record = SampleRecords::realisticCharge(run.store().sampleCount(), cellCount);
        run.addData(record);
    }

    // The median of paints, each after the record added first if live.
    double paints(int repetitions, bool live)
    {
        QVector<qint64> times;
        for (int r = 0; r < repetitions; ++r) {
            if (live)
                addRecord();
            times << paint();
        }
        return medianMs(times);
    }

    // Zooms into the middle quarter of the run's time at the values shown.
    void zoomIntoMiddle(bool balancer)
    {
        const PlotArea &upper = window.plotArea(MdiGraphChild::Plot::Upper);
        const QwtInterval time = upper.timeSpan();
        const auto span = [&](PlotArea::Axis axis) {
            const QwtScaleMap &map = upper.valueMap(axis);
            return QwtInterval(map.s2(), map.s1());
        };
        const double quarter = time.width() / 4;
        window.setZoom(balancer ? 3 : 2,
                       QwtInterval(time.minValue() + 1.5 * quarter, time.minValue() + 2.5 * quarter),
                       span(PlotArea::Primary), span(PlotArea::Secondary));
    }

    Run run;
    MdiGraphChild window;
    const int cellCount;
    QImage image;
};

QString percent(const CurvePixels::Count &count)
{
    return QStringLiteral("%1 of %2 (%3 %)")
            .arg(count.differing)
            .arg(count.lit)
            .arg(100.0 * count.differing / std::max(1, count.lit), 0, 'f', 3);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    BenchRecords::prepareApplication();
    const int repetitions = argc > 1 ? std::max(3, QString(argv[1]).toInt()) : 9;
    QTextStream out(stdout);
    out << "bench_draw: medians of " << repetitions << " paints at " << windowSize.width() << " x "
        << windowSize.height() << ", ms\n";

    MainWindow mainWindow;
    ViewState &viewState = *mainWindow.viewState();
    viewState.setDeltaMode(1);
    mainWindow.findChild<QAction *>(QStringLiteral("tempAct"))->setChecked(true);
    mainWindow.findChild<QAction *>(QStringLiteral("rwAct"))->setChecked(true);
    for (const bool balancer : { false, true }) {
        mainWindow.findChild<QAction *>(QStringLiteral("balancerAct"))->setChecked(balancer);
        const int cellCount = balancer ? 16 : 4;
        const char *const rows[] = { "on white", "on black", "after a record, on black",
                                     "after a record, on white", "zoomed, middle quarter" };
        constexpr int RowCount = int(sizeof rows / sizeof *rows);
        double figures[RowCount][2] = {};
        CurvePixels::Count thin;
        CurvePixels::Count wide;
        for (int s = 0; s < 2; ++s) {
            viewState.setBlackBackground(false);
            Window window(&viewState, sampleCounts[s], cellCount);
            figures[0][s] = window.paints(repetitions, false);
            viewState.setBlackBackground(true);
            window.paint();
            figures[1][s] = window.paints(repetitions, false);
            figures[2][s] = window.paints(repetitions, true);
            if (s == 1) {
                thin = CurvePixels::differing(window.window, balancer, windowSize, 1,
                                              CurvePixels::Reference::Qwt);
                wide = CurvePixels::differing(window.window, balancer, windowSize, 2,
                                              CurvePixels::Reference::Qwt);
            }
            viewState.setBlackBackground(false);
            window.paint();
            figures[3][s] = window.paints(repetitions, true);
            viewState.setBlackBackground(true);
            window.zoomIntoMiddle(balancer);
            window.paint();
            figures[4][s] = window.paints(repetitions, false);
        }
        viewState.setBlackBackground(true);
        const Window shorter(&viewState, onePolylineSamples, cellCount);
        const CurvePixels::Count thinToPolyline = CurvePixels::differing(
                shorter.window, balancer, windowSize, 1, CurvePixels::Reference::OnePolyline);
        const CurvePixels::Count wideToPolyline = CurvePixels::differing(
                shorter.window, balancer, windowSize, 2, CurvePixels::Reference::OnePolyline);
        out << (balancer ? "balancer view, 16 cells:\n" : "normal view, 4 cells:\n")
            << QStringLiteral("  %1 %2 %3 %4\n").arg(QString(), -28).arg("1 k", 9).arg("262 k", 9).arg("ratio", 7);
        for (int row = 0; row < RowCount; ++row) {
            out << QStringLiteral("  %1 %2 %3 %4\n")
                           .arg(QString::fromLatin1(rows[row]), -28)
                           .arg(figures[row][0], 9, 'f', 2)
                           .arg(figures[row][1], 9, 'f', 2)
                           .arg(figures[row][1] / figures[row][0], 7, 'f', 2);
        }
        out << "  curve pixels that differ at 262 k: " << percent(thin) << " on black, "
            << percent(wide) << " on white, from Qwt's drawing\n"
            << "  curve pixels that differ at 32 k: " << percent(thinToPolyline) << " on black, "
            << percent(wideToPolyline) << " on white, from one polyline\n";
        out.flush();
    }
    return 0;
}
