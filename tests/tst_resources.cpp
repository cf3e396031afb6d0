#include <QtTest>

#include <QDialog>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

namespace {

QString builtInStyleSheet()
{
    QFile file(":/files/application.qss");
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// True when the image has both see-through background and drawn content.
bool isDrawnOnTransparentBackground(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    bool transparent = false;
    bool opaque = false;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(argb.pixel(x, y));
            transparent = transparent || alpha == 0;
            opaque = opaque || alpha == 255;
        }
    }
    return transparent && opaque;
}

} // namespace

class TstResources : public QObject
{
    Q_OBJECT

private slots:
    void iconHasListedSize_data();
    void iconHasListedSize();
    void unshownImagesAreCarried_data();
    void unshownImagesAreCarried();
    void familyIconHoldsSmallAndLargeImage();
    void emptyStyleSheetIsCarried();
    void aboutLinksUseSixteenPixelFont_data();
    void aboutLinksUseSixteenPixelFont();
    void energyButtonTextIsRed();
    void aboutFormLabelsStayRegular();
};

void TstResources::iconHasListedSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("zelnor") << ":/Icons/zelnor.png" << QSize(32, 32);
    QTest::newRow("open") << ":/Icons/open.png" << QSize(16, 16);
    QTest::newRow("save") << ":/Icons/save.png" << QSize(16, 16);
    QTest::newRow("preferences") << ":/Icons/preferences.png" << QSize(32, 32);
    QTest::newRow("exit") << ":/Icons/exit.png" << QSize(32, 32);
    QTest::newRow("tile") << ":/Icons/tile.png" << QSize(16, 16);
    QTest::newRow("stack") << ":/Icons/stack.png" << QSize(16, 16);
    QTest::newRow("record") << ":/Icons/record.png" << QSize(32, 32);
    QTest::newRow("clock-icon") << ":/Icons/clock-icon.png" << QSize(48, 48);
    QTest::newRow("data") << ":/Icons/data.png" << QSize(24, 24);
    QTest::newRow("wyk") << ":/Icons/wyk.png" << QSize(20, 17);
    QTest::newRow("wykbar") << ":/Icons/wykbar.png" << QSize(20, 17);
    QTest::newRow("stop_sign") << ":/Icons/stop_sign.png" << QSize(24, 24);
    QTest::newRow("finish") << ":/Icons/finish.png" << QSize(64, 64);
    QTest::newRow("cancel") << ":/Icons/cancel.png" << QSize(64, 64);
    QTest::newRow("error") << ":/Icons/error.png" << QSize(64, 64);
    QTest::newRow("z2p") << ":/Icons/z2p.png" << QSize(182, 125);
    QTest::newRow("control-left") << ":/Icons/control-left.png" << QSize(16, 16);
    QTest::newRow("control-right") << ":/Icons/control-right.png" << QSize(16, 16);
    QTest::newRow("cell") << ":/Icons/cell.png" << QSize(19, 16);
}

void TstResources::iconHasListedSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    QVERIFY(isDrawnOnTransparentBackground(image));
}

void TstResources::unshownImagesAreCarried_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("saveAll") << ":/Icons/saveAll.png";
    QTest::newRow("remote-control-icon") << ":/Icons/remote-control-icon.png";
    QTest::newRow("stack2") << ":/Icons/stack2.png";
    QTest::newRow("tile2") << ":/Icons/tile2.png";
}

void TstResources::unshownImagesAreCarried()
{
    QFETCH(QString, path);

    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QVERIFY(isDrawnOnTransparentBackground(image));
}

void TstResources::familyIconHoldsSmallAndLargeImage()
{
    const QString path(":/Icons/Zelnor.ico");

    QVERIFY(!QImage(path).isNull());

    const QIcon icon(path);
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));

    // Each stored size is a real picture, not an empty frame.
    QImageReader reader(path);
    QCOMPARE(reader.imageCount(), 2);
    for (int i = 0; i < reader.imageCount(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        QVERIFY(isDrawnOnTransparentBackground(reader.read()));
    }
}

void TstResources::emptyStyleSheetIsCarried()
{
    QFile file(":/files/nostyle.qss");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.size(), 0);
}

void TstResources::aboutLinksUseSixteenPixelFont_data()
{
    QTest::addColumn<QString>("objectName");

    QTest::newRow("first link") << "dialogAboutUrl1";
    QTest::newRow("second link") << "dialogAboutUrl2";
}

void TstResources::aboutLinksUseSixteenPixelFont()
{
    QFETCH(QString, objectName);

    QWidget window;
    window.setStyleSheet(builtInStyleSheet());
    auto link = new QLabel("https://example.org", &window);
    link->setObjectName(objectName);
    link->ensurePolished();

    QCOMPARE(link->font().pixelSize(), 16);
}

void TstResources::energyButtonTextIsRed()
{
    QWidget window;
    window.setStyleSheet(builtInStyleSheet());
    auto button = new QToolButton(&window);
    button->setObjectName("energyAction");
    button->setText(" Vc ");
    button->ensurePolished();

    QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(Qt::red));
}

// The sheet's bold rule for the About form names it as a type, so the labels
// of the About box keep their normal weight.
void TstResources::aboutFormLabelsStayRegular()
{
    QDialog about;
    about.setObjectName("DialogAbout");
    about.setStyleSheet(builtInStyleSheet());
    auto version = new QLabel("Version V4.57", &about);
    version->setObjectName("dialogAboutWersja");
    version->ensurePolished();

    QVERIFY(!version->font().bold());
}

QTEST_MAIN(TstResources)
#include "tst_resources.moc"
