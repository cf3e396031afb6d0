// The command line: data files to open, ports to listen on, help and version.
#include "applicationidentity.h"
#include "commandline.h"
#include "listedports.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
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

private:
    // A stand-in device file, "device", and "link" to it.
    QTemporaryDir devices;
    ListedPorts listedPorts{QStringList{"ttyUSB0", "ttyS0"}};
};

void TstCommandLine::initTestCase()
{
    ApplicationIdentity::apply();
    QVERIFY(TestSupport::writeFile(devices.filePath(QStringLiteral("device")), QByteArray()));
    QVERIFY(QFile::link(devices.filePath(QStringLiteral("device")),
                        devices.filePath(QStringLiteral("link"))));
}

void TstCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLineOptions::Action>("action");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QString>("text");

    const QString here = QDir::currentPath();
    const QStringList none;
    const QString device = devices.filePath(QStringLiteral("device"));
    const QString link = devices.filePath(QStringLiteral("link"));
    const QString gone = devices.filePath(QStringLiteral("rfcomm0"));
    QTest::newRow("nothing") << none << CommandLineOptions::Run << none << none << "";
    QTest::newRow("files, relative ones made absolute")
            << QStringList{"/data/run 1.zcv", "old.zcv", "../bal.zbv"} << CommandLineOptions::Run
            << QStringList{"/data/run 1.zcv", here + "/old.zcv",
                           QDir::cleanPath(here + "/../bal.zbv")}
            << none << "";
    QTest::newRow("file that looks like an option")
            << QStringList{"--", "-run.zcv"} << CommandLineOptions::Run
            << QStringList{here + "/-run.zcv"} << none << "";
    QTest::newRow("version") << QStringList{"--version"} << CommandLineOptions::ShowVersion
                             << none << none << "ZelnorGraph V4.57";
    QTest::newRow("short version") << QStringList{"-v"} << CommandLineOptions::ShowVersion
                                   << none << none << "ZelnorGraph V4.57";
    QTest::newRow("unknown option") << QStringList{"run.zcv", "--colour", "red"}
                                    << CommandLineOptions::Fail << none << none
                                    << "Unknown option 'colour'.";

    QTest::newRow("ports: device paths, a link kept as it is, and files")
            << QStringList{"--port", device, "run.zcv", "--port=" + link}
            << CommandLineOptions::Run << QStringList{here + "/run.zcv"}
            << QStringList{device, link} << "";
    QTest::newRow("ports: relative path made absolute, names the system lists, no repeats")
            << QStringList{"--port", QDir::current().relativeFilePath(device), "--port", "ttyS0",
                           "--port", device, "--port", "ttyS0"}
            << CommandLineOptions::Run << none << QStringList{device, "ttyS0"} << "";
    QTest::newRow("ports: no device at the path")
            << QStringList{"--port", device, "--port", gone} << CommandLineOptions::Fail << none
            << none << QStringLiteral("There is no serial port \"%1\".").arg(gone);
    QTest::newRow("ports: name the system does not list")
            << QStringList{"--port", "ttyUSB7"} << CommandLineOptions::Fail << none << none
            << "There is no serial port \"ttyUSB7\".";
    QTest::newRow("ports: no device named")
            << QStringList{"run.zcv", "--port"} << CommandLineOptions::Fail << none << none
            << "Missing value after '--port'.";
}

void TstCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLineOptions::Action, action);
    QFETCH(QStringList, files);
    QFETCH(QStringList, ports);
    QFETCH(QString, text);

    const CommandLineOptions options =
            CommandLine::parse(QStringList(QStringLiteral("zelnorgraph")) + arguments);
    QCOMPARE(options.action, action);
    QCOMPARE(options.text, text);
    // The files and ports only matter when the program starts.
    if (action == CommandLineOptions::Run) {
        QCOMPARE(options.files, files);
        QCOMPARE(options.ports, ports);
    }
}

void TstCommandLine::helpNamesOptionsAndFiles()
{
    for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const CommandLineOptions options = CommandLine::parse(
                {QStringLiteral("zelnorgraph"), option, QStringLiteral("run.zcv")});
        QCOMPARE(options.action, CommandLineOptions::ShowHelp);
        for (const char *part : {"[FILE]...", "--help", "--version", "--port <DEVICE>"})
            QVERIFY2(options.text.contains(QLatin1String(part)), part);
        // Only what the program serves is offered.
        QVERIFY(!options.text.contains(QLatin1String("--help-all")));
    }
}

QTEST_GUILESS_MAIN(TstCommandLine)
#include "tst_commandline.moc"
