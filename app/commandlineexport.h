#ifndef COMMANDLINEEXPORT_H
#define COMMANDLINEEXPORT_H

#include <QCoreApplication>
#include <QStringList>

struct CommandLineOptions;

// The exports of the command line: reads the one data file into a run, shown
// in a graph window that never appears, and writes the table and pictures
// asked for, the pictures on white. Needs the application object.
class CommandLineExport
{
    Q_DECLARE_TR_FUNCTIONS(CommandLineExport)

public:
    // True when every output was written; otherwise *errors holds one line per
    // failure, naming the file and the reason. An output that failed is not
    // there (one that was there before is left as it was).
    static bool run(const CommandLineOptions &options, QStringList *errors);
};

#endif // COMMANDLINEEXPORT_H
