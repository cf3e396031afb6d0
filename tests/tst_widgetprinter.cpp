// The printing pattern that every window shares: the window drawn on white at
// the page size, 50 pixels in, and given back its screen size and colours.
#include "printedpages.h"
#include "testcolours.h"
#include "widgetprinter.h"
#include "windowbackground.h"

#include <QImage>
#include <QtTest>

namespace {

using TestColours::pageGrey;
using TestColours::red;

// A window that keeps its background colour itself, as the tool windows do,
// with one red child.
class ToolWindow : public QWidget
{
public:
    ToolWindow()
    {
        auto *child = new QWidget(this);
        child->setGeometry(10, 10, 20, 20);
        fillWindowBackground(child, red);
        setBlackBackground();
    }

    void setBlackBackground()
    {
        blackBackground = true;
        fillWindowBackground(this, Qt::black);
    }
    void setWhiteBackground()
    {
        blackBackground = false;
        fillWindowBackground(this, Qt::white);
    }

    bool blackBackground = true;
};

} // namespace

class TstWidgetPrinter : public QObject
{
    Q_OBJECT

private slots:
    void pageIsDrawnOnWhite_data();
    void pageIsDrawnOnWhite();
};

void TstWidgetPrinter::pageIsDrawnOnWhite_data()
{
    QTest::addColumn<bool>("screenOnBlack");

    QTest::newRow("black screen") << true;
    QTest::newRow("white screen") << false;
}

void TstWidgetPrinter::pageIsDrawnOnWhite()
{
    QFETCH(bool, screenOnBlack);

    ToolWindow window;
    if (!screenOnBlack)
        window.setWhiteBackground();
    window.resize(300, 200);
    const WidgetPrinter printer(
            &window, WidgetPrinter::ownBackgroundSwitch(&window, &window.blackBackground));

    const PrintedPages::Page printed =
            PrintedPages::render([&printer](QPainter *painter, const QRect &pageRect) {
                printer.renderPage(painter, pageRect);
            });
    QVERIFY(printed.painterRestored);
    const QImage &page = printed.image;

    // Resized to 700 x 1000 and drawn from (50, 50), its child with it.
    QCOMPARE(page.pixelColor(50, 50), QColor(Qt::white));
    QCOMPARE(page.pixelColor(749, 1049), QColor(Qt::white));
    QCOMPARE(page.pixelColor(49, 49), pageGrey);
    QCOMPARE(page.pixelColor(750, 500), pageGrey);
    QCOMPARE(page.pixelColor(400, 1050), pageGrey);
    QCOMPARE(page.pixelColor(60, 60), red);
    QCOMPARE(page.pixelColor(79, 79), red);
    QCOMPARE(page.pixelColor(80, 80), QColor(Qt::white));

    QCOMPARE(window.size(), QSize(300, 200));
    QCOMPARE(window.blackBackground, screenOnBlack);
    const QImage screen = window.grab().toImage();
    QCOMPARE(screen.pixelColor(150, 150), QColor(screenOnBlack ? Qt::black : Qt::white));
}

QTEST_MAIN(TstWidgetPrinter)
#include "tst_widgetprinter.moc"
