// Printing a graph window: the page is drawn on white at the page size while
// the screen keeps its background and the window its size.
#include "graphpalette.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "modalanswerer.h"
#include "printedpages.h"
#include "samplerecords.h"
#include "testcolours.h"
#include "testsupport.h"
#include "viewstate.h"

#include <QImage>
#include <QMdiArea>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

using TestColours::pageGrey;

// Stands in for the window's own drawing: fills the window with the background
// it would paint on, and notes each paint together with the main window's
// background choice at that moment.
class BackgroundPainter : public QObject
{
public:
    explicit BackgroundPainter(MainWindow *mainWindow)
        : mainWindow(mainWindow)
    {
    }

    struct Paint
    {
        QSize size;
        bool black;
        bool screenBlack;
    };
    QVector<Paint> paints;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *window = static_cast<MdiGraphChild *>(watched);
        const bool black = window->paintOptions().blackBackground;
        paints.append({window->size(), black, mainWindow->viewState()->options().blackBackground});
        QPainter painter(window);
        painter.fillRect(window->rect(), black ? Qt::black : Qt::white);
        return true;
    }

private:
    MainWindow *mainWindow;
};

bool hasPaintAt(const QVector<BackgroundPainter::Paint> &paints, const QSize &size, bool black)
{
    for (const auto &paint : paints) {
        if (paint.size == size && paint.black == black)
            return true;
    }
    return false;
}

} // namespace

class TstGraphPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageIsDrawnOnWhite();
    void printsToPdf();
    void cancelledDialogChangesNothing();
    void dialogOffersLandscape();
    void graphIsPrintedOnWhite();

private:
    void checkScreenUnchanged();

    std::unique_ptr<MainWindow> mainWindow;
    MdiGraphChild *window = nullptr;
    std::unique_ptr<BackgroundPainter> painter;
    const QSize screenSize{520, 330};
};

void TstGraphPrint::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstGraphPrint::init()
{
    TestSupport::clearSettings();
    mainWindow.reset(new MainWindow);
    mainWindow->setBlackBack();
    window =
        TestSupport::newGraphWindow(mainWindow->viewState(), TestSupport::mdiArea(*mainWindow));
    window->resize(screenSize);
    painter.reset(new BackgroundPainter(mainWindow.get()));
    window->installEventFilter(painter.get());
}

void TstGraphPrint::cleanup()
{
    mainWindow.reset();
    painter.reset();
}

void TstGraphPrint::checkScreenUnchanged()
{
    // The main window's choice held while the page was drawn, too.
    for (const auto &paint : qAsConst(painter->paints))
        QVERIFY(paint.screenBlack);
    QVERIFY(mainWindow->viewState()->options().blackBackground);
    QCOMPARE(window->size(), screenSize);
    const QImage screen = window->grab().toImage();
    QCOMPARE(screen.size(), screenSize);
    QCOMPARE(screen.pixelColor(screenSize.width() / 2, screenSize.height() / 2), QColor(Qt::black));
}

void TstGraphPrint::pageIsDrawnOnWhite()
{
    const PrintedPages::Page printed =
            PrintedPages::render([this](QPainter *pagePainter, const QRect &pageRect) {
                window->printer().renderPage(pagePainter, pageRect);
            });
    // The page's painter comes back as it was handed over.
    QVERIFY(printed.painterRestored);
    const QImage &page = printed.image;

    QVERIFY(hasPaintAt(painter->paints, QSize(700, 1000), false));
    // The window lies 50 pixels in from the page's top left corner.
    QCOMPARE(page.pixelColor(50, 50), QColor(Qt::white));
    QCOMPARE(page.pixelColor(400, 550), QColor(Qt::white));
    QCOMPARE(page.pixelColor(749, 1049), QColor(Qt::white));
    QCOMPARE(page.pixelColor(49, 49), pageGrey);
    QCOMPARE(page.pixelColor(750, 550), pageGrey);
    QCOMPARE(page.pixelColor(400, 1050), pageGrey);
    checkScreenUnchanged();
}

void TstGraphPrint::printsToPdf()
{
    QSize pageSize;
    const int pages = PrintedPages::pdfPageCount([&](QPagedPaintDevice *printer) {
        window->printer().printOn(printer);
        pageSize = printer->pageLayout().paintRectPixels(printer->logicalDpiX()).size();
    });

    QVERIFY(pageSize.width() > 500);
    QVERIFY(hasPaintAt(painter->paints, pageSize - QSize(100, 100), false));
    QCOMPARE(pages, 1);
    checkScreenUnchanged();
}

void TstGraphPrint::cancelledDialogChangesNothing()
{
    painter->paints.clear();
    ModalAnswerer answerer;
    window->printer().print();

    QCOMPARE(answerer.dialogsSeen(), 1);
    QVERIFY(!answerer.gaveUp());
    for (const auto &paint : qAsConst(painter->paints)) {
        QCOMPARE(paint.size, screenSize);
        QVERIFY(paint.black);
    }
    checkScreenUnchanged();
}

void TstGraphPrint::dialogOffersLandscape()
{
    std::optional<QPageLayout::Orientation> offered;
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&offered](QDialog *dialog) {
        if (auto *printDialog = qobject_cast<QPrintDialog *>(dialog))
            offered = printDialog->printer()->pageLayout().orientation();
    }));
    window->printer().print();
    QCOMPARE(answerer.dialogsSeen(), 1);
    QVERIFY(offered.has_value());
    QCOMPARE(*offered, QPageLayout::Landscape);
}

void TstGraphPrint::graphIsPrintedOnWhite()
{
    // The window's own drawing this time, with a charge run in it.
    window->removeEventFilter(painter.get());
    SampleRecords::feed(*window->run(), SampleRecords::charge(200));

    const QImage page =
            PrintedPages::render([this](QPainter *pagePainter, const QRect &pageRect) {
                window->printer().renderPage(pagePainter, pageRect);
            }).image;

    // Drawn at 700 x 1000 from (50, 50): the time axis lies 24 pixels above the
    // window's bottom, in the axis colour meant for white paper.
    const int timeAxisY = 50 + 999 - 24;
    QCOMPARE(page.pixelColor(300, timeAxisY), GraphPalette::onWhite.axis);
    // Background left of the plot, above the window-number box.
    QCOMPARE(page.pixelColor(55, timeAxisY - 5), QColor(Qt::white));
    QCOMPARE(page.pixelColor(55, 60), QColor(Qt::white));

    QVERIFY(mainWindow->viewState()->options().blackBackground);
    QCOMPARE(window->size(), screenSize);
    const QImage screen = window->grab().toImage();
    const int screenAxisY = screenSize.height() - 1 - 24;
    QCOMPARE(screen.pixelColor(300, screenAxisY), GraphPalette::onBlack.axis);
    QCOMPARE(screen.pixelColor(5, screenAxisY - 5), QColor(Qt::black));
}

QTEST_MAIN(TstGraphPrint)
#include "tst_graphprint.moc"
