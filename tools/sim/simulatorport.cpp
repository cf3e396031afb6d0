/*
 * Opens a pseudo-terminal or a device and moves bytes over it without blocking. Both open methods
 * end in listen(), which makes the notifiers that drive reading and delayed writing from the event
 * loop. For a pseudo-terminal m_listened tracks whether a program holds the other end: the read
 * notifier works while one does, the timer polls while none does, and checkForListener() switches
 * between them. send() writes directly while m_pending is empty and queues behind it otherwise.
 */
#include "simulatorport.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int listenerCheckMs = 100;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool configureSerialLine(int fd)
{
    termios settings;
    if (tcgetattr(fd, &settings) != 0)
        return false;
    cfmakeraw(&settings);
    cfsetispeed(&settings, B19200);
    cfsetospeed(&settings, B19200);
    // cfmakeraw() leaves the stop bits, hardware flow control, IXOFF and IXANY alone, so they are
    // cleared here.
    settings.c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

} // namespace

SimulatorPort::SimulatorPort(QObject *parent)
    : QObject(parent)
{
    m_listenerCheck.setInterval(listenerCheckMs);
    connect(&m_listenerCheck, &QTimer::timeout, this, &SimulatorPort::checkForListener);
}

SimulatorPort::~SimulatorPort()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// `message` takes the system's reason for the last failure as %1; it is read
// before anything else can change it.
bool SimulatorPort::fail(const char *message)
{
    const QString reason = systemError();
    const QString text = tr(message).arg(reason);
    m_error = m_path.isEmpty() ? text : tr("%1: %2").arg(m_path, text);
    return false;
}

bool SimulatorPort::openPseudoTerminal()
{
    m_pseudoTerminal = true;
    m_fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_fd < 0)
        return fail(QT_TR_NOOP("Cannot open a pseudo-terminal: %1"));
    char name[128];
    if (grantpt(m_fd) != 0 || unlockpt(m_fd) != 0 || ptsname_r(m_fd, name, sizeof name) != 0)
        return fail(QT_TR_NOOP("Cannot set up the pseudo-terminal: %1"));
    m_path = QString::fromLocal8Bit(name);
    // The line keeps these settings for every program that opens it later.
    const int programEnd = ::open(name, O_RDWR | O_NOCTTY);
    const bool configured = programEnd >= 0 && configureSerialLine(programEnd);
    // fail() runs before close(), which could overwrite errno; its result is set aside so that the
    // descriptor still gets closed.
    if (!configured)
        fail(QT_TR_NOOP("Cannot set up the pseudo-terminal: %1"));
    // Left open, this descriptor would look to hasListener() like a listening program.
    if (programEnd >= 0)
        ::close(programEnd);
    return configured && listen();
}

bool SimulatorPort::openDevice(const QString &path)
{
    m_path = path;
    // Without O_NONBLOCK, opening a serial port can wait for a carrier signal, as CLOCAL may not
    // be set yet.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_fd < 0)
        return fail(QT_TR_NOOP("Cannot open the port: %1"));
    if (!configureSerialLine(m_fd))
        return fail(QT_TR_NOOP("The port is no serial line: %1"));
    return listen();
}

bool SimulatorPort::listen()
{
    // readArrived() reads until EAGAIN, so a blocking descriptor would hang there; the
    // pseudo-terminal was opened without the flag.
    if (fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK) != 0)
        return fail(QT_TR_NOOP("Cannot set up the port: %1"));
    m_readNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &SimulatorPort::readAvailable);
    m_writeNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Write, this);
    // A line with room counts as writable, so this notifier is on only while m_pending holds
    // bytes; otherwise it would keep firing.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &SimulatorPort::writePending);
    m_listened = !m_pseudoTerminal;
    if (m_pseudoTerminal)
        checkForListener();
    return true;
}

// A device is always listened to; a pseudo-terminal while a program has it open.
bool SimulatorPort::hasListener()
{
    if (!m_pseudoTerminal)
        return true;
    // The timeout of 0 makes this a mere look. POLLHUP is reported without being asked for and
    // means that no program has the other end open.
    pollfd state = {m_fd, POLLOUT, 0};
    return ::poll(&state, 1, 0) >= 0 && !(state.revents & POLLHUP);
}

void SimulatorPort::checkForListener()
{
    // A program may have written a command and closed the line in between.
    pollfd state = {m_fd, POLLIN, 0};
    if (::poll(&state, 1, 0) > 0 && (state.revents & POLLIN))
        readArrived();
    m_listened = hasListener();
    // A hung-up line counts as readable, so a notifier left on would keep the event loop busy.
    m_readNotifier->setEnabled(m_listened);
    if (m_listened)
        m_listenerCheck.stop();
    else
        m_listenerCheck.start();
}

// Drops the queue so that the next program does not start with the stale tail of a line.
void SimulatorPort::listenerLeft()
{
    m_pending.clear();
    m_writeNotifier->setEnabled(false);
    checkForListener();
}

bool SimulatorPort::send(const QByteArray &bytes)
{
    if (m_fd < 0)
        return false;
    if (m_pseudoTerminal && hasListener() != m_listened) {
        if (m_listened)
            listenerLeft();
        else
            checkForListener();
    }
    if (!m_listened)
        return false;
    // New bytes must queue behind older ones to keep their order. With 1048570 bytes held, 6 more
    // just reach the limit of 1048576, while 7 are dropped whole.
    if (!m_pending.isEmpty()) {
        if (m_pending.size() + bytes.size() > MaxPending)
            return false;
        m_pending += bytes;
        return true;
    }
    ssize_t written;
    do {
        written = ::write(m_fd, bytes.constData(), size_t(bytes.size()));
    } while (written < 0 && errno == EINTR);
    if (written < 0 && errno != EAGAIN)
        return false;
    // If 60 of 100 bytes went out, 40 are kept; on EAGAIN written is -1 and all 100 are.
    if (written < bytes.size()) {
        // The rest follows as soon as the line takes it.
        m_pending = bytes.mid(int(qMax<ssize_t>(written, 0)));
        m_writeNotifier->setEnabled(true);
    }
    return true;
}

void SimulatorPort::writePending()
{
    const ssize_t written = ::write(m_fd, m_pending.constData(), size_t(m_pending.size()));
    if (written > 0)
        m_pending.remove(0, int(written));
    else if (errno != EAGAIN && errno != EINTR)
        m_pending.clear(); // the device is gone; readAvailable() reports it
    m_writeNotifier->setEnabled(!m_pending.isEmpty());
}

bool SimulatorPort::readArrived()
{
    QByteArray bytes;
    char buffer[4096];
    ssize_t n;
    do {
        n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0)
            bytes.append(buffer, int(n));
    } while (n > 0 || (n < 0 && errno == EINTR));
    // EAGAIN means drained but still open; end of file or another error means hung up or lost. The
    // reason is taken before received() is emitted, as its slots may change errno.
    const bool open = n < 0 && errno == EAGAIN;
    const QString reason = open || n == 0 ? QString() : systemError();
    if (!bytes.isEmpty())
        emit received(bytes);
    if (!open && !m_pseudoTerminal) {
        m_readNotifier->setEnabled(false);
        m_writeNotifier->setEnabled(false);
        emit lost(reason.isEmpty() ? tr("%1 was closed").arg(m_path)
                                   : tr("%1 failed: %2").arg(m_path, reason));
    }
    return open;
}

void SimulatorPort::readAvailable()
{
    // A hung-up pseudo-terminal: the program closed it; another may open it later.
    if (!readArrived() && m_pseudoTerminal)
        listenerLeft();
}
