#ifndef PORTRECONNECTOR_H
#define PORTRECONNECTOR_H

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

// Waits for lost ports to come back: tries to open each of them every two
// seconds until it opens or the port is no longer wanted.
class PortReconnector : public QObject
{
    Q_OBJECT

public:
    static constexpr int RetryIntervalMs = 2000;
    // Opens the port, quietly; true once a reader listens on it.
    using Opener = std::function<bool(const QString &port)>;

    explicit PortReconnector(Opener opener, QObject *parent = nullptr);

    // Starts waiting for the port; it is tried at the next retry, at most one
    // interval later.
    void watch(const QString &port);
    // Stops waiting for the port.
    void forget(const QString &port);
    bool isWaitingFor(const QString &port) const { return ports.contains(port); }
    // In the order they were lost.
    QStringList waitingPorts() const { return ports; }

signals:
    void waiting(const QString &port);
    void reconnected(const QString &port);

private:
    void retry();

    Opener opener;
    QStringList ports;
    QTimer timer;
};

#endif // PORTRECONNECTOR_H
