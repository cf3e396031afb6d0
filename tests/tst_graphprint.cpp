// Printing a graph window: the page is drawn on white at the page size while
// the screen keeps its background and the window its size.
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "testsupport.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QColor grey(128, 128, 128);

// Stands in for the window's own drawing: fills the window with the background
// the main window asks for, and notes each paint.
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
    };
    QVector<Paint> paints;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        paints.append({widget->size(), mainWindow->blackBackground});
        QPainter painter(widget);
        painter.fillRect(widget->rect(), mainWindow->blackBackground ? Qt::black : Qt::white);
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
    window = new MdiGraphChild(mainWindow.get(), mainWindow->mdiArea);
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
    QVERIFY(mainWindow->blackBackground);
    QCOMPARE(window->size(), screenSize);
    const QImage screen = window->grab().toImage();
    QCOMPARE(screen.size(), screenSize);
    QCOMPARE(screen.pixelColor(screenSize.width() / 2, screenSize.height() / 2), QColor(Qt::black));
}

void TstGraphPrint::pageIsDrawnOnWhite()
{
    QImage page(800, 1100, QImage::Format_RGB32);
    page.fill(grey);
    {
        QPainter pagePainter(&page);
        window->renderPage(&pagePainter, page.rect());
        // The page's painter comes back as it was handed over.
        QVERIFY(pagePainter.transform().isIdentity());
    }

    QVERIFY(hasPaintAt(painter->paints, QSize(700, 1000), false));
    // The window lies 50 pixels in from the page's top left corner.
    QCOMPARE(page.pixelColor(50, 50), QColor(Qt::white));
    QCOMPARE(page.pixelColor(400, 550), QColor(Qt::white));
    QCOMPARE(page.pixelColor(749, 1049), QColor(Qt::white));
    QCOMPARE(page.pixelColor(49, 49), grey);
    QCOMPARE(page.pixelColor(750, 550), grey);
    QCOMPARE(page.pixelColor(400, 1050), grey);
    checkScreenUnchanged();
}

void TstGraphPrint::printsToPdf()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("plot.pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);

    window->printOn(&printer);

    const QSize pageSize = printer.pageRect(QPrinter::DevicePixel).toRect().size();
    QVERIFY(pageSize.width() > 500);
    QVERIFY(hasPaintAt(painter->paints, pageSize - QSize(100, 100), false));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray contents = pdf.readAll();
    QVERIFY(contents.startsWith("%PDF-"));
    QCOMPARE(contents.count("/Type /Page\n"), 1);
    checkScreenUnchanged();
}

void TstGraphPrint::cancelledDialogChangesNothing()
{
    bool dialogShown = false;
    QTimer::singleShot(0, [&dialogShown] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->reject();
        }
    });
    painter->paints.clear();
    window->print();

    QVERIFY(dialogShown);
    for (const auto &paint : qAsConst(painter->paints)) {
        QCOMPARE(paint.size, screenSize);
        QVERIFY(paint.black);
    }
    checkScreenUnchanged();
}

QTEST_MAIN(TstGraphPrint)
#include "tst_graphprint.moc"
