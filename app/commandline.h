#ifndef COMMANDLINE_H
#define COMMANDLINE_H

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What the command line asks of the program.
struct CommandLineOptions
{
    enum Action {
        Run,         // start the program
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
};

// zelnorgraph [--help] [--version] [--port DEVICE]... [FILE]...
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // arguments as QCoreApplication::arguments() gives them, program name first.
    static CommandLineOptions parse(const QStringList &arguments);
};

#endif // COMMANDLINE_H
