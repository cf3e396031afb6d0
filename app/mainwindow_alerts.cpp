#include "mainwindow.h"

#include "audiooutput.h"
#include "endofrunnote.h"
#include "run.h"
#include "runsummary.h"
#include "serialreader.h"
#include "soundfile.h"
#include "zelnorsettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPixmap>
#include <QSound>
#include <QTimer>

#include <iterator>

// The end-of-process alert with its sounds, and the commands the user sends
// to a device: stop the process, set the clock.

namespace {

struct EndAlert
{
    const char *text;
    const char *title;
    const char *icon;
    const char *soundBaseName;
};

// Indexed by the reader's end code: 0 error, 1 aborted by the user, 2 completed.
const EndAlert outcomes[] = {
    {QT_TRANSLATE_NOOP("MainWindow", "Error in process !"),
     QT_TRANSLATE_NOOP("MainWindow", "Error"), ":/Icons/error.png", "error"},
    {QT_TRANSLATE_NOOP("MainWindow", "Process aborted by user."),
     QT_TRANSLATE_NOOP("MainWindow", "Aborted"), ":/Icons/cancel.png", "aborted"},
    {QT_TRANSLATE_NOOP("MainWindow", "Process completed."), QT_TRANSLATE_NOOP("MainWindow", "End"),
     ":/Icons/finish.png", "end"},
};

} // namespace

void MainWindow::endProcess(int mPlayEndId, const QString &portName, QObject *endedRun)
{
    // The run's window may close while the events below run.
    const QPointer<Run> run = qobject_cast<Run *>(endedRun);
    emit processEnded(mPlayEndId);
    showNormal();
    QCoreApplication::processEvents();
    // One alert at a time: a second end while it is open goes unheard.
    if (endMessageBox)
        return;
    if (mPlayEndId < 0 || mPlayEndId >= int(std::size(outcomes))) {
        qWarning() << "Unknown end-of-process code" << mPlayEndId;
        return;
    }
    const EndAlert &outcome = outcomes[mPlayEndId];

    endMessageBox = new QMessageBox(this);
    endMessageBox->setWindowFlags(endMessageBox->windowFlags() | Qt::WindowStaysOnTopHint);
    endMessageBox->setIconPixmap(QPixmap(QLatin1String(outcome.icon)));
    endMessageBox->setText(tr(outcome.text));
    if (run)
        endMessageBox->setInformativeText(
            EndOfRunNote::text(run->number(), portName, RunSummary(run->store().records())));
    endMessageBox->setWindowTitle(tr(outcome.title));

    if (AudioOutput::available()) {
        playSound(SoundFile::endSoundPath(QCoreApplication::applicationDirPath(),
                                          QLatin1String(outcome.soundBaseName),
                                          QLocale::system().country()));
        if (ZelnorSettings().value(QStringLiteral("/mp3/user_wave"), true).toBool())
            QTimer::singleShot(3500, this, &MainWindow::onPlayUserMP3);
    }

    endMessageBox->setStandardButtons(QMessageBox::Close);
    // Closed by the user, or by endProcessMessage() when a new run starts.
    endMessageBox->exec();
    stopSound();
    // A device that started nothing new since is stopped for good.
    if (m_readers.size() == 1 && m_readers.first()->isIdle())
        m_readers.first()->write(SerialReader::stopCommand());
    delete endMessageBox.data();
}

void MainWindow::endProcessMessage()
{
    emit endProcessMessageClosed();
    QMutexLocker locker(&dataMutex);
    if (endMessageBox) {
        endMessageBox->reject();
        delete endMessageBox.data();
    }
    stopSound();
}

void MainWindow::onPlayUserMP3()
{
    playSound(SoundFile::userSoundPath(QCoreApplication::applicationDirPath()));
}

void MainWindow::playSound(const QString &path)
{
    stopSound();
    if (path.isEmpty())
        return;
    endSound = new QSound(path, this);
    endSound->play();
}

void MainWindow::stopSound()
{
    if (endSound) {
        endSound->stop();
        delete endSound.data();
    }
}

void MainWindow::toolBarStop()
{
    Run *active = activeRun();
    if (active && active->stopProcess())
        return;
    if (m_readers.size() == 1)
        m_readers.first()->write(SerialReader::stopCommand());
}

void MainWindow::sendTime()
{
    const QString command = SerialReader::timeCommand(timeCommandText());
    const Run *active = activeRun();
    if (active && active->reader())
        active->reader()->write(command);
    else if (m_readers.size() == 1)
        m_readers.first()->write(command);
}
