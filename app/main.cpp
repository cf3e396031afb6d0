#include "applicationidentity.h"
#include "applicationstylesheet.h"
#include "filesizesignal.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ignoreFileSizeSignal();
    QApplication app(argc, argv);
    ApplicationIdentity::apply();
    app.setStyleSheet(loadApplicationStyleSheet(QCoreApplication::applicationDirPath()));
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);

    MainWindow mainWindow;
    mainWindow.show();
    return app.exec();
}
