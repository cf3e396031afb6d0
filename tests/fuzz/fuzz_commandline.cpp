// The command line: the arguments after the program's name, split at NUL bytes
// as the system hands them over. Every line gets an answer; an export never
// goes ahead with an output that has no name, that is its data file under any
// name, or that another output writes too; Qt's own options change nothing.
#include "applicationidentity.h"
#include "commandline.h"
#include "fuzzcheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <cstring>

namespace {

const QString ProgramName = QStringLiteral("zelnorgraph");
const char *const OutputOptions[] = {"--export-csv", "--export-png", "--export-svg"};

// The data file "run.zcv", "link.zcv" to it and "folder" to the folder that
// holds both; the inputs name them relative to that folder, the current one
// while an input is parsed.
QTemporaryDir *fixture = nullptr;
QString dataFile;

// Makes the fixture the current folder while it lives, so that the fuzzer
// still finds the files it was named relative to its own.
class InFixture
{
public:
    InFixture()
        : previous(QDir::currentPath())
    {
        FUZZ_CHECK(QDir::setCurrent(fixture->path()));
    }
    ~InFixture() { QDir::setCurrent(previous); }

private:
    QString previous;
};

QStringList argumentsOf(const uint8_t *data, size_t size)
{
    QStringList arguments;
    const char *begin = reinterpret_cast<const char *>(data);
    const char *end = begin + size;
    while (true) {
        const char *stop = static_cast<const char *>(std::memchr(begin, '\0', size_t(end - begin)));
        arguments << QString::fromLocal8Bit(begin, int((stop ? stop : end) - begin));
        if (!stop)
            return arguments;
        begin = stop + 1;
    }
}

CommandLineOptions parse(const QStringList &before, const QStringList &arguments)
{
    return CommandLine::parse(QStringList(ProgramName) + before + arguments);
}

bool isFile(const QString &path, const QString &file)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(file).canonicalFilePath();
}

// The outputs of an export, by option, empty where not asked for.
QStringList outputsOf(const CommandLineOptions &options)
{
    return {options.csvFile, options.pngFile, options.svgFile};
}

void checkAnswer(const CommandLineOptions &options)
{
    switch (options.action) {
    case CommandLineOptions::Run:
        break;
    case CommandLineOptions::Export: {
        FUZZ_CHECK(options.files.size() == 1);
        bool anyOutput = false;
        for (const QString &output : outputsOf(options)) {
            if (output.isEmpty())
                continue;
            anyOutput = true;
            FUZZ_CHECK(QFileInfo(output).isAbsolute());
            FUZZ_CHECK(!isFile(output, options.files.constFirst()));
        }
        FUZZ_CHECK(anyOutput);
        break;
    }
    case CommandLineOptions::ShowHelp:
    case CommandLineOptions::ShowVersion:
    case CommandLineOptions::Fail:
        FUZZ_CHECK(!options.text.isEmpty());
        break;
    }
}

// An output named by an empty word, put before the rest of the line, leaves
// nothing to start or to export.
void checkEmptyOutputIsRefused(const QStringList &arguments)
{
    for (const char *option : OutputOptions) {
        for (const QStringList &empty :
             {QStringList{QLatin1String(option), QString()},
              QStringList{QLatin1String(option) + QLatin1Char('=')}}) {
            const CommandLineOptions options = parse(empty, arguments);
            FUZZ_CHECK(options.action != CommandLineOptions::Export
                       && options.action != CommandLineOptions::Run);
        }
    }
}

// Given an export the line asks for, an output added that names its data file
// or another output's file is refused.
void checkExportKeepsItsFiles(const QStringList &arguments, const CommandLineOptions &options)
{
    if (options.action != CommandLineOptions::Export)
        return;
    const QString source = options.files.constFirst();
    QStringList taken{source};
    // The data file under the other names the folder gives it.
    if (isFile(source, dataFile))
        taken << QStringLiteral("link.zcv") << QStringLiteral("folder/run.zcv");
    const QStringList outputs = outputsOf(options);
    for (const QString &output : outputs) {
        if (!output.isEmpty())
            taken << output;
    }
    for (int i = 0; i < outputs.size(); ++i) {
        if (!outputs.at(i).isEmpty())
            continue;
        for (const QString &file : qAsConst(taken)) {
            const CommandLineOptions added =
                    parse({QLatin1String(OutputOptions[i]), file}, arguments);
            FUZZ_CHECK(added.action == CommandLineOptions::Fail);
        }
    }
}

// Qt's own options, for the window's application object, change nothing of
// what the line asks for.
void checkQtOptionsChangeNothing(const QStringList &arguments, const CommandLineOptions &options)
{
    for (const QStringList &qtOptions :
         {QStringList{QStringLiteral("-style"), QStringLiteral("fusion")},
          QStringList{QStringLiteral("-session"), QStringLiteral("1a2b_3c4d")},
          QStringList{QStringLiteral("--reverse")}}) {
        const CommandLineOptions withQt = parse(qtOptions, arguments);
        FUZZ_CHECK(withQt.action == options.action);
        FUZZ_CHECK(withQt.text == options.text);
        FUZZ_CHECK(withQt.files == options.files);
        FUZZ_CHECK(withQt.ports == options.ports);
        FUZZ_CHECK(outputsOf(withQt) == outputsOf(options));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QStandardPaths::setTestModeEnabled(true);
    // The help text names the program as the application object has it.
    static int argc = 1;
    static char name[] = "zelnorgraph";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    ApplicationIdentity::apply();

    fixture = new QTemporaryDir;
    const QDir here(fixture->path());
    dataFile = here.filePath(QStringLiteral("run.zcv"));
    QFile file(dataFile);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write("#data\n") == 6);
    file.close();
    FUZZ_CHECK(QFile::link(dataFile, here.filePath(QStringLiteral("link.zcv"))));
    FUZZ_CHECK(QFile::link(here.path(), here.filePath(QStringLiteral("folder"))));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const InFixture inFixture;
    const QStringList arguments = argumentsOf(data, size);
    const CommandLineOptions options = parse({}, arguments);
    checkAnswer(options);
    checkEmptyOutputIsRefused(arguments);
    checkExportKeepsItsFiles(arguments, options);
    checkQtOptionsChangeNothing(arguments, options);
    return 0;
}
