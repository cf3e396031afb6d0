#include "commandline.h"

#include "imageexport.h"
#include "portenumeration.h"
#include "uilanguage.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

const QLatin1String CsvOption("export-csv");
const QLatin1String PngOption("export-png");
const QLatin1String SvgOption("export-svg");
const QLatin1String SizeOption("size");
const QLatin1String LanguageOption("lang");
const QLatin1String HelpOption("help");
const QLatin1String VersionOption("version");
const QLatin1String PortOption("port");
const QLatin1String VerboseOption("verbose");
// Any of these makes the command line an export.
const QLatin1String ExportOptions[] = {CsvOption, PngOption, SvgOption, SizeOption};

// The options that Qt's application object takes for itself (QGuiApplication,
// QApplication and the X11 platform document them), each with whether a value
// follows. They are let through to it on the way to the window and have no
// say in the rest.
struct QtOption
{
    const char *name;
    bool takesValue;
};
const QtOption QtOptions[] = {
    {"platform", true},     {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},       {"qwindowgeometry", true},    {"qwindowicon", true},
    {"qwindowtitle", true}, {"reverse", false},           {"session", true},
    {"display", true},      {"geometry", true},           {"style", true},
    {"stylesheet", true},   {"widgetcount", false},
};

// A device given by a path, relative ones included, goes by its absolute path;
// a bare name is the system's name of a port.
QString portName(const QString &device)
{
    if (device.contains(QLatin1Char('/')) || device.contains(QDir::separator()))
        return QFileInfo(device).absoluteFilePath();
    return device;
}

// "WIDTHxHEIGHT" within the sizes a picture can take; an invalid size otherwise.
QSize imageSize(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return QSize();
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    const QSize smallest = ImageExport::minimumSize();
    const QSize largest = ImageExport::maximumSize();
    if (size.width() < smallest.width() || size.height() < smallest.height()
            || size.width() > largest.width() || size.height() > largest.height())
        return QSize();
    return size;
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Twice the graph window's first size: a picture for a page or a post.
const QSize DefaultImageSize(1100, 700);

// The file a path names, the same for every name of one file: links, "." and
// ".." are followed as far as the file system has them.
QString fileIdentity(const QString &path)
{
    const QFileInfo file(path);
    if (file.exists())
        return file.canonicalFilePath();
    const QString folder = file.absoluteDir().canonicalPath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

CommandLineOptions failure(const QString &text)
{
    CommandLineOptions options;
    options.action = CommandLineOptions::Fail;
    options.text = text;
    return options;
}

// An option of one value that was given more than once.
CommandLineOptions repeatedOption(const QString &option)
{
    return failure(CommandLine::tr("--%1 may be given only once.").arg(option));
}

} // namespace

CommandLineOptions CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are words after a single dash, as in "-style fusion".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    describe(&parser);
    // Qt's parser keeps what it understood of a line it rejects, the language too.
    const bool understood = parser.parse(arguments);
    const CommandLineOptions named = readLanguage(parser);
    if (named.action == CommandLineOptions::Fail)
        return named;
    CommandLineOptions options = understood ? readRequest(parser) : failure(parser.errorText());
    // Whatever the outcome, it is told in the language named.
    options.language = named.language;
    return options;
}

void CommandLine::describe(QCommandLineParser *parser)
{
    parser->setApplicationDescription(tr("Draws the runs of battery chargers and cell balancers."));
    // A help option of its own: Qt's adds --help-all, which only process() serves.
    parser->addOption(QCommandLineOption({QStringLiteral("h"), HelpOption},
                                         tr("Displays this help.")));
    parser->addVersionOption();
    parser->addOption(QCommandLineOption(
            VerboseOption, tr("Write the program's debug lines to the error output.")));
    parser->addOption(QCommandLineOption(
            LanguageOption,
            tr("Language of the program for this run: %1. The system's language by default.")
                    .arg(UiLanguage::codes().join(QLatin1String(", "))),
            tr("LANG")));
    parser->addOption(QCommandLineOption(
            PortOption,
            tr("Listen on this serial port too, for this run only: a port the system lists "
               "(ttyUSB0) or the path of a device (/dev/pts/5). May be given more than once."),
            tr("DEVICE")));
    parser->addOption(QCommandLineOption(
            CsvOption,
            tr("Write the records of FILE as a CSV table to OUT and end, without a window."),
            tr("OUT.csv")));
    parser->addOption(QCommandLineOption(
            PngOption,
            tr("Draw the graph of FILE into a PNG image OUT and end, without a window."),
            tr("OUT.png")));
    parser->addOption(QCommandLineOption(
            SvgOption,
            tr("Draw the graph of FILE into an SVG drawing OUT and end, without a window."),
            tr("OUT.svg")));
    parser->addOption(QCommandLineOption(
            SizeOption,
            tr("Size of the exported graph in pixels, from %1 to %2 (default %3).")
                    .arg(sizeText(ImageExport::minimumSize()),
                         sizeText(ImageExport::maximumSize()), sizeText(DefaultImageSize)),
            tr("WxH")));
    for (const QtOption &option : QtOptions) {
        QCommandLineOption qtOption(QLatin1String(option.name), QString(),
                                    option.takesValue ? QStringLiteral("value") : QString());
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser->addOption(qtOption);
    }
    parser->addPositionalArgument(QStringLiteral("FILE"),
                                  tr("Data file to open, each into a window of its own; "
                                     "the one data file to export."),
                                  QStringLiteral("[FILE]..."));
}

CommandLineOptions CommandLine::readLanguage(const QCommandLineParser &parser)
{
    CommandLineOptions options;
    const QStringList values = parser.values(LanguageOption);
    if (values.isEmpty())
        return options;
    if (values.size() > 1)
        return repeatedOption(LanguageOption);
    const QStringList codes = UiLanguage::codes();
    if (!codes.contains(values.first()))
        return failure(tr("The language \"%1\" is not one of %2.")
                               .arg(values.first(), codes.join(QLatin1String(", "))));
    options.language = values.first();
    return options;
}

CommandLineOptions CommandLine::readRequest(const QCommandLineParser &parser)
{
    CommandLineOptions options;
    if (parser.isSet(HelpOption)) {
        options.action = CommandLineOptions::ShowHelp;
        options.text = parser.helpText();
    } else if (parser.isSet(VersionOption)) {
        options.action = CommandLineOptions::ShowVersion;
        options.text = QCoreApplication::applicationName() + QLatin1Char(' ')
                + QCoreApplication::applicationVersion();
    }
    if (options.action != CommandLineOptions::Run)
        return options;

    options.verbose = parser.isSet(VerboseOption);
    for (const QString &file : parser.positionalArguments())
        options.files << QFileInfo(file).absoluteFilePath();
    for (const QLatin1String &exportOption : ExportOptions) {
        if (parser.isSet(exportOption))
            return exportRequest(parser, options);
    }

    const QStringList devices = parser.values(PortOption);
    const QStringList listed = devices.isEmpty()
            ? QStringList()
            : PortEnumeration::names(PortEnumeration::availablePorts());
    for (const QString &device : devices) {
        const QString name = portName(device);
        if (!PortEnumeration::isPresent(name, listed))
            return failure(tr("There is no serial port \"%1\".").arg(device));
        if (!options.ports.contains(name))
            options.ports << name;
    }
    return options;
}

CommandLineOptions CommandLine::exportRequest(const QCommandLineParser &parser,
                                              CommandLineOptions options)
{
    for (const QLatin1String &option : ExportOptions) {
        if (parser.values(option).size() > 1)
            return repeatedOption(option);
    }
    if (parser.isSet(SizeOption) && !parser.isSet(PngOption) && !parser.isSet(SvgOption))
        return failure(tr("--size goes with --export-png or --export-svg."));
    if (parser.isSet(PortOption))
        return failure(tr("--port does not go with an export."));
    if (options.files.size() != 1)
        return failure(tr("An export takes exactly one data file."));

    options.action = CommandLineOptions::Export;
    options.imageSize = DefaultImageSize;
    if (parser.isSet(SizeOption)) {
        options.imageSize = imageSize(parser.value(SizeOption));
        if (!options.imageSize.isValid())
            return failure(tr("The size \"%1\" is not WIDTHxHEIGHT from %2 to %3.")
                                   .arg(parser.value(SizeOption),
                                        sizeText(ImageExport::minimumSize()),
                                        sizeText(ImageExport::maximumSize())));
    }
    // An output named by an empty word (an unset variable of a script) is
    // asked for all the same; it must not vanish without a word.
    const struct
    {
        QLatin1String option;
        QString *path;
    } outputs[] = {{CsvOption, &options.csvFile},
                   {PngOption, &options.pngFile},
                   {SvgOption, &options.svgFile}};
    // The option that asked for each file written, by the file's identity.
    QHash<QString, QString> claimed;
    const QString source = fileIdentity(options.files.constFirst());
    for (const auto &output : outputs) {
        if (!parser.isSet(output.option))
            continue;
        const QString name = parser.value(output.option);
        if (name.isEmpty())
            return failure(tr("--%1 needs the name of a file.").arg(output.option));
        *output.path = QFileInfo(name).absoluteFilePath();
        // The outputs replace what is there; the data file must stay as it is.
        const QString identity = fileIdentity(name);
        if (identity == source)
            return failure(tr("--%1 would overwrite the data file %2.")
                                   .arg(output.option, options.files.constFirst()));
        if (claimed.contains(identity))
            return failure(tr("--%1 and --%2 would write the same file %3.")
                                   .arg(claimed.value(identity), output.option, *output.path));
        claimed.insert(identity, output.option);
    }
    return options;
}
