#include "portreconnector.h"

PortReconnector::PortReconnector(Opener opener, QObject *parent)
    : QObject(parent), opener(std::move(opener))
{
    timer.setInterval(RetryIntervalMs);
    connect(&timer, &QTimer::timeout, this, &PortReconnector::retry);
}

void PortReconnector::watch(const QString &port)
{
    if (!ports.contains(port))
        ports << port;
    if (!timer.isActive())
        timer.start();
    emit waiting(port);
}

void PortReconnector::forget(const QString &port)
{
    ports.removeAll(port);
    if (ports.isEmpty())
        timer.stop();
}

void PortReconnector::retry()
{
    // An opener may show something and run the event loop; work on a copy.
    const QStringList tried = ports;
    for (const QString &port : tried) {
        if (!ports.contains(port) || !opener(port))
            continue;
        forget(port);
        emit reconnected(port);
    }
}
