// The About box as the main window's Help menu runs it.
#include "about.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "testsupport.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

class tst_About : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aboutBox();
};

void tst_About::initTestCase()
{
    TestSupport::prepareApplication();
    TestSupport::clearSettings();
}

void tst_About::aboutBox()
{
    MainWindow window;
    QString title;
    QWidget *parent = nullptr;
    QSize minimumSize;
    QSize maximumSize;
    QString version;
    QImage picture;
    QStringList links;
    ModalAnswerer answerer([&](QWidget *modal) {
        auto *about = qobject_cast<About *>(modal);
        if (!about) {
            ModalAnswerer::reject(modal);
            return;
        }
        title = about->windowTitle();
        parent = about->parentWidget();
        minimumSize = about->minimumSize();
        maximumSize = about->maximumSize();
        version = about->findChild<QLabel *>(QStringLiteral("dialogAboutWersja"))->text();
        picture = about->findChild<QLabel *>(QStringLiteral("dialogAboutPicture"))
                      ->pixmap(Qt::ReturnByValue)
                      .toImage();
        for (const char *name : {"dialogAboutUrl1", "dialogAboutUrl2"}) {
            const auto *label = about->findChild<QLabel *>(QLatin1String(name));
            if (label->textFormat() == Qt::RichText && label->openExternalLinks())
                links << label->text();
        }
        about->findChild<QPushButton *>(QStringLiteral("dialogAboutButtonOK"))->click();
    });

    TestSupport::action(window, "aboutAct")->trigger();

    QCOMPARE(answerer.dialogsSeen(), 1);
    QVERIFY(!answerer.gaveUp());
    QCOMPARE(title, QStringLiteral("About"));
    QCOMPARE(parent, &window);
    QCOMPARE(minimumSize, QSize(300, 300));
    QCOMPARE(maximumSize, QSize(300, 300));
    QCOMPARE(version, QStringLiteral("Version V4.57"));
    QCOMPARE(picture, QImage(QStringLiteral(":/Icons/z2p.png")).convertToFormat(picture.format()));
    // Two different links, each showing its own address.
    QCOMPARE(links.size(), 2);
    QVERIFY(links.at(0) != links.at(1));
    const QRegularExpression link(QStringLiteral("^<a href=\"(https://[^\"]+)\">\\1</a>$"));
    for (const QString &text : qAsConst(links))
        QVERIFY2(link.match(text).hasMatch(), qPrintable(text));
    QVERIFY(window.findChildren<About *>().isEmpty());
}

QTEST_MAIN(tst_About)
#include "tst_about.moc"
