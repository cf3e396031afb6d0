#include "serialreader.h"

#include "diagnostics.h"
#include "runhost.h"
#include "runrules.h"
#include "runfeed.h"

#include <QDebug>
#include <QTimer>

namespace {
// A pulled cable shows up as a resource error, or as a read error when the
// hung-up terminal reads as end of file; either way the port is dead.
bool isLossOfPort(QSerialPort::SerialPortError error)
{
    return error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
}

// The end-of-process code of a status flag (0 error, 1 aborted by the user,
// 2 completed); none while the process goes on.
std::optional<int> endCodeOf(char status)
{
    switch (status) {
    case 'M': return 1;
    case 'E': return 2;
    case 'S': return 0;
    default: return std::nullopt;
    }
}

// How long a finished run still takes lines.
constexpr int EndDelayMs = 250;
} // namespace

SerialReader::SerialReader(QObject *parent, const QString &portName, RunHost *mainWindow)
    : QObject(parent),
      m_portName(portName),
      mainWindow(mainWindow),
      tickTimer(new QTimer(this)),
      endTimer(new QTimer(this)),
      framer(portName)
{
    port.setPortName(portName);
    tickTimer->setObjectName(QStringLiteral("tickTimer"));
    connect(tickTimer, &QTimer::timeout, this, &SerialReader::timerTickEvent);
    endTimer->setObjectName(QStringLiteral("endTimer"));
    endTimer->setSingleShot(true);
    endTimer->setInterval(EndDelayMs);
    connect(endTimer, &QTimer::timeout, this, &SerialReader::endProcesTimer);
    connect(&port, &QSerialPort::errorOccurred, this, &SerialReader::onPortError);
    reset();
    endCode = 2;
}

SerialReader::~SerialReader()
{
    // The main window may be half destroyed when it deletes its readers.
    disconnect(&port, &QSerialPort::errorOccurred, this, &SerialReader::onPortError);
    tickTimer->stop();
    if (port.isOpen())
        stop();
}

QStringList SerialReader::offeredPorts(const QStringList &available)
{
    QStringList names;
    for (const QString &name : available) {
#ifdef Q_OS_WIN
        if (!name.startsWith(QLatin1String("COM")))
            continue;
#endif
        names.append(name);
    }
    names.sort();
    return names;
}

Outcome SerialReader::start()
{
    framer.clear();
    if (!port.open(QIODevice::ReadWrite)) {
        qCDebug(lcSerial).noquote() << "Device failed to open:" << port.errorString();
        const Outcome failure =
            Outcome::failed(Outcome::CannotOpen, m_portName, port.errorString());
        reset();
        return failure;
    }
    port.setBaudRate(QSerialPort::Baud19200, QSerialPort::AllDirections);
    port.setParity(QSerialPort::NoParity);
    port.setDataBits(QSerialPort::Data8);
    port.setFlowControl(QSerialPort::NoFlowControl);
    port.setDataTerminalReady(true);
    port.setRequestToSend(true);
    // Setting the line up can already find the device gone; the loss handler has
    // closed the port then, and told of it.
    if (!port.isOpen())
        return Outcome::failed(Outcome::CannotOpen, m_portName, port.errorString());
    qCDebug(lcSerial).noquote() << "Port opened:" << m_portName;

    port.flush();
    port.readAll();

    tickTimer->start(1000);
    connect(&port, &QSerialPort::readyRead, this, &SerialReader::onReadyRead, Qt::UniqueConnection);
    reset();
    return Outcome::done();
}

void SerialReader::stop()
{
    releaseRun();
    tickTimer->stop();
    reset();
    disconnect(&port, &QSerialPort::readyRead, this, &SerialReader::onReadyRead);
    if (port.isOpen()) {
        // A dead port would answer the modem lines with one more loss error.
        if (!isLossOfPort(port.error())) {
            port.setDataTerminalReady(false);
            port.setRequestToSend(false);
        }
        port.close();
    }
    qCDebug(lcSerial).noquote() << "Port closed:" << m_portName;
}

void SerialReader::onPortError(QSerialPort::SerialPortError error)
{
    // A dead port keeps signalling that it is readable; close it at once
    // rather than poll a dead descriptor.
    if (!isLossOfPort(error) || !port.isOpen())
        return;
    qCDebug(lcSerial).noquote() << "Port lost:" << m_portName << port.errorString();
    if (RunFeed *run = attachedRun())
        mainWindow->keepInterruptedRun(m_portName, run);
    stop();
    emit portLost();
}

void SerialReader::reset()
{
    releaseRun();
    tickCount = 0;
    record = Zelnor3Data();
    idle = true;
}

RunFeed *SerialReader::attachedRun() const
{
    return runGuard ? run : nullptr;
}

void SerialReader::releaseRun()
{
    if (RunFeed *run = attachedRun())
        run->detachReader();
    forgetGraphWindow();
}

void SerialReader::forgetGraphWindow()
{
    run = nullptr;
    runGuard.clear();
}

void SerialReader::timerTickEvent()
{
    ++tickCount;
}

void SerialReader::onReadyRead()
{
    while (port.isOpen() && port.bytesAvailable() != 0) {
        const QByteArray bytes = port.readAll();
        for (const char byte : bytes) {
            const std::optional<QString> line = framer.append(byte);
            if (!line)
                continue;
            completeLine(*line);
            // A command written while handling the line may find the port lost;
            // the rest of the chunk then belongs to no run.
            if (!port.isOpen())
                return;
        }
    }
}

void SerialReader::completeLine(const QString &line)
{
    if (line.size() <= 9)
        emit control_data(line);
    else
        handleLine(line);
}

void SerialReader::handleLine(const QString &line)
{
    if (line.isEmpty())
        return;

    if (line.at(0) == QLatin1Char('!')) {
        if (RunFeed *run = attachedRun()) {
            run->lastData().parseResistances(line);
            run->updateRic();
        }
        return;
    }
    if (line.at(0) != QLatin1Char('#'))
        return;

    // A rejected line must leave no trace for run detection to compare with.
    Zelnor3Data decoded = record;
    if (!decoded.parse(line))
        return;
    const std::optional<int> endStatus = endCodeOf(decoded.flag3);
    // The first line after the port came back may take up the run that the
    // port's loss cut off.
    RunFeed *interrupted = idle ? interruptedRunContinuedBy(decoded) : nullptr;
    // A device that goes on showing how its last process ended starts no run.
    if (idle && endStatus && !interrupted)
        return;

    // The record that opens a run, or takes up one again, is weighed against
    // nothing before it.
    const bool startsRun = idle || tickCount > 20 || RunRules::restarts(record, decoded);
    const bool changesRun = !startsRun && !endStatus && RunRules::changes(record, decoded);
    record = decoded;

    if (interrupted) {
        attachRun(interrupted);
    } else if (startsRun) {
        QMetaObject::invokeMethod(
            this, [this] { mainWindow->endProcessMessage(); }, Qt::QueuedConnection);
        openGraphWindow();
    }
    if (RunFeed *run = attachedRun())
        run->addData(record);
    tickCount = 0;

    if (changesRun) {
        reset();
    } else if (endStatus) {
        // The run ends once, the delay after its first end status; a later one
        // only updates the code.
        endCode = *endStatus;
        if (!endTimer->isActive())
            endTimer->start();
    }
}

RunFeed *SerialReader::interruptedRunContinuedBy(const Zelnor3Data &decoded)
{
    RunFeed *interrupted = mainWindow->takeInterruptedRun(m_portName);
    return interrupted && RunRules::continues(interrupted->lastData(), decoded) ? interrupted
                                                                               : nullptr;
}

void SerialReader::openGraphWindow()
{
    // The end still pending belongs to the previous run.
    endTimer->stop();
    releaseRun();
    attachRun(mainWindow->openRun());

    if (mainWindow->claimClockAtStart(m_portName))
        sendClock();
}

void SerialReader::attachRun(RunFeed *feed)
{
    run = feed;
    runGuard = feed->runFeedObject();
    idle = false;
    feed->setReader(this);
    tickCount = 0;
    feed->setPortName(m_portName);
}

void SerialReader::endProcesTimer()
{
    // The run may close before the host hears of its end.
    RunFeed *ended = attachedRun();
    const QPointer<QObject> endedRun = ended ? ended->runFeedObject() : nullptr;
    reset();
    finishProcess(endCode, endedRun);
}

void SerialReader::finishProcess(int code, const QPointer<QObject> &endedRun)
{
    if (mainWindow->claimClockAtEnd(m_portName))
        sendClock();
    releaseRun();
    tickCount = 0;
    QMetaObject::invokeMethod(
        this, [this, code, endedRun] { mainWindow->endProcess(code, m_portName, endedRun); },
        Qt::QueuedConnection);
}

QString SerialReader::stopCommand()
{
    return QStringLiteral("#STOP\r\n");
}

QString SerialReader::timeCommand(const QString &clock)
{
    return QStringLiteral("#TIME!") + clock + QStringLiteral("\r\n");
}

void SerialReader::sendClock()
{
    write(timeCommand(mainWindow->timeCommandText()));
}

void SerialReader::write(const QString &text)
{
    write(text.toLatin1());
}

void SerialReader::write(const QByteArray &data)
{
    port.write(data);
    port.flush();
    port.waitForBytesWritten(500);
}
