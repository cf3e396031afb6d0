#include "applicationidentity.h"
#include "applicationstylesheet.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstStartup : public QObject
{
    Q_OBJECT

private slots:
    void builtInResourcesAreRegistered();
    void identity();
    void styleSheetFromResourceWhenNoFileBesideExecutable();
    void styleSheetFileBesideExecutableReplacesBuiltIn_data();
    void styleSheetFileBesideExecutableReplacesBuiltIn();
    void emptyStyleSheetFileIsUsedAsIs();
    void unopenableStyleSheetWarnsAndGivesNoStyleSheet();
    void unreadableStyleSheetFileWarns();

private:
    static void writeFile(const QString &path, const QByteArray &bytes);
    static QByteArray builtInStyleSheet();
};

void TstStartup::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray TstStartup::builtInStyleSheet()
{
    QFile file(QStringLiteral(":/files/application.qss"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TstStartup::builtInResourcesAreRegistered()
{
    QVERIFY(QFile::exists(QStringLiteral(":/files/application.qss")));
    QVERIFY(builtInStyleSheet().contains("QToolButton#energyAction"));
}

void TstStartup::identity()
{
    ApplicationIdentity::apply();
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("ZelnorGraph"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("V4.57"));
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Dunmar"));
    QVERIFY(!QCoreApplication::organizationDomain().isEmpty());
}

void TstStartup::styleSheetFromResourceWhenNoFileBesideExecutable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString styleSheet = loadApplicationStyleSheet(dir.path());
    QVERIFY(!styleSheet.isEmpty());
    QCOMPARE(styleSheet, QString::fromUtf8(builtInStyleSheet()));
}

void TstStartup::styleSheetFileBesideExecutableReplacesBuiltIn_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray("QLabel { color: blue; }")
                           << QStringLiteral("QLabel { color: blue; }");
    QTest::newRow("utf-8") << QByteArray("QLabel#x { qproperty-text: \"\xE2\x84\xA6\"; }")
                           << QStringLiteral("QLabel#x { qproperty-text: \"\u2126\"; }");
    QTest::newRow("ends at NUL") << QByteArray("QLabel { color: red; }\0QLabel { color: blue; }", 46)
                                 << QStringLiteral("QLabel { color: red; }");
    QTest::newRow("NUL first") << QByteArray("\0QLabel { color: blue; }", 24) << QString();
}

void TstStartup::styleSheetFileBesideExecutableReplacesBuiltIn()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath(QStringLiteral("application.qss")), contents);

    QCOMPARE(loadApplicationStyleSheet(dir.path()), expected);
}

void TstStartup::emptyStyleSheetFileIsUsedAsIs()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath(QStringLiteral("application.qss")), QByteArray());

    TestSupport::WarningRecorder recorder;
    const QString styleSheet = loadApplicationStyleSheet(dir.path());
    QVERIFY(styleSheet.isEmpty());
    QVERIFY(recorder.warnings().isEmpty());
}

void TstStartup::unopenableStyleSheetWarnsAndGivesNoStyleSheet()
{
    // A folder of that name exists but cannot be opened as a file, even by root.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("application.qss")));

    QTest::ignoreMessage(QtWarningMsg, "Unable to open :/files/application.qss");
    QVERIFY(loadApplicationStyleSheet(dir.path()).isEmpty());
}

void TstStartup::unreadableStyleSheetFileWarns()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("application.qss"));
    writeFile(path, QByteArray("QLabel { color: blue; }"));
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("this user reads files without read permission");

    QTest::ignoreMessage(QtWarningMsg, "Unable to open :/files/application.qss");
    QVERIFY(loadApplicationStyleSheet(dir.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TstStartup)
#include "tst_startup.moc"
