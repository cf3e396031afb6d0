#ifndef SIMULATORPORT_H
#define SIMULATORPORT_H

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// The device end of a serial line: a new pseudo-terminal whose other end a
// program opens like a serial port, or an existing device such as a real
// serial port. Either is set up as a serial line at 19200 baud, 8 data bits,
// no parity, one stop bit, no flow control, raw.
class SimulatorPort : public QObject
{
    Q_OBJECT

public:
    explicit SimulatorPort(QObject *parent = nullptr);
    ~SimulatorPort() override;

    bool openPseudoTerminal();
    bool openDevice(const QString &path);
    // The path a program opens to listen.
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

    // Sends bytes without blocking. Like a device that talks whether anyone
    // listens or not, it drops them, whole, while the line is still full of
    // earlier bytes; false then.
    bool send(const QByteArray &bytes);

signals:
    void received(const QByteArray &bytes);
    // The device went away (a serial adapter unplugged).
    void lost(const QString &reason);

private:
    bool fail(const char *message);
    bool listen();
    void readAvailable();
    void writePending();

    int m_fd = -1;
    // The pseudo-terminal's program end, held open so that the line and its
    // settings stay while programs open and close it.
    int m_slaveFd = -1;
    QString m_path;
    QString m_error;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QByteArray m_pending;
};

#endif // SIMULATORPORT_H
