#include <QtTest>
#include <QFile>
class TstBuild : public QObject { Q_OBJECT
private slots:
    void resources() { QVERIFY(QFile::exists(":/files/application.qss")); }
};
QTEST_MAIN(TstBuild)
#include "tst_build.moc"
