#include "simulatorport.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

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
    settings.c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

} // namespace

SimulatorPort::SimulatorPort(QObject *parent)
    : QObject(parent)
{
}

SimulatorPort::~SimulatorPort()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_slaveFd >= 0)
        ::close(m_slaveFd);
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
    m_fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_fd < 0)
        return fail(QT_TR_NOOP("Cannot open a pseudo-terminal: %1"));
    char name[128];
    if (grantpt(m_fd) != 0 || unlockpt(m_fd) != 0 || ptsname_r(m_fd, name, sizeof name) != 0)
        return fail(QT_TR_NOOP("Cannot set up the pseudo-terminal: %1"));
    m_path = QString::fromLocal8Bit(name);
    m_slaveFd = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slaveFd < 0 || !configureSerialLine(m_slaveFd))
        return fail(QT_TR_NOOP("Cannot set up the pseudo-terminal: %1"));
    return listen();
}

bool SimulatorPort::openDevice(const QString &path)
{
    m_path = path;
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_fd < 0)
        return fail(QT_TR_NOOP("Cannot open the port: %1"));
    if (!configureSerialLine(m_fd))
        return fail(QT_TR_NOOP("The port is no serial line: %1"));
    return listen();
}

bool SimulatorPort::listen()
{
    if (fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK) != 0)
        return fail(QT_TR_NOOP("Cannot set up the port: %1"));
    m_readNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &SimulatorPort::readAvailable);
    m_writeNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &SimulatorPort::writePending);
    return true;
}

bool SimulatorPort::send(const QByteArray &bytes)
{
    if (m_fd < 0 || !m_pending.isEmpty())
        return false;
    ssize_t written;
    do {
        written = ::write(m_fd, bytes.constData(), size_t(bytes.size()));
    } while (written < 0 && errno == EINTR);
    if (written <= 0)
        return false;
    if (written < bytes.size()) {
        // The rest follows as soon as the line takes it, so the bytes arrive whole.
        m_pending = bytes.mid(int(written));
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

void SimulatorPort::readAvailable()
{
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || errno != EAGAIN) {
            m_readNotifier->setEnabled(false);
            m_writeNotifier->setEnabled(false);
            emit lost(n == 0 ? tr("%1 was closed").arg(m_path)
                             : tr("%1 failed: %2").arg(m_path, systemError()));
        }
        break;
    }
    if (!bytes.isEmpty())
        emit received(bytes);
}
