/*
 * Carries a signal from its handler into the event loop: handle() writes a byte to a static pipe,
 * and the notifier on the read end has readSignal() emit terminationRequested().
 */
#include "terminationsignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

int TerminationSignals::s_pipe[2] = {-1, -1};

namespace {

const int handledSignals[] = {SIGINT, SIGTERM, SIGHUP};

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    // Without a pipe no handler is installed, so the signals keep their previous action.
    // O_NONBLOCK keeps a full pipe from blocking the handler and lets the draining loop end.
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);

    struct sigaction action = {};
    action.sa_handler = &TerminationSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : handledSignals)
        sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // Handlers go first, so that none writes to a closed descriptor.
    for (int signal : handledSignals)
        std::signal(signal, SIG_DFL);
    for (int &fd : s_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

// Only async-signal-safe work here: one byte into the pipe.
void TerminationSignals::handle(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
}

void TerminationSignals::readSignal()
{
    char bytes[16];
    // Empties the pipe, so signals that arrived together, say three bytes, give one emission.
    while (::read(s_pipe[0], bytes, sizeof bytes) > 0) { }
    emit terminationRequested();
}
