#include "applicationidentity.h"
#include "applicationstylesheet.h"
#include "commandline.h"
#include "commandlineexport.h"
#include "diagnostics.h"
#include "filesizesignal.h"
#include "mainwindow.h"
#include "uilanguage.h"

#include <QApplication>
#include <QDebug>
#include <QLoggingCategory>

#include <cstdio>

namespace {

void printLines(const QString &text, FILE *stream)
{
    std::fputs(qPrintable(text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n')),
               stream);
}

// The language the command line names, else the system's, on the running
// application object.
void speak(UiLanguage *language, const QString &named)
{
    const QString code = named.isEmpty() ? UiLanguage::systemLanguage() : named;
    if (!language->load(code))
        qWarning() << "No translation for language" << code;
    language->install();
}

// Reading the command line needs no display, unlike the application object
// that the program makes afterwards. Its own texts come in the language it
// names, so it is read once for the language and again for the texts. Qt's own
// options stay in argv for the application object of the window.
CommandLineOptions readCommandLine(int &argc, char *argv[], UiLanguage *language)
{
    QCoreApplication reader(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const CommandLineOptions options = CommandLine::parse(arguments);
    speak(language, options.language);
    return language->code() == QLatin1String("en") ? options : CommandLine::parse(arguments);
}

int exportWithoutDisplay(char *argv[], const CommandLineOptions &options,
                         const UiLanguage &language)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries the errors of the export only, unless --verbose
    // or QT_LOGGING_RULES brings the program's log back.
    QString rules = QStringLiteral("*.debug=false\n*.info=false\n*.warning=false");
    if (options.verbose)
        rules += QLatin1Char('\n') + Diagnostics::verboseRules();
    QLoggingCategory::setFilterRules(rules);
    // The command line has been read; Qt's options on it (-platform, -style)
    // belong to the window, which an export does not have.
    int programOnly = 1;
    QApplication app(programOnly, argv);
    language.install();
    QStringList errors;
    const bool written = CommandLineExport::run(options, &errors);
    for (const QString &error : errors)
        printLines(error, stderr);
    return written ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Scaled screens get the window's sizes and fonts scaled, and icons drawn
    // from their larger pixmaps rather than blown up.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    ignoreFileSizeSignal();
    ApplicationIdentity::apply();

    UiLanguage language;
    const CommandLineOptions options = readCommandLine(argc, argv, &language);
    switch (options.action) {
    case CommandLineOptions::Run:
        if (options.verbose)
            QLoggingCategory::setFilterRules(Diagnostics::verboseRules());
        break;
    case CommandLineOptions::Export:
        return exportWithoutDisplay(argv, options, language);
    case CommandLineOptions::ShowHelp:
    case CommandLineOptions::ShowVersion:
        printLines(options.text, stdout);
        return 0;
    case CommandLineOptions::Fail:
        printLines(options.text, stderr);
        return 1;
    }

    QApplication app(argc, argv);
    language.install();
    app.setStyleSheet(loadApplicationStyleSheet(QCoreApplication::applicationDirPath()));
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);

    MainWindow mainWindow;
    mainWindow.show();
    mainWindow.listenForThisRun(options.ports);
    mainWindow.openStartFiles(options.files);
    // The ports open while the user decides: the dialog runs the start-up.
    mainWindow.offerRecovery();
    return app.exec();
}
