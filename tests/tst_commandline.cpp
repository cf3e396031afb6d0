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
    void parseExport_data();
    void parseExport();
    void parseVerbose_data();
    void parseVerbose();
    void parseLanguage_data();
    void parseLanguage();

private:
    // A stand-in device file, "device", and "link" to it.
    QTemporaryDir devices;
    // A data file "run.zcv", "link.zcv" to it and "folder link" to their folder.
    QTemporaryDir dataFiles;
    ListedPorts listedPorts{QStringList{"ttyUSB0", "ttyS0"}};
};

void TstCommandLine::initTestCase()
{
    ApplicationIdentity::apply();
    QVERIFY(TestSupport::writeFile(devices.filePath(QStringLiteral("device")), QByteArray()));
    QVERIFY(QFile::link(devices.filePath(QStringLiteral("device")),
                        devices.filePath(QStringLiteral("link"))));
    QVERIFY(TestSupport::writeFile(dataFiles.filePath(QStringLiteral("run.zcv")), "#data\n"));
    QVERIFY(QFile::link(dataFiles.filePath(QStringLiteral("run.zcv")),
                        dataFiles.filePath(QStringLiteral("link.zcv"))));
    QVERIFY(QFile::link(dataFiles.path(), dataFiles.filePath(QStringLiteral("folder link"))));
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
    QTest::newRow("unknown option after one dash") << QStringList{"-colour", "red"}
                                                   << CommandLineOptions::Fail << none << none
                                                   << "Unknown option 'colour'.";

    // Qt's own options, for the application object of the window, with their values.
    QTest::newRow("Qt: style, a value after a space or an equals sign")
            << QStringList{"-style", "fusion", "run.zcv", "--style=windows"}
            << CommandLineOptions::Run << QStringList{here + "/run.zcv"} << none << "";
    QTest::newRow("Qt: the session a desktop session restores")
            << QStringList{"-session", "10d1e2f3a4000123_4567", "run.zcv"}
            << CommandLineOptions::Run << QStringList{here + "/run.zcv"} << none << "";
    QTest::newRow("Qt: platform, right to left, widget count")
            << QStringList{"-platform", "offscreen", "-reverse", "--widgetcount"}
            << CommandLineOptions::Run << none << none << "";
    QTest::newRow("Qt: window and X11 options")
            << QStringList{"-qwindowtitle", "Bench 2", "-qwindowgeometry", "800x600+0+0",
                           "-qwindowicon", "z.png", "-display", ":1", "-geometry", "640x480",
                           "-stylesheet", "look.qss", "-platformtheme", "gtk3",
                           "-platformpluginpath", "/opt/qt", "-plugin", "evdevtouch", "a.zcv"}
            << CommandLineOptions::Run << QStringList{here + "/a.zcv"} << none << "";
    QTest::newRow("Qt: version with a style") << QStringList{"-style", "fusion", "--version"}
                                              << CommandLineOptions::ShowVersion << none << none
                                              << "ZelnorGraph V4.57";
    QTest::newRow("Qt: style without its value")
            << QStringList{"run.zcv", "-style"} << CommandLineOptions::Fail << none << none
            << "Missing value after '-style'.";
    QTest::newRow("Qt: a flag given a value") << QStringList{"-reverse=yes"}
                                              << CommandLineOptions::Fail << none << none
                                              << "Unexpected value after '-reverse'.";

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
        for (const char *part : {"[FILE]...", "--help", "--version", "--verbose", "--lang <LANG>",
                                 "--port <DEVICE>",
                                 "--export-csv <OUT.csv>", "--export-png <OUT.png>",
                                 "--export-svg <OUT.svg>", "--size <WxH>"})
            QVERIFY2(options.text.contains(QLatin1String(part)), part);
        // Only what the program serves is offered; Qt's options are Qt's to tell.
        QVERIFY(!options.text.contains(QLatin1String("--help-all")));
        for (const char *qtOption : {"style", "platform", "session", "reverse", "value"})
            QVERIFY2(!options.text.contains(QLatin1String(qtOption)), qtOption);
    }
}

void TstCommandLine::parseExport_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error"); // empty when the export is to be done
    QTest::addColumn<QStringList>("outputs"); // CSV, PNG, SVG
    QTest::addColumn<QSize>("size");

    const QString here = QDir::currentPath();
    const QStringList none{"", "", ""};
    const QSize usual(1100, 700);
    const QString sizeError = QStringLiteral("The size \"%1\" is not WIDTHxHEIGHT from 400x300 "
                                             "to 5000x5000.");
    QTest::newRow("table") << QStringList{"--export-csv", "out.csv", "run.zcv"} << ""
                           << QStringList{here + "/out.csv", "", ""} << usual;
    QTest::newRow("image at a size")
            << QStringList{"run.zbv", "--export-png", "/tmp/a.png", "--size", "1920x1080"} << ""
            << QStringList{"", "/tmp/a.png", ""} << QSize(1920, 1080);
    QTest::newRow("all three, smallest size")
            << QStringList{"--export-svg=b.svg", "--export-csv", "a.csv", "--export-png", "a.png",
                           "--size", "400X300", "run.zcv"}
            << "" << QStringList{here + "/a.csv", here + "/a.png", here + "/b.svg"}
            << QSize(400, 300);
    QTest::newRow("largest size")
            << QStringList{"--export-svg", "b.svg", "--size", "5000x5000", "run.zcv"} << ""
            << QStringList{"", "", here + "/b.svg"} << QSize(5000, 5000);

    QTest::newRow("no data file") << QStringList{"--export-csv", "out.csv"}
                                  << "An export takes exactly one data file." << none << QSize();
    QTest::newRow("two data files")
            << QStringList{"--export-csv", "out.csv", "a.zcv", "b.zcv"}
            << "An export takes exactly one data file." << none << QSize();
    QTest::newRow("with a port") << QStringList{"--export-csv", "o.csv", "--port", "ttyS0", "a.zcv"}
                                 << "--port does not go with an export." << none << QSize();
    QTest::newRow("size of a table")
            << QStringList{"--export-csv", "o.csv", "--size", "800x600", "a.zcv"}
            << "--size goes with --export-png or --export-svg." << none << QSize();
    QTest::newRow("size alone") << QStringList{"--size", "800x600", "a.zcv"}
                                << "--size goes with --export-png or --export-svg." << none
                                << QSize();
    QTest::newRow("output twice")
            << QStringList{"--export-png", "a.png", "--export-png", "b.png", "a.zcv"}
            << "--export-png may be given only once." << none << QSize();
    QTest::newRow("output missing") << QStringList{"a.zcv", "--export-csv"}
                                    << "Missing value after '--export-csv'." << none << QSize();
    QTest::newRow("Qt options are left to the window")
            << QStringList{"-platform", "xcb", "-style", "fusion", "--export-png", "a.png",
                           "run.zcv"}
            << "" << QStringList{"", here + "/a.png", ""} << usual;

    // An empty word, as an unset variable of a script leaves it.
    for (const char *option : {"csv", "png", "svg"}) {
        const QString name = QStringLiteral("--export-%1").arg(QLatin1String(option));
        const QString error = name + QStringLiteral(" needs the name of a file.");
        QTest::addRow("empty %s output", option)
                << QStringList{name, "", "run.zcv"} << error << none << QSize();
        QTest::addRow("empty %s output after an equals sign", option)
                << QStringList{name + "=", "run.zcv"} << error << none << QSize();
    }
    QTest::newRow("empty output beside a good one")
            << QStringList{"--export-png", "a.png", "--export-svg", "", "run.zcv"}
            << "--export-svg needs the name of a file." << none << QSize();

    // No output may replace the data file, under whatever name.
    const QString data = dataFiles.filePath(QStringLiteral("run.zcv"));
    const QString overwrite = QStringLiteral("--%1 would overwrite the data file %2.");
    QTest::newRow("output is the data file")
            << QStringList{"--export-csv", data, data} << overwrite.arg("export-csv", data) << none
            << QSize();
    QTest::newRow("output is a link to the data file")
            << QStringList{"--export-svg", dataFiles.filePath(QStringLiteral("link.zcv")), data}
            << overwrite.arg("export-svg", data) << none << QSize();
    QTest::newRow("data file through a link")
            << QStringList{"--export-png", data, dataFiles.filePath(QStringLiteral("link.zcv"))}
            << overwrite.arg("export-png", dataFiles.filePath(QStringLiteral("link.zcv")))
            << none << QSize();
    QTest::newRow("output through a linked folder")
            << QStringList{"--export-csv", dataFiles.filePath(QStringLiteral("folder link/run.zcv")),
                           data}
            << overwrite.arg("export-csv", data) << none << QSize();
    QTest::newRow("output beside the data file")
            << QStringList{"--export-csv", dataFiles.filePath(QStringLiteral("run.csv")), data}
            << "" << QStringList{dataFiles.filePath(QStringLiteral("run.csv")), "", ""} << usual;

    // Nor may two outputs write one file.
    QTest::newRow("two outputs, one file")
            << QStringList{"--export-csv", "out", "--export-png", "./out", "run.zcv"}
            << QStringLiteral("--export-csv and --export-png would write the same file %1.")
                       .arg(here + "/out")
            << none << QSize();
    QTest::newRow("two outputs, one file through a linked folder")
            << QStringList{"--export-png", dataFiles.filePath(QStringLiteral("g")),
                           "--export-svg", dataFiles.filePath(QStringLiteral("folder link/g")),
                           "run.zcv"}
            << QStringLiteral("--export-png and --export-svg would write the same file %1.")
                       .arg(dataFiles.filePath(QStringLiteral("folder link/g")))
            << none << QSize();
    for (const char *size : {"800", "800x", "x600", "800 x 600", "-800x600", "399x300",
                             "400x299", "5001x300", "400x5001", "99999x600"})
        QTest::addRow("size %s", size)
                << QStringList{"--export-png", "a.png", "--size", size, "a.zcv"}
                << sizeError.arg(QLatin1String(size)) << none << QSize();
}

void TstCommandLine::parseExport()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QStringList, outputs);
    QFETCH(QSize, size);

    const CommandLineOptions options =
            CommandLine::parse(QStringList(QStringLiteral("zelnorgraph")) + arguments);
    QCOMPARE(options.text, error);
    if (!error.isEmpty()) {
        QCOMPARE(options.action, CommandLineOptions::Fail);
        return;
    }
    QCOMPARE(options.action, CommandLineOptions::Export);
    QCOMPARE(options.files.size(), 1);
    QCOMPARE((QStringList{options.csvFile, options.pngFile, options.svgFile}), outputs);
    QCOMPARE(options.imageSize, size);
}

void TstCommandLine::parseVerbose_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLineOptions::Action>("action");
    QTest::addColumn<bool>("verbose");

    QTest::newRow("not asked") << QStringList{"run.zcv"} << CommandLineOptions::Run << false;
    QTest::newRow("with files") << QStringList{"run.zcv", "--verbose"} << CommandLineOptions::Run
                                << true;
    QTest::newRow("given twice") << QStringList{"--verbose", "--verbose"}
                                 << CommandLineOptions::Run << true;
    QTest::newRow("with an export") << QStringList{"--verbose", "--export-csv", "a.csv", "a.zcv"}
                                    << CommandLineOptions::Export << true;
    QTest::newRow("export, not asked") << QStringList{"--export-csv", "a.csv", "a.zcv"}
                                       << CommandLineOptions::Export << false;
}

void TstCommandLine::parseVerbose()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLineOptions::Action, action);
    QFETCH(bool, verbose);

    const CommandLineOptions options =
            CommandLine::parse(QStringList(QStringLiteral("zelnorgraph")) + arguments);
    QCOMPARE(options.action, action);
    QCOMPARE(options.verbose, verbose);
}

void TstCommandLine::parseLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLineOptions::Action>("action");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");

    QTest::newRow("none: the system's") << QStringList{"run.zcv"} << CommandLineOptions::Run
                                        << "" << "";
    QTest::newRow("Polish") << QStringList{"--lang", "pl", "run.zcv"} << CommandLineOptions::Run
                            << "pl" << "";
    QTest::newRow("German, with an export")
            << QStringList{"--lang=de", "--export-csv", "o.csv", "run.zcv"}
            << CommandLineOptions::Export << "de" << "";
    QTest::newRow("English") << QStringList{"--lang", "en"} << CommandLineOptions::Run << "en"
                             << "";
    // The help, and the errors of the rest of the line, come in the language named.
    QTest::newRow("with the help") << QStringList{"--help", "--lang", "pl"}
                                   << CommandLineOptions::ShowHelp << "pl" << "";
    QTest::newRow("with an unknown option") << QStringList{"--colour", "red", "--lang", "de"}
                                            << CommandLineOptions::Fail << "de"
                                            << "Unknown option 'colour'.";
    QTest::newRow("with a failed export") << QStringList{"--lang", "pl", "--export-csv", "o.csv"}
                                          << CommandLineOptions::Fail << "pl"
                                          << "An export takes exactly one data file.";
    QTest::newRow("unknown language") << QStringList{"--lang", "fr"} << CommandLineOptions::Fail
                                      << "" << "The language \"fr\" is not one of en, pl, de.";
    QTest::newRow("region") << QStringList{"--lang", "pl_PL"} << CommandLineOptions::Fail << ""
                            << "The language \"pl_PL\" is not one of en, pl, de.";
    QTest::newRow("twice") << QStringList{"--lang", "pl", "--lang", "de"}
                           << CommandLineOptions::Fail << "" << "--lang may be given only once.";
    QTest::newRow("no language named") << QStringList{"run.zcv", "--lang"}
                                       << CommandLineOptions::Fail << ""
                                       << "Missing value after '--lang'.";
}

void TstCommandLine::parseLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLineOptions::Action, action);
    QFETCH(QString, language);
    QFETCH(QString, text);

    const CommandLineOptions options =
            CommandLine::parse(QStringList(QStringLiteral("zelnorgraph")) + arguments);
    QCOMPARE(options.action, action);
    QCOMPARE(options.language, language);
    if (action != CommandLineOptions::ShowHelp)
        QCOMPARE(options.text, text);
}

QTEST_GUILESS_MAIN(TstCommandLine)
#include "tst_commandline.moc"
