#include "mainwindow.h"

#include "alarmnotice.h"
#include "alarmtext.h"
#include "audiooutput.h"
#include "mdigraphchild.h"
#include "soundfile.h"
#include "zelnorsettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QStatusBar>

// The safety alarms of live runs, as the main window tells them to the user.

void MainWindow::readAlarmLimits()
{
    alarmLimits = ZelnorSettings().alarmLimits();
}

void MainWindow::raiseAlarm(MdiGraphChild *window, const AlarmCheck::Alarm &alarm)
{
    const QString message = AlarmText::message(window->portName, alarm);
    // Also for a run under a terminal or a service, where nobody sees the windows.
    qWarning().noquote() << message;

    alarmMessage = message;
    statusBar()->setStyleSheet(QStringLiteral("QStatusBar { color: red; }"));
    connect(statusBar(), &QStatusBar::messageChanged, this, &MainWindow::endAlarmColour,
            Qt::UniqueConnection);
    showMessageStatusBar(message, 0);

    window->markAlarm();
    if (AudioOutput::available())
        playSound(SoundFile::endSoundPath(QCoreApplication::applicationDirPath(),
                                          QStringLiteral("alarm"), QLocale::system().country()));
    if (isMinimized())
        showNormal();
    showAlarmNotice(window, AlarmText::noticeLine(window->portName, window->nrWin, alarm));
}

void MainWindow::endAlarmColour(const QString &message)
{
    if (message != alarmMessage)
        statusBar()->setStyleSheet(QString());
}

void MainWindow::showAlarmNotice(MdiGraphChild *window, const QString &line)
{
    // One notice per window; a closed one waits for its deletion.
    AlarmNotice *notice = nullptr;
    const auto notices = findChildren<AlarmNotice *>(QString(), Qt::FindDirectChildrenOnly);
    for (AlarmNotice *open : notices) {
        if (open->graphWindow() == window && open->isVisible())
            notice = open;
    }
    if (!notice)
        notice = new AlarmNotice(window, this);
    notice->addAlarm(line);
    notice->show();
    notice->raise();
}
