#include "applicationidentity.h"
#include "applicationstylesheet.h"
#include "datafile.h"
#include "filesizesignal.h"
#include "limitedchild.h"
#include "outcometext.h"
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
    void savePastFileSizeLimit_data();
    void savePastFileSizeLimit();

public:
    static int runChild(const QStringList &arguments);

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

void TstStartup::savePastFileSizeLimit_data()
{
    QTest::addColumn<bool>("startUp");
    QTest::newRow("after start-up") << true;
    // Shows that the limit bites: without the start-up step the signal ends the process.
    QTest::newRow("without start-up") << false;
}

// With the program's start-up, a save past the file-size limit is a failed save
// that leaves the previous file, not the end of the program.
void TstStartup::savePastFileSizeLimit()
{
    QFETCH(bool, startUp);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("run.zcv"));
    const QByteArray previous("previous contents\n");
    writeFile(path, previous);

    const LimitedChild::Result child = LimitedChild::run(
            { QStringLiteral("save"), path, startUp ? QStringLiteral("start-up") : QString() },
            RLIMIT_FSIZE, 4096);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), previous);
    if (!startUp) {
        QVERIFY(!child.exitedNormally);
        return;
    }
    QVERIFY2(child.exitedNormally, child.log.constData());
    QCOMPARE(child.values.value(QStringLiteral("written")), QStringLiteral("false"));
    QCOMPARE(child.values.value(QStringLiteral("message")),
             QStringLiteral("Can not save file %1: File too large").arg(path));
}

int TstStartup::runChild(const QStringList &arguments)
{
    if (arguments.value(0) != QLatin1String("save"))
        return 2;
    if (arguments.value(2) == QLatin1String("start-up"))
        ignoreFileSizeSignal();
    Zelnor3Data record;
    record.mode = Zelnor3Data::Charge;
    record.cellType = Zelnor3Data::LiPo;
    DataFile file(arguments.value(1));
    RecordList records;
    for (int i = 0; i < 200; ++i)
        records.append(record);
    const Outcome written = file.write(records);
    LimitedChild::report(QStringLiteral("written"), written ? QStringLiteral("true") : QStringLiteral("false"));
    LimitedChild::report(QStringLiteral("message"), OutcomeText::fileSaved(written).text);
    return 0;
}

ZELNOR_TEST_MAIN_WITH_CHILDREN(QCoreApplication, TstStartup)
#include "tst_startup.moc"
