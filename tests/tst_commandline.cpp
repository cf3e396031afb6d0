// The command line: data files to open, help and version.
#include "applicationidentity.h"
#include "commandline.h"

#include <QDir>
#include <QtTest>

Q_DECLARE_METATYPE(CommandLineOptions::Action)

class TstCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void helpNamesOptionsAndFiles();
};

void TstCommandLine::initTestCase()
{
    ApplicationIdentity::apply();
}

void TstCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLineOptions::Action>("action");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("text");

    const QString here = QDir::currentPath();
    QTest::newRow("nothing") << QStringList() << CommandLineOptions::Run << QStringList() << "";
    QTest::newRow("files, relative ones made absolute")
            << QStringList{"/data/run 1.zcv", "old.zcv", "../bal.zbv"} << CommandLineOptions::Run
            << QStringList{"/data/run 1.zcv", here + "/old.zcv",
                           QDir::cleanPath(here + "/../bal.zbv")}
            << "";
    QTest::newRow("file that looks like an option")
            << QStringList{"--", "-run.zcv"} << CommandLineOptions::Run
            << QStringList{here + "/-run.zcv"} << "";
    QTest::newRow("version") << QStringList{"--version"} << CommandLineOptions::ShowVersion
                             << QStringList() << "ZelnorGraph V4.57";
    QTest::newRow("short version") << QStringList{"-v"} << CommandLineOptions::ShowVersion
                                   << QStringList() << "ZelnorGraph V4.57";
    QTest::newRow("unknown option") << QStringList{"run.zcv", "--colour", "red"}
                                    << CommandLineOptions::Fail << QStringList()
                                    << "Unknown option 'colour'.";
}

void TstCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLineOptions::Action, action);
    QFETCH(QStringList, files);
    QFETCH(QString, text);

    const CommandLineOptions options =
            CommandLine::parse(QStringList(QStringLiteral("zelnorgraph")) + arguments);
    QCOMPARE(options.action, action);
    QCOMPARE(options.text, text);
    // The files only matter when the program starts.
    if (action == CommandLineOptions::Run)
        QCOMPARE(options.files, files);
}

void TstCommandLine::helpNamesOptionsAndFiles()
{
    for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const CommandLineOptions options = CommandLine::parse(
                {QStringLiteral("zelnorgraph"), option, QStringLiteral("run.zcv")});
        QCOMPARE(options.action, CommandLineOptions::ShowHelp);
        for (const char *part : {"[FILE]...", "--help", "--version"})
            QVERIFY2(options.text.contains(QLatin1String(part)), part);
        // Only what the program serves is offered.
        QVERIFY(!options.text.contains(QLatin1String("--help-all")));
    }
}

QTEST_GUILESS_MAIN(TstCommandLine)
#include "tst_commandline.moc"
