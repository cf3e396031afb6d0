#include "applicationidentity.h"
#include "applicationstylesheet.h"
#include "commandline.h"
#include "filesizesignal.h"
#include "mainwindow.h"

#include <QApplication>

#include <cstdio>

namespace {

void printLines(const QString &text, FILE *stream)
{
    std::fputs(qPrintable(text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n')),
               stream);
}

} // namespace

int main(int argc, char *argv[])
{
    ignoreFileSizeSignal();
    QApplication app(argc, argv);
    ApplicationIdentity::apply();

    const CommandLineOptions options = CommandLine::parse(QCoreApplication::arguments());
    switch (options.action) {
    case CommandLineOptions::Run:
        break;
    case CommandLineOptions::ShowHelp:
    case CommandLineOptions::ShowVersion:
        printLines(options.text, stdout);
        return 0;
    case CommandLineOptions::Fail:
        printLines(options.text, stderr);
        return 1;
    }

    app.setStyleSheet(loadApplicationStyleSheet(QCoreApplication::applicationDirPath()));
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);

    MainWindow mainWindow;
    mainWindow.show();
    mainWindow.listenForThisRun(options.ports);
    mainWindow.openFiles(options.files);
    // The ports open while the user decides: the dialog runs the start-up.
    mainWindow.offerRecovery();
    return app.exec();
}
