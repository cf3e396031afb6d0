#include "mainwindow.h"

#include "alarmnotice.h"
#include "alarmtext.h"
#include "audiooutput.h"
#include "run.h"
#include "runregistry.h"
#include "soundfile.h"
#include "zelnorsettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QStatusBar>

// The safety alarms of live runs, as the main window tells them to the user.

void MainWindow::readAlarmLimits()
{
    m_runs->setAlarmLimits(ZelnorSettings().alarmLimits());
}

void MainWindow::raiseAlarm(Run *run, const AlarmCheck::Alarm &alarm)
{
    const QString message = AlarmText::message(run->portName(), alarm);
    // Also for a run under a terminal or a service, where nobody sees the windows.
    qWarning().noquote() << message;

    alarmMessage = message;
    statusBar()->setStyleSheet(QStringLiteral("QStatusBar { color: red; }"));
    connect(statusBar(), &QStatusBar::messageChanged, this, &MainWindow::endAlarmColour,
            Qt::UniqueConnection);
    showMessageStatusBar(message, 0);

    run->markAlarm();
    if (AudioOutput::available())
        playSound(SoundFile::endSoundPath(QCoreApplication::applicationDirPath(),
                                          QStringLiteral("alarm"), QLocale::system().country()));
    if (isMinimized())
        showNormal();
    showAlarmNotice(run, AlarmText::noticeLine(run->portName(), m_runs->numberOf(run), alarm));
}

void MainWindow::endAlarmColour(const QString &message)
{
    if (message != alarmMessage)
        statusBar()->setStyleSheet(QString());
}

void MainWindow::showAlarmNotice(Run *run, const QString &line)
{
    // One notice per run; a closed one waits for its deletion.
    AlarmNotice *notice = nullptr;
    const auto notices = findChildren<AlarmNotice *>(QString(), Qt::FindDirectChildrenOnly);
    for (AlarmNotice *open : notices) {
        if (open->run() == run && open->isVisible())
            notice = open;
    }
    if (!notice)
        notice = new AlarmNotice(run, this);
    notice->addAlarm(line);
    notice->show();
    notice->raise();
}
