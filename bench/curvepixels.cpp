#include "curvepixels.h"

#include "curvedecimator.h"
#include "graphlayout.h"
#include "mdigraphchild.h"
#include "run.h"
#include "seriessamples.h"
#include "zelnorplotcurve.h"

#include <QImage>
#include <QPainter>

#include <qwt_painter.h>
#include <qwt_plot_curve.h>

#include <memory>

namespace {

// One curve of the last paint, as the window drew it.
struct DrawnCurve
{
    const SampleSeries &values;
    const QwtScaleMap &map;
    QRect clip;
    int from;
    bool current; // the current curve clips its polygon; the others are clipped by the painter
};

CurvePixels::Count differingPixels(const MdiGraphChild &window, const DrawnCurve &curve,
                                   const QwtScaleMap &timeMap, QSize size, int penWidth,
                                   CurvePixels::Reference reference)
{
    QImage images[2];
    for (int reduced = 0; reduced < 2; ++reduced) {
        QImage &image = images[reduced];
        image = QImage(size, QImage::Format_RGB32);
        image.fill(Qt::black);
        std::unique_ptr<QwtPlotCurve> qwtCurve = curve.current
                ? std::make_unique<QwtPlotCurve>()
                : std::make_unique<ZelnorPlotCurve>();
        qwtCurve->setPen(QPen(Qt::green, penWidth));
        QPainter painter(&image);
        painter.setClipRect(curve.clip);
        const GraphStore &store = window.run()->store();
        auto *samples = new SeriesSamples(store.timeSeries(), curve.values, store.sampleCount());
        qwtCurve->setData(samples);
        if (reduced) {
            CurveDecimator decimator;
            decimator.draw(&painter, *qwtCurve, *samples, curve.from, timeMap, curve.map, curve.clip);
        } else {
            QwtPainter::setPolylineSplitting(reference == CurvePixels::Reference::Qwt);
            qwtCurve->drawSeries(&painter, timeMap, curve.map, curve.clip, curve.from,
                                 store.sampleCount() - 1);
            QwtPainter::setPolylineSplitting(true);
        }
    }
    CurvePixels::Count count;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            count.lit += images[0].pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
            count.differing += images[0].pixel(x, y) != images[1].pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

} // namespace

CurvePixels::Count CurvePixels::differing(const MdiGraphChild &window, bool balancer, QSize size,
                                          int penWidth, Reference reference)
{
    const GraphStore &store = window.run()->store();
    const GraphLayout &layout = window.layout();
    const PlotArea &upper = window.plotArea(MdiGraphChild::Plot::Upper);
    const PlotArea &lower = window.plotArea(MdiGraphChild::Plot::Lower);
    QVector<DrawnCurve> curves{
        { store.currentSeries(), lower.valueMap(PlotArea::Primary), layout.lowerArea, 0, true },
        { store.temperatureSeries(), lower.valueMap(PlotArea::Secondary), layout.lowerArea, 0,
          false },
    };
    if (balancer) {
        for (int c = 0; c < store.cellSeriesCount(); ++c)
            curves << DrawnCurve{ store.cellVoltageSeries(c), upper.valueMap(PlotArea::Primary),
                                  layout.upperArea, 0, false };
        curves << DrawnCurve{ store.cellSpreadSeries(), upper.valueMap(PlotArea::Secondary),
                              layout.upperArea, 0, false };
    } else {
        curves << DrawnCurve{ store.voltageSeries(), upper.valueMap(PlotArea::Primary),
                              layout.upperArea, 0, false };
        curves << DrawnCurve{ store.deltaVSeries(), upper.valueMap(PlotArea::Secondary),
                              layout.upperArea, GraphStore::WarmUpSamples, false };
    }
    Count total;
    for (const DrawnCurve &curve : qAsConst(curves)) {
        const Count count = differingPixels(window, curve, upper.timeMap(), size, penWidth, reference);
        total.differing += count.differing;
        total.lit += count.lit;
    }
    return total;
}
