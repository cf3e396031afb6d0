#include "mainwindow.h"

#include "mdigraphchild.h"
#include "run.h"
#include "zelnorsettings.h"


// What the serial readers see of the main window.

namespace {

bool claimClock(QMap<QString, bool> *sentTo, const QString &portName)
{
    if (!ZelnorSettings().sendTime() || sentTo->contains(portName))
        return false;
    sentTo->insert(portName, true);
    return true;
}

} // namespace

RunFeed *MainWindow::openRun()
{
    return createGraphWindow()->run();
}

void MainWindow::keepInterruptedRun(const QString &portName, RunFeed *run)
{
    interruptedRuns.insert(portName, qobject_cast<Run *>(run->runFeedObject()));
}

RunFeed *MainWindow::takeInterruptedRun(const QString &portName)
{
    return interruptedRuns.take(portName).data();
}

bool MainWindow::claimClockAtStart(const QString &portName)
{
    return claimClock(&clockSentAtStart, portName);
}

bool MainWindow::claimClockAtEnd(const QString &portName)
{
    return claimClock(&clockSentAtEnd, portName);
}
