#include "mainwindow.h"

#include "diagnostics.h"
#include "dialogpreferences.h"
#include "portenumeration.h"
#include "portreconnector.h"
#include "run.h"
#include "serialreader.h"
#include "zelnorsettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMessageBox>
#include <QScopedValueRollback>

// Which serial ports are listened to: from start-up on, paused and resumed by
// the Recording action, as the preferences choose, and again when a lost port
// comes back.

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
    for (const SerialReader *reader : qAsConst(m_readers))
        openPorts << reader->portName();
    qCDebug(lcRecording) << "Ports already open:" << openPorts;

    const QStringList present = PortEnumeration::names(PortEnumeration::offeredPorts());
    QStringList wanted = ZelnorSettings().presentPorts();
    qCDebug(lcRecording) << "Stored ports present:" << wanted;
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

    if (!m_readers.isEmpty()) {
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
    if (!m_pausedPort.isEmpty()) {
        const QString port = m_pausedPort;
        m_pausedPort = QString();
        // A port that is not back yet is waited for again.
        if (!findReader(port) && !openReader(port) && isListenedPort(port))
            reconnector->watch(port);
        return;
    }

    const Run *active = activeRun();
    if (!active || m_readers.isEmpty() || !active->hasLiveData() || active->portName().isEmpty()) {
        // The window of a lost port has no port any more: the port waited for
        // longest is the one to pause then.
        if (!reconnector->waitingPorts().isEmpty()) {
            m_pausedPort = reconnector->waitingPorts().first();
            reconnector->forget(m_pausedPort);
            showMessageStatusBar(tr("Stop waiting for port %1.").arg(m_pausedPort), 5000);
        }
        return;
    }
    m_pausedPort = active->portName();
    SerialReader *reader = findReader(m_pausedPort);
    if (!reader)
        return;
    reader->stop();
    m_readers.removeOne(reader);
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
    for (SerialReader *reader : qAsConst(m_readers)) {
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
    m_readers = kept;
    for (const QString &port : reconnector->waitingPorts()) {
        if (!isListenedPort(port)) {
            reconnector->forget(port);
            showMessageStatusBar(tr("Stop waiting for port %1.").arg(port), 5000);
        }
    }

    // A stored port that has gone by now fails to open and says so itself; one
    // that was lost opens once it is back.
    for (const QString &port : stored) {
        if (findReader(port) || reconnector->isWaitingFor(port) || !openReader(port))
            continue;
        qCDebug(lcRecording).noquote() << "Listening on" << port;
        showMessageStatusBar(tr("Start listening on port %1.").arg(port), 5000);
    }
}

SerialReader *MainWindow::openReader(const QString &portName)
{
    auto *reader = new SerialReader(this, portName, this);
    connect(reader, &SerialReader::portLost, this, [this, reader] { forgetLostReader(reader); });
    const Outcome opened = reader->start();
    if (!opened) {
        reportOpenFailure(opened);
        delete reader;
        return nullptr;
    }
    m_readers << reader;
    return reader;
}

SerialReader *MainWindow::findReader(const QString &portName) const
{
    for (SerialReader *reader : m_readers) {
        if (reader->portName() == portName)
            return reader;
    }
    return nullptr;
}

void MainWindow::forgetLostReader(SerialReader *reader)
{
    const QString port = reader->portName();
    showMessageStatusBar(tr("Connection to port %1 lost.").arg(port), 0);
    // The reader has stopped itself; a new one opens the port once the device
    // is back.
    if (!m_readers.removeOne(reader))
        return;
    reader->deleteLater();
    if (isListenedPort(port))
        reconnector->watch(port);
}

bool MainWindow::isListenedPort(const QString &portName) const
{
    return portName != m_pausedPort
           && (sessionPorts.contains(portName) || ZelnorSettings().ports().contains(portName));
}

void MainWindow::reportOpenFailure(const Outcome &outcome)
{
    const QString message = tr("Device %1 failed to open: %2")
                                .arg(outcome.subject(), outcome.systemReason());
    if (quietOpenFailures) {
        qCDebug(lcRecording).noquote() << message;
        return;
    }
    showMessageStatusBar(message, 5000);
    QMessageBox::warning(this, tr("Error"), message, QMessageBox::Ok);
}

bool MainWindow::reopenLostPort(const QString &portName)
{
    if (findReader(portName))
        return true;
    if (!PortEnumeration::isPresent(portName,
                                    PortEnumeration::names(PortEnumeration::availablePorts())))
        return false;
    const QScopedValueRollback<bool> quiet(quietOpenFailures, true);
    return openReader(portName) != nullptr;
}

void MainWindow::createReconnector()
{
    reconnector = new PortReconnector([this](const QString &port) { return reopenLostPort(port); },
                                      this);
    connect(reconnector, &PortReconnector::waiting, this, [this](const QString &port) {
        showMessageStatusBar(tr("Waiting for port %1...").arg(port), 0);
    });
    connect(reconnector, &PortReconnector::reconnected, this, [this](const QString &port) {
        showMessageStatusBar(tr("Port %1 reconnected.").arg(port), 5000);
    });
}
