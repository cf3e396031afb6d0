#ifndef SIMULATORPORT_H
#define SIMULATORPORT_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

// The device end of a serial line: a new pseudo-terminal whose other end a
// program opens like a serial port, or an existing device such as a real
// serial port. Either is set up as a serial line at 19200 baud, 8 data bits,
// no parity, one stop bit, no flow control, raw.
//
// Like a device that talks whether anyone listens or not, the port drops what
// it is given while no program has the pseudo-terminal open; a listening
// program gets every byte, however slowly it reads.
class SimulatorPort : public QObject
{
    Q_OBJECT

public:
    // Bytes held back for a program that does not read, beyond which lines
    // are dropped.
    static constexpr int MaxPending = 1 << 20;

    explicit SimulatorPort(QObject *parent = nullptr);
    ~SimulatorPort() override;

    bool openPseudoTerminal();
    bool openDevice(const QString &path);
    // The path a program opens to listen.
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

    // Sends bytes, whole or not at all, without blocking; false when they
    // were dropped.
    bool send(const QByteArray &bytes);

signals:
    void received(const QByteArray &bytes);
    // The device went away (a serial adapter unplugged).
    void lost(const QString &reason);

private:
    bool fail(const char *message);
    bool listen();
    bool hasListener();
    void listenerLeft();
    void checkForListener();
    // Reads what has arrived; false when the line is hung up or lost.
    bool readArrived();
    void readAvailable();
    void writePending();

    int m_fd = -1;
    bool m_pseudoTerminal = false;
    bool m_listened = false; // a program has the pseudo-terminal open
    QString m_path;
    QString m_error;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    // While nobody listens the pseudo-terminal reads as hung up; it is polled
    // instead of watched.
    QTimer m_listenerCheck;
    QByteArray m_pending;
};

#endif // SIMULATORPORT_H
