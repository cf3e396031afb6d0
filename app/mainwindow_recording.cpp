#include "mainwindow.h"

#include "dialogpreferences.h"
#include "mdigraphchild.h"
#include "portenumeration.h"
#include "serialreader.h"
#include "zelnorsettings.h"

#include <QCoreApplication>
#include <QDebug>

// Which serial ports are listened to: from start-up on, paused and resumed by
// the Recording action, and as the preferences choose.

void MainWindow::recordingOnStart()
{
    showMessageStatusBar(tr("Start listening on ports..."), 0);
    // Paint the message before the ports take their time to open.
    QCoreApplication::processEvents();
    startRecording();
}

void MainWindow::startRecording()
{
    setCursor(Qt::WaitCursor);

    QStringList openPorts;
    for (const SerialReader *reader : qAsConst(readers))
        openPorts << reader->portName();
    qDebug() << "juz otwarte porty" << openPorts;

    const QStringList present = PortEnumeration::names(PortEnumeration::offeredPorts());
    QStringList wanted = ZelnorSettings().presentPorts();
    qDebug() << "Stored ports present:" << wanted;
    for (const QString &port : qAsConst(sessionPorts)) {
        if (!wanted.contains(port))
            wanted << port;
    }

    QStringList started;
    for (const QString &port : qAsConst(wanted)) {
        if (!PortEnumeration::isPresent(port, present) || openPorts.contains(port))
            continue;
        if (openReader(port))
            started << port;
    }

    if (!readers.isEmpty()) {
        showMessageStatusBar(tr("Start listening on port(s): ") + started.join(QLatin1Char(',')),
                             5000);
        QCoreApplication::processEvents();
    } else {
        showMessageStatusBar(tr("No port has been selected."), 5000);
    }
    unsetCursor();
}

void MainWindow::listenForThisRun(const QStringList &ports)
{
    for (const QString &port : ports) {
        if (!sessionPorts.contains(port))
            sessionPorts << port;
    }
}

void MainWindow::recording()
{
    if (!pausedPort.isEmpty()) {
        if (!findReader(pausedPort))
            openReader(pausedPort);
        pausedPort = QString();
        return;
    }

    const MdiGraphChild *active = activeMdiChild();
    if (!active || readers.isEmpty() || !active->hasLiveData || active->portName.isEmpty())
        return;
    pausedPort = active->portName;
    SerialReader *reader = findReader(pausedPort);
    if (!reader)
        return;
    reader->stop();
    readers.removeOne(reader);
    reader->deleteLater();
}

void MainWindow::preferences()
{
    {
        DialogPreferences dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    readAlarmLimits();

    const QStringList stored = ZelnorSettings().ports();
    QList<SerialReader *> kept;
    for (SerialReader *reader : qAsConst(readers)) {
        // The ports of this run are not the preferences' to stop.
        if (stored.contains(reader->portName()) || sessionPorts.contains(reader->portName())) {
            kept << reader;
            continue;
        }
        const QString port = reader->portName();
        reader->stop();
        delete reader;
        showMessageStatusBar(tr("Stop listening on port %1.").arg(port), 5000);
    }
    readers = kept;

    // A stored port that has gone by now fails to open and says so itself.
    for (const QString &port : stored) {
        if (findReader(port) || !openReader(port))
            continue;
        qDebug().noquote() << "Włącznie" << port;
        showMessageStatusBar(tr("Start listening on port %1.").arg(port), 5000);
    }
}

SerialReader *MainWindow::openReader(const QString &portName)
{
    auto *reader = new SerialReader(this, portName, this);
    connect(reader, &SerialReader::portLost, this, [this, reader] { forgetLostReader(reader); });
    if (!reader->start()) {
        delete reader;
        return nullptr;
    }
    readers << reader;
    return reader;
}

SerialReader *MainWindow::findReader(const QString &portName) const
{
    for (SerialReader *reader : readers) {
        if (reader->portName() == portName)
            return reader;
    }
    return nullptr;
}

void MainWindow::forgetLostReader(SerialReader *reader)
{
    // The reader has stopped itself; without it in the list, Recording and the
    // preferences can open the port again once the device is back.
    if (readers.removeOne(reader))
        reader->deleteLater();
}
