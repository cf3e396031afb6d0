#ifndef COMMANDLINE_H
#define COMMANDLINE_H

#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QStringList>

class QCommandLineParser;

// What the command line asks of the program.
struct CommandLineOptions
{
    enum Action {
        Run,         // start the program
        Export,      // write the exports of one data file and end, without a window
        ShowHelp,    // print text to standard output and end
        ShowVersion, // print text to standard output and end
        Fail         // print text to the error output and end with a failure
    };

    Action action = Run;
    QString text;
    // Data files to open, each into a window of its own, as absolute paths.
    QStringList files;
    // Ports to listen on for this run besides the stored ones: names the system
    // lists as they stand, device paths made absolute. Each is present.
    QStringList ports;

    // Export: the outputs asked for, as absolute paths, empty when not asked
    // for; each a file of its own, and none the data file (the one of files).
    QString csvFile;
    QString pngFile;
    QString svgFile;
    // The size of the pictures.
    QSize imageSize;

    // The language of the user interface for this run, one of
    // UiLanguage::codes(); empty for the system's.
    QString language;

    // The program's debug lines go to the error output too.
    bool verbose = false;
};

// zelnorgraph [--help] [--version] [--verbose] [--lang LANG] [--port DEVICE]... [FILE]...
// zelnorgraph [--verbose] [--lang LANG] [--export-csv OUT.csv] [--export-png OUT.png]
//             [--export-svg OUT.svg] [--size WxH] FILE
// Qt's own options (-style fusion, -platform, -session, -reverse ...) are
// accepted, for the application object of the window to take; they change
// nothing here. An export refuses an output that is its data file or another
// output, under any name.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // arguments as QCoreApplication::arguments() gives them, program name first.
    static CommandLineOptions parse(const QStringList &arguments);

private:
    // Every option and argument, with its help text.
    static void describe(QCommandLineParser *parser);
    // Only the language the command line names, or why it cannot be used.
    static CommandLineOptions readLanguage(const QCommandLineParser &parser);
    // What a parsed command line asks for, but its language.
    static CommandLineOptions readRequest(const QCommandLineParser &parser);
    // The export a parsed command line asks for, or why it cannot be done.
    static CommandLineOptions exportRequest(const QCommandLineParser &parser,
                                            CommandLineOptions options);
};

#endif // COMMANDLINE_H
