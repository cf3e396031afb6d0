#include "commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>

CommandLineOptions CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Draws the runs of battery chargers and cell balancers."));
    // A help option of its own: Qt's adds --help-all, which only process() serves.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        tr("Displays this help."));
    parser.addOption(helpOption);
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 tr("Data file to open, each into a window of its own."),
                                 QStringLiteral("[FILE]..."));

    CommandLineOptions options;
    if (!parser.parse(arguments)) {
        options.action = CommandLineOptions::Fail;
        options.text = parser.errorText();
    } else if (parser.isSet(helpOption)) {
        options.action = CommandLineOptions::ShowHelp;
        options.text = parser.helpText();
    } else if (parser.isSet(versionOption)) {
        options.action = CommandLineOptions::ShowVersion;
        options.text = QCoreApplication::applicationName() + QLatin1Char(' ')
                + QCoreApplication::applicationVersion();
    }
    const QStringList files = parser.positionalArguments();
    for (const QString &file : files)
        options.files << QFileInfo(file).absoluteFilePath();
    return options;
}
