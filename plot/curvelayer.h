#ifndef CURVELAYER_H
#define CURVELAYER_H

#include <QImage>
#include <QPen>
#include <QRect>
#include <QVector>

#include <functional>

class QPainter;
class QwtPlotCurve;
class QwtScaleMap;
class SampleSeries;
class SeriesSamples;

// The curves of a plot kept as a picture, for paints where nothing about
// them changed: a window that is uncovered, repainted for a cross-hair or a
// drag box, or shown again puts the picture on the screen instead of drawing
// thousands of samples anew.
//
// Each paint names its curves with what decides their pixels: the curve, its
// series as they stand, the samples drawn, the pen, the maps and the clip.
// Curves that were drawn the same way at the paint before are drawn into a
// transparent image of the plot's rectangle, which is then laid over the
// plot; the paints after that lay the image again while the curves stay the
// same. A live run, whose curves change at every paint, draws them straight
// on as before. The curves' pens are opaque and not smoothed, so the image
// gives every pixel a curve lights the colour the curve drawn last gives it
// and leaves the others to what lies below: the pixels of drawing straight on.
// Smoothed or translucent pens and painters that scale are always drawn
// straight on.
class CurveLayer
{
public:
    // What the pixels of one curve depend on.
    class Curve
    {
    public:
        Curve(const QwtPlotCurve &curve, const SeriesSamples &samples, int from,
              const QwtScaleMap &timeMap, const QwtScaleMap &valueMap, const QRect &clip);

        bool operator==(const Curve &other) const;
        bool operator!=(const Curve &other) const { return !(*this == other); }

        // Whether the curve's pixels are those of its pen alone.
        bool isOpaque() const;

    private:
        const QwtPlotCurve *m_curve;
        const SampleSeries *m_time;
        const SampleSeries *m_values;
        quint64 m_versions[4]; // generation and version of the time and the values
        int m_count;
        int m_from;
        double m_valueDivisor;
        QPen m_pen;
        bool m_antialiased;
        double m_maps[8]; // s1, s2, p1, p2 of the time and the value map
        QRect m_clip;
    };

    // Puts the curves into rect on the painter: laid from the image when it
    // holds them, else drawn by draw, into the image when the paint before
    // drew the same curves and keeping is allowed, else straight on.
    void paint(QPainter *painter, const QRect &rect, const QVector<Curve> &curves, bool keep,
               const std::function<void(QPainter *)> &draw);

    // Whether the image holds curves, for the tests.
    bool isKept() const { return !m_image.isNull(); }

private:
    // The curves of a paint and where they were drawn.
    struct Drawing
    {
        QVector<Curve> curves;
        QRect rect;
        qreal devicePixelRatio = 0;

        bool operator==(const Drawing &other) const;
    };

    static bool keepable(const QPainter *painter, const QVector<Curve> &curves);

    Drawing m_last;
    Drawing m_kept;
    QImage m_image;
};

#endif // CURVELAYER_H
