#include "commandline.h"

#include "portenumeration.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace {

// A device given by a path, relative ones included, goes by its absolute path;
// a bare name is the system's name of a port.
QString portName(const QString &device)
{
    if (device.contains(QLatin1Char('/')) || device.contains(QDir::separator()))
        return QFileInfo(device).absoluteFilePath();
    return device;
}

} // namespace

CommandLineOptions CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Draws the runs of battery chargers and cell balancers."));
    // A help option of its own: Qt's adds --help-all, which only process() serves.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        tr("Displays this help."));
    parser.addOption(helpOption);
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption portOption(
            QStringLiteral("port"),
            tr("Listen on this serial port too, for this run only: a port the system lists "
               "(ttyUSB0) or the path of a device (/dev/pts/5). May be given more than once."),
            tr("DEVICE"));
    parser.addOption(portOption);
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
    if (options.action != CommandLineOptions::Run)
        return options;

    const QStringList devices = parser.values(portOption);
    const QStringList listed = devices.isEmpty()
            ? QStringList()
            : PortEnumeration::names(PortEnumeration::availablePorts());
    for (const QString &device : devices) {
        const QString name = portName(device);
        if (!PortEnumeration::isPresent(name, listed)) {
            options.action = CommandLineOptions::Fail;
            options.text = tr("There is no serial port \"%1\".").arg(device);
            return options;
        }
        if (!options.ports.contains(name))
            options.ports << name;
    }
    const QStringList files = parser.positionalArguments();
    for (const QString &file : files)
        options.files << QFileInfo(file).absoluteFilePath();
    return options;
}
