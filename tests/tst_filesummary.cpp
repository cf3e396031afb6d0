// The summaries of data files that the open dialog shows after their names.
#include "filesummary.h"
#include "markingtranslator.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A Zelnor 3 device line with the given head (pack, mode, chemistry, flags).
QByteArray zelnor3Line(const char *head)
{
    QByteArray line = head;
    line += ",03600,05200,01000,235,01500,00045";
    for (int cell = 0; cell < 16; ++cell)
        line += ",1300,0";
    return line;
}

} // namespace

class TstFileSummary : public QObject
{
    Q_OBJECT

private slots:
    void summary_data();
    void summary();
    void exampleFiles_data();
    void exampleFiles();
    void unreadableFileHasNoSummary();
    void processWordsAreTranslated();

private:
    QTemporaryDir folder;
};

void TstFileSummary::summary_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("summary");

    QTest::newRow("telemetry discharge of 4 NiMh")
            << "run.zcv" << zelnor3Line("#04D01_____0") + "\n" << " [Dis 4xNiMh]";
    QTest::newRow("telemetry charge, later lines unread")
            << "run.zcv" << zelnor3Line("#06C05____B2") + "\r\nno record\n" << " [Cha 6xLiPo]";
    QTest::newRow("telemetry balancing")
            << "run.zcv" << zelnor3Line("#03B07____B2") << " [Bal 3xLiFe]";
    QTest::newRow("telemetry format: no process")
            << "run.zcv" << zelnor3Line("#02F05_____0") << " [2xLiPo]";
    QTest::newRow("capture of an older device, trailing blanks")
            << "run.zcv" << QByteArray("#c0405D00120,04200,02500,235,01500  \n") << " [Cha 4xLiIo]";
    QTest::newRow("leading blank: no telemetry file")
            << "run.zcv" << QByteArray("  #c0405D00120,04200,02500,235,01500\n") << "";
    QTest::newRow("telemetry first line no record") << "run.zcv" << QByteArray("# notes\n") << "";

    QTest::newRow("Zelnor 2 table, chemistry 9 has no name")
            << "old.zcv" << QByteArray("9\nc\n5\n") << " [Cha 5x";
    QTest::newRow("Zelnor 2 table, 7 is LiTa")
            << "old.zcv" << QByteArray("7\nd\n3\n") << " [Dis 3xLiTa]";
    QTest::newRow("Zelnor 2 table, 8 is LiPh")
            << "old.zcv" << QByteArray("8\nformat\n2\n") << " [For 2xLiPh]";
    QTest::newRow("Zelnor 2 table, 1 is NiCd, CRLF lines")
            << "old.zcv" << QByteArray("1\r\nc\r\n10\r\n") << " [Cha 10xNiCd]";
    QTest::newRow("Zelnor 2 table, 13 cells")
            << "old.zcv" << QByteArray("2\nc\n13\n") << " [Cha 13xNiMh]";
    QTest::newRow("Zelnor 2 table, chemistry no number")
            << "old.zcv" << QByteArray("x\nc\n4\n") << "";
    QTest::newRow("Zelnor 2 table, process letter e") << "old.zcv" << QByteArray("5\ne\n4\n") << "";
    QTest::newRow("Zelnor 2 table, no cell count") << "old.zcv" << QByteArray("5\nc\n") << "";
    QTest::newRow("empty file") << "old.zcv" << QByteArray() << "";

    QTest::newRow("Balvex table, 7 is LiPh")
            << "bal.zbv" << QByteArray("7\ne\n6\n2\n") << " [Balvex 6xLiPh]";
    QTest::newRow("Balvex table, 5 is LiIon")
            << "bal.zbv" << QByteArray("5\nt\n3\n") << " [Test 3xLiIon]";
    QTest::newRow("Balvex table, 12 cells of LiPol")
            << "bal.zbv" << QByteArray("6\nf\n12\n") << " [Fast 12xLiPol]";
    QTest::newRow("Balvex table, chemistry 8 has no name")
            << "bal.zbv" << QByteArray("8\ne\n4\n") << " [Balvex 4x";
    QTest::newRow("Balvex table, 13 cells") << "bal.zbv" << QByteArray("6\ne\n13\n") << "";
    QTest::newRow("Balvex table, process letter c") << "bal.zbv" << QByteArray("6\nc\n4\n") << "";
    QTest::newRow("Balvex table, telemetry inside")
            << "bal.zbv" << zelnor3Line("#04C05____B2") << "";
    // The name decides the layout whatever its case: as a Zelnor 2 table the
    // letter e would give no summary.
    QTest::newRow("upper-case Balvex name")
            << "DATA.ZBV" << QByteArray("7\ne\n4\n") << " [Balvex 4xLiPh]";
    QTest::newRow("upper-case telemetry name")
            << "DATA.ZCV" << zelnor3Line("#04D01_____0") << " [Dis 4xNiMh]";
}

void TstFileSummary::summary()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, summary);

    const QString path = folder.filePath(name);
    QVERIFY(TestSupport::writeFile(path, contents));
    QCOMPARE(readFileSummary(path), summary);
}

void TstFileSummary::exampleFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("summary");

    QTest::newRow("telemetry") << "zelnor3_charge.zcv" << " [Cha 4xLiPo]";
    QTest::newRow("Zelnor 2 table") << "zelnor2_charge.zcv" << " [Cha 4xLiIon]";
    QTest::newRow("Balvex table") << "balvex_balance.zbv" << " [Balvex 4xLiPol]";
}

void TstFileSummary::exampleFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, summary);

    QCOMPARE(readFileSummary(QStringLiteral(ZELNOR_TEST_DATA "/") + name), summary);
}

void TstFileSummary::unreadableFileHasNoSummary()
{
    QVERIFY(readFileSummary(folder.filePath(QStringLiteral("missing.zcv"))).isEmpty());
    // A folder that carries a data file's name.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.zcv")));
    QVERIFY(readFileSummary(folder.filePath(QStringLiteral("folder.zcv"))).isEmpty());
}

void TstFileSummary::processWordsAreTranslated()
{
    const QString table = folder.filePath(QStringLiteral("old.zcv"));
    const QString balvex = folder.filePath(QStringLiteral("bal.zbv"));
    const QString telemetry = folder.filePath(QStringLiteral("run.zcv"));
    QVERIFY(TestSupport::writeFile(table, "5\nc\n4\n"));
    QVERIFY(TestSupport::writeFile(balvex, "7\nt\n4\n"));
    QVERIFY(TestSupport::writeFile(telemetry, zelnor3Line("#04D01_____0")));

    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const QStringList summaries = {readFileSummary(table), readFileSummary(balvex),
                                   readFileSummary(telemetry)};
    QCoreApplication::removeTranslator(&translator);

    // Chemistry names are symbols: they stay as they are.
    QCOMPARE(summaries, (QStringList{"FileSummary| [Cha 4xLiIon]", "FileSummary| [Test 4xLiPh]",
                                     "FileSummary| [Dis 4xNiMh]"}));
}

QTEST_GUILESS_MAIN(TstFileSummary)
#include "tst_filesummary.moc"
