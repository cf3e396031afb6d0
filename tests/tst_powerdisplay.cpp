// The bar display painted into images: the cell columns, the level band, the
// bars of the three kinds of value with their labels, "NO DATA", the window
// number and the print on white.
#include "mainwindow.h"
#include "modalanswerer.h"
#include "powerbargeometry.h"
#include "powerdisplay.h"
#include "printedpages.h"
#include "renderprobe.h"
#include "samplerecords.h"
#include "testcolours.h"
#include "testsupport.h"
#include "viewstate.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

using namespace TestColours;

// At this size the zero line of the voltage view lies on row 98, the +-100 mV
// ends on rows 28 and 168, the level band's base on row 252.
const QSize screen(470, 280);

using SampleRecords::balancerRecord;

QVector<PowerBarGeometry::Column> columns(int count)
{
    return PowerBarGeometry(screen).columns(count);
}

int centre(const PowerBarGeometry::Column &column)
{
    return column.left + column.width / 2;
}

// Near the column's left edge, clear of the centred labels.
int edge(const PowerBarGeometry::Column &column)
{
    return column.left + 2;
}

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// True when the area of the image shows the text exactly as the display's font
// draws it alone into the box on the background.
bool showsText(const QImage &image, const QRect &box, Qt::Alignment alignment,
               const QString &text, const QColor &pen, const QColor &background,
               const QRect &compared = QRect())
{
    QImage alone(image.size(), image.format());
    alone.fill(background);
    {
        QPainter painter(&alone);
        painter.setFont(PowerDisplay::labelFont());
        painter.setPen(pen);
        painter.drawText(box, int(alignment), text);
    }
    const QRect area = compared.isNull() ? box : compared;
    return image.copy(area) == alone.copy(area);
}

bool showsWhiteText(const QImage &image, const QRect &box, Qt::Alignment alignment,
                    const QString &text, const QRect &compared = QRect())
{
    return showsText(image, box, alignment, text, white, black, compared);
}

} // namespace

class TstPowerDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void columnLayout_data();
    void columnLayout();

    void levelBand();
    void voltageDeviationBars();
    void deviationBeyondScaleIsCapped();
    void balancingChargeBar_data();
    void balancingChargeBar();
    void resistanceExcessBars();
    void excessPercentOfExtremeReadings_data();
    void excessPercentOfExtremeReadings();
    void excessOfUnreadCellBesideLargestReading();
    void resistanceUpdateKeepsBars();
    void recordWithoutBalancerDataShowsNoData();
    void windowNumberBox_data();
    void windowNumberBox();

    void pageIsDrawnOnWhite();
    void printsToPdf();
    void cancelledPrintDialogChangesNothing();

private:
    QImage show(Zelnor3Data data, int nrWin = 1, bool updateRic = false);
    void checkScreenUnchanged();

    std::unique_ptr<MainWindow> mainWindow;
    PowerDisplay *display = nullptr;
};

void TstPowerDisplay::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstPowerDisplay::init()
{
    TestSupport::clearSettings();
    mainWindow.reset(new MainWindow);
    display = mainWindow->powerDisplay();
}

void TstPowerDisplay::cleanup()
{
    mainWindow.reset();
}

QImage TstPowerDisplay::show(Zelnor3Data data, int nrWin, bool updateRic)
{
    display->updateData(data, nrWin, updateRic);
    return RenderProbe::paint(*display, screen);
}

void TstPowerDisplay::checkScreenUnchanged()
{
    QVERIFY(display->blackBackground);
    QCOMPARE(display->size(), screen);
    const QImage image = display->grab().toImage();
    QCOMPARE(image.size(), screen);
    QCOMPARE(at(image, 5, 5), black);
    QVERIFY(RenderProbe::contains(image, image.rect(), green));
    // The cell numbers are white again.
    QVERIFY(RenderProbe::containsShade(image, QRect(0, 253, 470, 14), white, black));
}

void TstPowerDisplay::columnLayout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("lefts");
    QTest::addColumn<int>("columnWidth");

    QTest::newRow("three cells") << 470 << 3 << QVector<int>{39, 183, 326} << 104;
    QTest::newRow("one cell") << 470 << 1 << QVector<int>{39} << 312;
    // Nine spare pixels widen the first nine gaps.
    QTest::newRow("sixteen cells") << 470 << 16
                                   << QVector<int>{39, 64, 89, 114, 139, 164, 189, 214, 239, 264,
                                                   288, 312, 336, 360, 384, 408}
                                   << 19;
    QTest::newRow("narrow") << 100 << 1 << QVector<int>{39} << 16;
    QTest::newRow("79 pixels wide") << 79 << 1 << QVector<int>{} << 0;
    QTest::newRow("too narrow for the cells") << 90 << 16 << QVector<int>{} << 0;
}

void TstPowerDisplay::columnLayout()
{
    QFETCH(int, width);
    QFETCH(int, count);
    QFETCH(QVector<int>, lefts);
    QFETCH(int, columnWidth);

    const QVector<PowerBarGeometry::Column> laidOut =
            PowerBarGeometry(QSize(width, 280)).columns(count);
    QVector<int> laidOutLefts;
    for (const PowerBarGeometry::Column &column : laidOut) {
        laidOutLefts << column.left;
        QCOMPARE(column.width, columnWidth);
    }
    QCOMPARE(laidOutLefts, lefts);
}

void TstPowerDisplay::levelBand()
{
    Zelnor3Data data = balancerRecord({4200, 4200, 4200});
    data.cells[0].balanceLevel = 0;
    data.cells[1].balanceLevel = 50;
    data.cells[2].balanceLevel = 100;
    const QImage image = show(data);
    const auto cells = columns(3);

    // The grey base on row 252; 50 % rises 21 rows above it, 100 % 42 rows.
    QCOMPARE(at(image, 32, 252), grey);
    QCOMPARE(at(image, centre(cells[0]), 252), red);
    QCOMPARE(at(image, centre(cells[0]), 251), black);
    QCOMPARE(at(image, centre(cells[1]), 231), red);
    QCOMPARE(at(image, centre(cells[1]), 230), black);
    QCOMPARE(at(image, centre(cells[2]), 210), red);
    // Outlined, not filled, over the column's width.
    QCOMPARE(at(image, centre(cells[1]), 240), black);
    QCOMPARE(at(image, cells[1].left, 240), red);
    QCOMPARE(at(image, cells[1].left + cells[1].width - 1, 240), red);
    QCOMPARE(at(image, cells[1].left + cells[1].width, 240), black);
    QCOMPARE(RenderProbe::count(image, QRect(0, 231, 470, 1), red), cells[1].width + 2);

    QVERIFY(showsWhiteText(image, QRect(cells[1].left, 216, cells[1].width, 15),
                           Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("50")));
    QVERIFY(showsWhiteText(image, QRect(cells[2].left, 195, cells[2].width, 15),
                           Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("100")));
    for (int c = 0; c < 3; ++c) {
        const QRect numberBox(cells[c].left, 252, cells[c].width, 15);
        QVERIFY(showsWhiteText(image, numberBox, Qt::AlignCenter, QString::number(c + 1),
                               numberBox.adjusted(0, 1, 0, 0)));
    }
    QVERIFY(RenderProbe::containsShade(image, QRect(440, 184, 30, 13), red, black));
}

void TstPowerDisplay::voltageDeviationBars()
{
    const QImage image = show(balancerRecord({4190, 4200, 4210}));
    const auto cells = columns(3);

    // -10 mV: 7 rows below the zero line; 0: on it; +10 mV: 7 rows above.
    QCOMPARE(at(image, edge(cells[0]), 105), green);
    QCOMPARE(at(image, edge(cells[0]), 106), black);
    QCOMPARE(at(image, edge(cells[0]), 97), black);
    QCOMPARE(at(image, edge(cells[1]), 98), green);
    QCOMPARE(at(image, edge(cells[1]), 97), black);
    QCOMPARE(at(image, edge(cells[1]), 99), black);
    QCOMPARE(at(image, edge(cells[2]), 91), green);
    QCOMPARE(at(image, edge(cells[2]), 90), black);
    QCOMPARE(at(image, edge(cells[2]), 99), black);
    QCOMPARE(RenderProbe::count(image, QRect(0, 100, 470, 1), green), cells[0].width);

    QVERIFY(showsWhiteText(image, QRect(cells[0].left, 105, cells[0].width, 15),
                           Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("-10"),
                           QRect(cells[0].left, 106, cells[0].width, 14)));
    QVERIFY(showsWhiteText(image, QRect(cells[1].left, 83, cells[1].width, 15),
                           Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("0")));
    QVERIFY(showsWhiteText(image, QRect(cells[2].left, 76, cells[2].width, 15),
                           Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("10")));

    // The scale: grey lines with their labels on the left.
    QCOMPARE(at(image, 32, 98), grey);
    QCOMPARE(at(image, 32, 27), grey);
    QCOMPARE(at(image, 32, 169), grey);
    QCOMPARE(at(image, 32, 62), grey);
    QCOMPARE(at(image, 32, 134), grey);
    QCOMPARE(at(image, 29, 98), black);
    QVERIFY(showsText(image, QRect(5, 90, 23, 15), Qt::AlignRight | Qt::AlignVCenter,
                      QStringLiteral("0"), grey, black));
    QVERIFY(showsText(image, QRect(5, 161, 23, 15), Qt::AlignRight | Qt::AlignVCenter,
                      QStringLiteral("-100"), grey, black));
    QVERIFY(RenderProbe::containsShade(image, QRect(440, 8, 30, 14), green, black));
}

void TstPowerDisplay::deviationBeyondScaleIsCapped()
{
    const QImage image = show(balancerRecord({4050, 4200, 4350}));
    const auto cells = columns(3);
    const QRect upper = QRect(cells[2].left, 0, cells[2].width, 1);

    // +150 mV: green up to the +100 line, a red cap on it, black just inside.
    QCOMPARE(at(image, centre(cells[2]), 30), green);
    QCOMPARE(at(image, centre(cells[2]), 29), black);
    QCOMPARE(RenderProbe::count(image, upper.translated(0, 28), red), cells[2].width);
    QCOMPARE(RenderProbe::count(image, upper.translated(0, 27), red), cells[2].width);
    QCOMPARE(RenderProbe::count(image, upper.translated(0, 26), red), 0);
    QCOMPARE(RenderProbe::count(image, QRect(cells[2].left, 0, cells[2].width, 27), green), 0);
    QVERIFY(showsWhiteText(image, QRect(cells[2].left, 12, cells[2].width, 15),
                           Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("150")));

    // -150 mV: down to the -100 line.
    QCOMPARE(at(image, edge(cells[0]), 166), green);
    QCOMPARE(at(image, edge(cells[0]), 167), black);
    QCOMPARE(at(image, edge(cells[0]), 168), red);
    QCOMPARE(at(image, edge(cells[0]), 169), red);
    QCOMPARE(RenderProbe::count(image, QRect(cells[0].left, 170, cells[0].width, 80), green), 0);
    QVERIFY(showsWhiteText(image, QRect(cells[0].left, 168, cells[0].width, 15),
                           Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("-150"),
                           QRect(cells[0].left, 170, cells[0].width, 13)));
}

void TstPowerDisplay::balancingChargeBar_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("milliampHours");
    QTest::addColumn<int>("top");

    // The base lies on row 182; the full scale is 140 rows.
    QTest::newRow("nothing yet") << 12 << 0 << 182;
    QTest::newRow("half the scale") << 12 << 6 << 112;
    QTest::newRow("the whole scale") << 12 << 12 << 42;
    QTest::newRow("beyond the scale") << 12 << 20 << 42;
    QTest::newRow("scale of nothing") << 0 << 5 << 112;
}

void TstPowerDisplay::balancingChargeBar()
{
    QFETCH(int, scale);
    QFETCH(int, milliampHours);
    QFETCH(int, top);
    mainWindow->viewState()->setCellValueView(1);
    Zelnor3Data data = balancerRecord({4200});
    data.balanceCharge = scale;
    data.cells[0].balanceCharge = milliampHours * 360000 + 359999;
    const QImage image = show(data);
    const PowerBarGeometry::Column cell = columns(1).at(0);

    QCOMPARE(at(image, edge(cell), top), red);
    QCOMPARE(at(image, edge(cell), top - 1), black);
    QCOMPARE(at(image, edge(cell), 182), red);
    QCOMPARE(at(image, edge(cell), 183), black);
    QCOMPARE(at(image, 32, 182), grey);
    QVERIFY(showsWhiteText(image, QRect(cell.left - 5, top - 15, cell.width + 10, 15),
                           Qt::AlignHCenter | Qt::AlignBottom, QString::number(milliampHours)));
    QVERIFY(RenderProbe::containsShade(image, QRect(430, 15, 40, 14), red, black));
}

void TstPowerDisplay::resistanceExcessBars()
{
    mainWindow->viewState()->setCellValueView(2);
    Zelnor3Data data = balancerRecord({4200, 4200, 4200, 4200});
    data.cells[0].resistance = 2.0;
    data.cells[1].resistance = 2.5;
    data.cells[2].resistance = 3.0;
    data.cells[3].resistance = 5.0;
    const QImage image = show(data);
    const auto cells = columns(4);

    // 0 % rests just under the 0 line on row 168; 25 % reaches row 134, 50 %
    // row 99, right under the 50 line.
    QCOMPARE(at(image, edge(cells[0]), 169), orange);
    QCOMPARE(at(image, edge(cells[0]), 168), grey);
    QCOMPARE(at(image, edge(cells[0]), 170), black);
    QCOMPARE(at(image, edge(cells[1]), 134), orange);
    QCOMPARE(at(image, edge(cells[1]), 133), black);
    QCOMPARE(at(image, edge(cells[2]), 99), orange);
    QCOMPARE(at(image, edge(cells[2]), 98), grey);
    // 150 % is cut at 100 % with the red cap.
    QCOMPARE(at(image, centre(cells[3]), 30), orange);
    QCOMPARE(at(image, centre(cells[3]), 29), black);
    QCOMPARE(at(image, centre(cells[3]), 28), red);
    QCOMPARE(at(image, centre(cells[3]), 27), red);
    QCOMPARE(RenderProbe::count(image, QRect(cells[3].left, 0, cells[3].width, 27), orange), 0);

    const int tops[] = {153, 118, 83, 10};
    const char *percentages[] = {"0", "25", "50", "150"};
    for (int c = 0; c < 4; ++c) {
        QVERIFY2(showsWhiteText(image, QRect(cells[c].left, tops[c], cells[c].width, 15),
                                Qt::AlignHCenter | Qt::AlignBottom,
                                QString::fromLatin1(percentages[c])),
                 percentages[c]);
    }
    QVERIFY(showsText(image, QRect(5, 161, 23, 15), Qt::AlignRight | Qt::AlignVCenter,
                      QStringLiteral("0"), grey, black));
    QVERIFY(RenderProbe::containsShade(image, QRect(430, 8, 40, 14), orange, black));
}

void TstPowerDisplay::excessPercentOfExtremeReadings_data()
{
    QTest::addColumn<int>("excess");
    QTest::addColumn<int>("scale");
    QTest::addColumn<qint64>("usableScale");
    QTest::addColumn<qint64>("percent");

    QTest::newRow("a quarter") << 500 << 2000 << qint64(2000) << qint64(25);
    QTest::newRow("scale of nothing") << 1000 << 0 << qint64(10) << qint64(10000);
    QTest::newRow("largest excess over the smallest scale")
            << INT_MAX << 0 << qint64(10) << qint64(21474836470);
    QTest::newRow("smallest excess over the smallest scale")
            << INT_MIN << 5 << qint64(10) << qint64(-21474836479);
    QTest::newRow("scale at the int minimum") << INT_MAX << INT_MIN << qint64(2147483648) << qint64(100);
}

// Neither the size of a scale nor a percentage of it is bound to the int range.
void TstPowerDisplay::excessPercentOfExtremeReadings()
{
    QFETCH(int, excess);
    QFETCH(int, scale);
    QFETCH(qint64, usableScale);
    QFETCH(qint64, percent);
    QCOMPARE(qint64(PowerBarGeometry::usableScale(scale)), usableScale);
    QCOMPARE(qint64(PowerBarGeometry::excessPercent(excess, scale)), percent);
}

void TstPowerDisplay::excessOfUnreadCellBesideLargestReading()
{
    mainWindow->viewState()->setCellValueView(2);
    Zelnor3Data data = balancerRecord({4200, 4200});
    data.cells[1].resistance = INT_MAX / 10.0; // the largest reading a line carries
    const QImage image = show(data);
    const PowerBarGeometry::Column cell = columns(2).at(1);

    // Capped at 100 % and labelled with the whole percentage of the 10 micro-ohm scale.
    QCOMPARE(display->values[1], INT_MAX);
    QCOMPARE(at(image, centre(cell), 28), red);
    QVERIFY(showsWhiteText(image, QRect(cell.left, 10, cell.width, 15),
                           Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("21474836470")));
}

void TstPowerDisplay::resistanceUpdateKeepsBars()
{
    mainWindow->viewState()->setCellValueView(2);
    Zelnor3Data data = balancerRecord({4200, 4200, 4200});
    data.cells[0].resistance = 2.0;
    data.cells[1].resistance = 2.5;
    data.cells[2].resistance = 3.0;
    const QImage before = show(data, 3);

    Zelnor3Data cleared = data;
    for (CellData &cell : cleared.cells)
        cell.resistance = 0.0;
    const QImage after = show(cleared, 12, true);

    // Everything above the window number is as it was.
    const QRect bars(0, 0, screen.width(), screen.height() - 23);
    QCOMPARE(after.copy(bars), before.copy(bars));
    QVERIFY(after != before);
    QVERIFY(RenderProbe::contains(after, bars, orange));
}

void TstPowerDisplay::recordWithoutBalancerDataShowsNoData()
{
    show(balancerRecord({4190, 4210}));
    Zelnor3Data charger = balancerRecord({4190, 4210});
    charger.flag5 = '_';
    const QImage image = show(charger, 4);

    QVERIFY(RenderProbe::containsShade(image, QRect(0, 125, 470, 30), QColor(191, 191, 191),
                                       black));
    // No bars, no scale lines.
    for (const QColor &colour : {red, green, white})
        QVERIFY2(!RenderProbe::contains(image, image.rect(), colour), qPrintable(colour.name()));
    QCOMPARE(at(image, 32, 98), black);
    QCOMPARE(at(image, 32, 252), black);
    QVERIFY(RenderProbe::contains(image, QRect(0, 258, 12, 21), yellow));
}

void TstPowerDisplay::windowNumberBox_data()
{
    QTest::addColumn<int>("nrWin");
    QTest::addColumn<int>("filledWidth");
    QTest::newRow("window 4") << 4 << 8;
    QTest::newRow("window 12") << 12 << 12;
    QTest::newRow("no window") << -1 << 0;
}

void TstPowerDisplay::windowNumberBox()
{
    QFETCH(int, nrWin);
    QFETCH(int, filledWidth);
    const QImage image = show(balancerRecord({4200, 4200}), nrWin);

    // The box spans rows 258 to 278 from x = 1, outlined in black.
    const QRect corner(0, 250, 40, 30);
    QCOMPARE(RenderProbe::count(image, QRect(0, 259, 40, 1), yellow), filledWidth);
    if (filledWidth > 0) {
        QCOMPARE(at(image, 2, 259), yellow);
        QCOMPARE(at(image, 2, 277), yellow);
        QCOMPARE(at(image, 2, 278), black);
        QCOMPARE(at(image, 2, 258), black);
        QCOMPARE(RenderProbe::count(image, QRect(0, 257, 40, 1), yellow), 0);
        QVERIFY(RenderProbe::containsShade(image, QRect(2, 259, filledWidth, 19), black, yellow));
    } else {
        QVERIFY(!RenderProbe::contains(image, corner, yellow));
    }
}

void TstPowerDisplay::pageIsDrawnOnWhite()
{
    display->resize(screen);
    Zelnor3Data data = balancerRecord({4190, 4200, 4210});
    display->updateData(data, 1);
    const PrintedPages::Page printed =
            PrintedPages::render([this](QPainter *painter, const QRect &pageRect) {
                display->printer().renderPage(painter, pageRect);
            });
    QVERIFY(printed.painterRestored);
    const QImage &page = printed.image;

    // 700 x 1000 pixels from (50, 50), on white, its numbers in black.
    QCOMPARE(at(page, 50, 50), white);
    QCOMPARE(at(page, 749, 1049), white);
    QCOMPARE(at(page, 49, 49), pageGrey);
    QCOMPARE(at(page, 750, 500), pageGrey);
    QVERIFY(RenderProbe::contains(page, QRect(50, 50, 700, 1000), green));
    // The cell numbers under the level band, whose base lies on row 900 of the window.
    QVERIFY(RenderProbe::containsShade(page, QRect(50, 951, 700, 14), black, white));
    checkScreenUnchanged();
}

void TstPowerDisplay::printsToPdf()
{
    display->resize(screen);
    Zelnor3Data data = balancerRecord({4190, 4200, 4210});
    display->updateData(data, 1);
    QCOMPARE(PrintedPages::pdfPageCount(
                     [this](QPagedPaintDevice *printer) { display->printer().printOn(printer); }),
             1);
    checkScreenUnchanged();
}

void TstPowerDisplay::cancelledPrintDialogChangesNothing()
{
    display->resize(screen);
    Zelnor3Data data = balancerRecord({4190, 4200, 4210});
    display->updateData(data, 1);
    ModalAnswerer answerer;
    display->printer().print();
    QCOMPARE(answerer.dialogsSeen(), 1);
    QVERIFY(!answerer.gaveUp());
    checkScreenUnchanged();
}

QTEST_MAIN(TstPowerDisplay)
#include "tst_powerdisplay.moc"
