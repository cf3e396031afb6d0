// zelnor-sim: plays a charger or balancer of the Zelnor family on a serial
// line, for watching and testing ZelnorGraph without a device.
#include "simulatoroptions.h"
#include "simulatorprogram.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelnor-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZELNOR_VERSION));

    // Set up first: it takes over the termination signals.
    SimulatorProgram program;

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main",
        "Plays a charger or balancer of the Zelnor family on a pseudo-terminal or a "
        "serial port. The first line of output is the path a program should open."));
    parser.addHelpOption();
    parser.addVersionOption();
    SimulatorOptions::declare(parser);
    parser.process(app);

    SimulatorOptions options;
    if (!options.read(parser) || !program.start(options)) {
        const QString error =
            options.errorString().isEmpty() ? program.errorString() : options.errorString();
        QTextStream(stderr) << QCoreApplication::applicationName() << ": " << error << Qt::endl;
        return 1;
    }
    return app.exec();
}
