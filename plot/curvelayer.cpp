#include "curvelayer.h"

#include "sampleseries.h"
#include "seriessamples.h"

#include <QPainter>

#include <qwt_plot_curve.h>
#include <qwt_scale_map.h>

#include <algorithm>
#include <cmath>

CurveLayer::Curve::Curve(const QwtPlotCurve &curve, const SeriesSamples &samples, int from,
                         const QwtScaleMap &timeMap, const QwtScaleMap &valueMap, const QRect &clip)
    : m_curve(&curve)
    , m_time(&samples.time())
    , m_values(&samples.values())
    , m_versions {samples.time().generation(), samples.time().version(),
                  samples.values().generation(), samples.values().version()}
    , m_count(samples.count())
    , m_from(from)
    , m_valueDivisor(samples.valueDivisor())
    , m_pen(curve.pen())
    , m_antialiased(curve.testRenderHint(QwtPlotItem::RenderAntialiased))
    , m_maps {timeMap.s1(),  timeMap.s2(),  timeMap.p1(),  timeMap.p2(),
              valueMap.s1(), valueMap.s2(), valueMap.p1(), valueMap.p2()}
    , m_clip(clip)
{
}

bool CurveLayer::Curve::operator==(const Curve &other) const
{
    return m_curve == other.m_curve && m_time == other.m_time && m_values == other.m_values
        && std::equal(m_versions, m_versions + 4, other.m_versions) && m_count == other.m_count
        && m_from == other.m_from && m_valueDivisor == other.m_valueDivisor && m_pen == other.m_pen
        && m_antialiased == other.m_antialiased && std::equal(m_maps, m_maps + 8, other.m_maps)
        && m_clip == other.m_clip;
}

bool CurveLayer::Curve::isOpaque() const
{
    return !m_antialiased && m_pen.style() == Qt::SolidLine && m_pen.brush().isOpaque();
}

bool CurveLayer::Drawing::operator==(const Drawing &other) const
{
    return curves == other.curves && rect == other.rect
        && devicePixelRatio == other.devicePixelRatio;
}

void CurveLayer::paint(QPainter *painter, const QRect &rect, const QVector<Curve> &curves,
                       bool keep, const std::function<void(QPainter *)> &draw)
{
    const Drawing drawing {curves, rect, painter->device()->devicePixelRatioF()};
    const bool again = drawing == m_last;
    m_last = drawing;
    if (!keep || !keepable(painter, curves)) {
        draw(painter);
        return;
    }
    if (!m_image.isNull() && drawing == m_kept) {
        painter->drawImage(rect.topLeft(), m_image);
        return;
    }
    // Only what was drawn twice in a row is likely to be drawn again.
    m_image = QImage();
    if (!again) {
        draw(painter);
        return;
    }
    const qreal ratio = drawing.devicePixelRatio;
    m_image = QImage(rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(Qt::transparent);
    QPainter layer(&m_image);
    layer.translate(-rect.topLeft());
    draw(&layer);
    layer.end();
    m_kept = drawing;
    painter->drawImage(rect.topLeft(), m_image);
}

bool CurveLayer::keepable(const QPainter *painter, const QVector<Curve> &curves)
{
    // An image of whole pixels stands for the curves only where a pixel of
    // the painter is one of the image.
    const QTransform &transform = painter->transform();
    const bool wholePixels = transform.type() <= QTransform::TxTranslate
        && transform.dx() == std::round(transform.dx())
        && transform.dy() == std::round(transform.dy());
    return wholePixels && std::all_of(curves.begin(), curves.end(), [](const Curve &curve) {
               return curve.isOpaque();
           });
}
