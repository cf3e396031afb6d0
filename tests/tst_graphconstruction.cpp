#include "graphcurves.h"
#include "graphpalette.h"
#include "graphstyle.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "run.h"
#include "testsupport.h"
#include "viewstate.h"
#include "zelnorplotcurve.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <qwt_point_data.h>
#include <qwt_scale_map.h>

#include <memory>

namespace {

// Plot rectangle 20..80 in both directions; values 0..10 on both axes.
const QRectF canvas(20, 20, 60, 60);

QwtScaleMap mapX()
{
    QwtScaleMap map;
    map.setScaleInterval(0, 10);
    map.setPaintInterval(20, 80);
    return map;
}

QwtScaleMap mapY()
{
    QwtScaleMap map;
    map.setScaleInterval(0, 10);
    map.setPaintInterval(80, 20);
    return map;
}

QImage blankImage()
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void prepareCurve(QwtPlotCurve &curve, const QVector<QPointF> &points)
{
    curve.setSamples(points);
    curve.setPen(QPen(Qt::black, 1));
    curve.setRenderHint(QwtPlotItem::RenderAntialiased, false);
}

QImage drawn(const QwtPlotCurve &curve, int from = 0, int to = -1)
{
    QImage image = blankImage();
    QPainter painter(&image);
    curve.drawSeries(&painter, mapX(), mapY(), canvas, from, to);
    return image;
}

bool inkNear(const QImage &image, int x, int y)
{
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (image.pixelColor(x + dx, y + dy) != QColor(Qt::white))
                return true;
        }
    }
    return false;
}

bool blank(const QImage &image)
{
    return image == blankImage();
}

} // namespace

class TstGraphConstruction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newWindowIsEmptyAndUntitled();
    void windowSizes();
    void colours();
    void cellColours_data();
    void cellColours();
    void scaleDrawsAndCurves();
    void emptyWindowReports();

    void curveIsClippedToItsPlotRectangle();
    void curveLeavesPainterClippingAsItWas();
    void curveStyles_data();
    void curveStyles();
    void fittedCurveIsDrawnWhole();

private:
    std::unique_ptr<MainWindow> mainWindow;
};

void TstGraphConstruction::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstGraphConstruction::init()
{
    TestSupport::clearSettings();
    mainWindow.reset(new MainWindow);
}

void TstGraphConstruction::cleanup()
{
    mainWindow.reset();
}

void TstGraphConstruction::newWindowIsEmptyAndUntitled()
{
    Run run;
    MdiGraphChild child(&run, mainWindow->viewState());
    QVERIFY(child.windowFlags() & Qt::Window);
    QVERIFY(child.testAttribute(Qt::WA_MouseTracking));
    QVERIFY(child.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(child.windowTitle(), QStringLiteral("No file name"));
    QCOMPARE(child.run(), &run);
    QCOMPARE(run.number(), 1);
    QVERIFY(run.isUntitled());
    QVERIFY(!run.isModified());
    QVERIFY(!run.hasLiveData());
    QVERIFY(run.fileName().isEmpty());
    QVERIFY(run.portName().isEmpty());
    QVERIFY(!run.reader());
    // The main window gives the windows it shows its icon.
    QCOMPARE(mainWindow->createGraphWindow()->windowIcon().cacheKey(),
             mainWindow->windowIcon().cacheKey());
    QVERIFY(!child.isZoomed());
    QVERIFY(!child.isDragging());
    QVERIFY(!child.isPanning());
    for (int y = 0; y < 350; ++y)
        QCOMPARE(child.legendCellAt(y), -1);
    QCOMPARE(child.crossHair(), QPoint(0, 0));
    for (int cell = 0; cell < MdiGraphChild::CellCount; ++cell)
        QVERIFY(!child.isCellSelected(cell));
}

void TstGraphConstruction::windowSizes()
{
    Run run;
    MdiGraphChild child(&run, mainWindow->viewState());
    QCOMPARE(child.sizeHint(), QSize(550, 350));
    QCOMPARE(child.minimumSize(), QSize(400, 300));
    child.resize(100, 100);
    QCOMPARE(child.size(), QSize(400, 300));
}

void TstGraphConstruction::colours()
{
    QCOMPARE(GraphPalette::onBlack.axis, QColor(180, 180, 180));
    QCOMPARE(GraphPalette::onWhite.axis, QColor(127, 127, 127));
    QCOMPARE(GraphPalette::onBlack.current, QColor(0x00, 0x7A, 0xF5));
    QCOMPARE(GraphPalette::onWhite.current, QColor(0, 0, 255));
    QCOMPARE(GraphStyle::cellMax, QColor(Qt::yellow));
    QCOMPARE(GraphStyle::cellMin, QColor(Qt::red));
    QCOMPARE(GraphStyle::cellAvg, QColor(Qt::green));
    QCOMPARE(GraphStyle::cellSpread, QColor(0, 255, 255));
}

void TstGraphConstruction::cellColours_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QColor>("colour");
    const QColor colours[] = {{255, 0, 0},    {0, 127, 0},     {255, 255, 0},   {0, 0, 255},
                              {255, 127, 0},  {127, 127, 127}, {255, 0, 127},   {0, 255, 127},
                              {210, 105, 30}, {127, 0, 0},     {0, 255, 0},     {255, 255, 255},
                              {127, 0, 255},  {228, 203, 173}, {0, 127, 127},   {250, 128, 114}};
    for (int cell = 1; cell <= 16; ++cell)
        QTest::addRow("cell %d", cell) << cell << colours[cell - 1];
}

void TstGraphConstruction::cellColours()
{
    QFETCH(int, cell);
    QFETCH(QColor, colour);
    QCOMPARE(GraphStyle::cellColors[cell - 1], colour);
}

void TstGraphConstruction::scaleDrawsAndCurves()
{
    Run run;
    MdiGraphChild child(&run, mainWindow->viewState());
    const PlotArea &zoomed = child.plotArea(MdiGraphChild::Plot::Zoomed);
    QCOMPARE(zoomed.timeScaleDraw().alignment(), QwtScaleDraw::BottomScale);
    QCOMPARE(zoomed.valueScaleDraw(PlotArea::Secondary).alignment(), QwtScaleDraw::LeftScale);
    QCOMPARE(zoomed.valueScaleDraw(PlotArea::Primary).alignment(), QwtScaleDraw::RightScale);
    // Spans are rounded out to decimal steps.
    QCOMPARE(zoomed.roundedSpan(QwtInterval(0.3, 97), 9), QwtInterval(0, 100));
    QCOMPARE(zoomed.minorSteps(), 5);
    for (const QwtScaleDiv *div :
         { &zoomed.timeDivision(), &zoomed.valueDivision(PlotArea::Secondary),
           &zoomed.valueDivision(PlotArea::Primary) }) {
        QCOMPARE(div->lowerBound(), 0.0);
        QCOMPARE(div->upperBound(), 0.0);
    }
    // The current curve keeps Qwt's own clipping; the others are clipped by the painter.
    const GraphCurves curves;
    QVERIFY(curves.current.testPaintAttribute(QwtPlotCurve::ClipPolygons));
    QVERIFY(curves.current.title().isEmpty());
    QVector<const QwtPlotCurve *> clipped{ &curves.temperature, &curves.resistance,
                                           &curves.voltage,     &curves.deltaV,
                                           &curves.energy,      &curves.cellMin,
                                           &curves.cellMax,     &curves.cellAvg,
                                           &curves.cellSpread };
    for (const ZelnorPlotCurve &cell : curves.cells)
        clipped << &cell;
    for (const QwtPlotCurve *curve : qAsConst(clipped))
        QVERIFY(!curve->testPaintAttribute(QwtPlotCurve::ClipPolygons));
}

void TstGraphConstruction::emptyWindowReports()
{
    const Run run;
    const CapacityEntry entry = run.capacityEntry();
    QCOMPARE(entry.cap, 0);
    QCOMPARE(entry.mode, 'C');
    QCOMPARE(entry.inf, 0);

    const SampleSeries *time = nullptr;
    const SampleSeries *voltage = nullptr;
    int cellCount = -1;
    QCOMPARE(run.store().voltageData(&time, &voltage, &cellCount), 0);
    QVERIFY(time && time->isEmpty());
    QVERIFY(voltage && voltage->isEmpty());
    QCOMPARE(cellCount, 0);
}

void TstGraphConstruction::curveIsClippedToItsPlotRectangle()
{
    // A horizontal line at 5 running far beyond the right edge of the plot.
    const QVector<QPointF> points = {{0, 5}, {20, 5}};
    ZelnorPlotCurve clipped;
    prepareCurve(clipped, points);
    QVERIFY(!clipped.testPaintAttribute(QwtPlotCurve::ClipPolygons));
    const QImage image = drawn(clipped);
    QVERIFY(inkNear(image, 50, 50));
    QVERIFY(inkNear(image, 78, 50));
    QVERIFY(!inkNear(image, 84, 50));

    QwtPlotCurve unclipped;
    prepareCurve(unclipped, points);
    unclipped.setPaintAttribute(QwtPlotCurve::ClipPolygons, false);
    QVERIFY(inkNear(drawn(unclipped), 84, 50));
}

void TstGraphConstruction::curveLeavesPainterClippingAsItWas()
{
    ZelnorPlotCurve curve;
    prepareCurve(curve, {{0, 5}, {20, 5}});
    QImage image = blankImage();
    QPainter painter(&image);

    curve.draw(&painter, mapX(), mapY(), canvas);
    QVERIFY(!painter.hasClipping());

    painter.setClipRect(QRect(0, 0, 60, 100));
    curve.draw(&painter, mapX(), mapY(), canvas);
    QVERIFY(painter.hasClipping());
    QCOMPARE(painter.clipBoundingRect(), QRectF(0, 0, 60, 100));
}

void TstGraphConstruction::curveStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QPoint>("inked");
    QTest::addColumn<QPoint>("clear");

    // Samples (2, 2) and (8, 8) land on the pixels (32, 68) and (68, 32).
    QTest::newRow("lines") << int(QwtPlotCurve::Lines) << QPoint(50, 50) << QPoint(50, 68);
    QTest::newRow("dots") << int(QwtPlotCurve::Dots) << QPoint(32, 68) << QPoint(50, 50);
    QTest::newRow("sticks") << int(QwtPlotCurve::Sticks) << QPoint(32, 75) << QPoint(50, 50);
    QTest::newRow("steps") << int(QwtPlotCurve::Steps) << QPoint(32, 50) << QPoint(50, 50);
}

void TstGraphConstruction::curveStyles()
{
    QFETCH(int, style);
    QFETCH(QPoint, inked);
    QFETCH(QPoint, clear);

    ZelnorPlotCurve curve;
    prepareCurve(curve, {{2, 2}, {8, 8}});
    curve.setStyle(QwtPlotCurve::CurveStyle(style));
    const QImage image = drawn(curve);
    QVERIFY(inkNear(image, inked.x(), inked.y()));
    QVERIFY(!inkNear(image, clear.x(), clear.y()));

    curve.setStyle(QwtPlotCurve::NoCurve);
    QVERIFY(blank(drawn(curve)));
}

void TstGraphConstruction::fittedCurveIsDrawnWhole()
{
    // Drawing only from the second sample leaves out the first segment, unless
    // the curve is fitted, which always takes every sample.
    ZelnorPlotCurve curve;
    prepareCurve(curve, {{1, 5}, {5, 5}, {9, 5}});
    QVERIFY(!inkNear(drawn(curve, 1, 2), 35, 50));
    QVERIFY(inkNear(drawn(curve, 1, 2), 65, 50));

    curve.setCurveAttribute(QwtPlotCurve::Fitted, true);
    QVERIFY(inkNear(drawn(curve, 1, 2), 35, 50));
    QVERIFY(inkNear(drawn(curve, 1, 2), 65, 50));
}

QTEST_MAIN(TstGraphConstruction)
#include "tst_graphconstruction.moc"
