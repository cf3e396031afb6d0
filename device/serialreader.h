#ifndef SERIALREADER_H
#define SERIALREADER_H

#include "lineframer.h"
#include "outcome.h"
#include "zelnor3data.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QString>
#include <QStringList>

class RunHost;
class RunFeed;
class QTimer;

// Listens on one serial port: frames the byte stream into lines, decodes them
// into a working record, decides when a device starts and ends a run, and
// feeds the records of the current run to it. Also the only
// path by which commands reach a device.
class SerialReader : public QObject
{
    Q_OBJECT

public:
    // A line that grows past this many bytes without a line end is dropped.
    static constexpr int MaxLineLength = LineFramer::MaxLineLength;

    // The main window passes itself as parent and as host.
    SerialReader(QObject *parent, const QString &portName, RunHost *mainWindow);
    ~SerialReader() override;

    QString portName() const { return m_portName; }
    // False before start(), after stop() and once the port was lost.
    bool isOpen() const { return port.isOpen(); }

    void write(const QString &text);
    void write(const QByteArray &data);
    // The command lines the devices take: stop the running process, and set
    // the clock to the text of RunHost::timeCommandText().
    static QString stopCommand();
    static QString timeCommand(const QString &clock);
    bool isIdle() const { return idle; }
    // Lets go of the current run without a word to it: its window has closed.
    void forgetGraphWindow();

    // The names among `available` that the program offers: on Windows only
    // "COM" ports, elsewhere every port the system lists; sorted.
    static QStringList offeredPorts(const QStringList &available);

public slots:
    // Opens the port and listens; CannotOpen, with the system's reason, when
    // the port would not open.
    Outcome start();
    void stop();
    void onReadyRead();
    void endProcesTimer();

signals:
    void control_data(QString data);
    // The device vanished: the reader has stopped itself and can be let go.
    // It has told nobody.
    void portLost();

private slots:
    void timerTickEvent();
    void onPortError(QSerialPort::SerialPortError error);

private:
    void completeLine(const QString &line);
    void handleLine(const QString &line);
    // The run that the loss of this port cut off, when the record goes on
    // with it.
    RunFeed *interruptedRunContinuedBy(const Zelnor3Data &decoded);
    // Opens a new run, shown in a window of its own.
    void openGraphWindow();
    void attachRun(RunFeed *feed);
    void finishProcess(int code, const QPointer<QObject> &endedRun);
    void reset();
    void sendClock();
    // The current run, null when there is none or it was deleted.
    RunFeed *attachedRun() const;
    void releaseRun();

    QString m_portName;
    QSerialPort port;
    RunHost *mainWindow;
    // Owned by the main window's runs, which may delete it first (when its
    // window goes); the guard tells.
    RunFeed *run = nullptr;
    QPointer<QObject> runGuard;
    bool idle = true;
    // The working record, which each line is decoded into; the run's last record.
    Zelnor3Data record;
    int tickCount = 0;
    QTimer *tickTimer;
    // Ends the run that reported an end status, unless another run starts first.
    QTimer *endTimer;
    LineFramer framer;
    int endCode = 2;
};

#endif // SERIALREADER_H
