#ifndef SIMULATORPROGRAM_H
#define SIMULATORPROGRAM_H

#include "commandreader.h"
#include "portlink.h"
#include "simulatorport.h"
#include "terminationsignals.h"

#include <QFile>
#include <QObject>

#include <memory>

class SimulatorOptions;
class SimulatorSession;

// The simulator as a program: opens the port, says on standard output which
// path to listen on, plays the run and answers the commands that arrive.
// Standard output carries the port's path as its first line, then one line
// per event; problems go to standard error.
class SimulatorProgram : public QObject
{
    Q_OBJECT

public:
    explicit SimulatorProgram(QObject *parent = nullptr);
    ~SimulatorProgram() override;

    // Sets everything up and starts the run once the event loop runs; false
    // with errorString() when something could not be set up.
    bool start(const SimulatorOptions &options);
    QString errorString() const { return m_error; }

private:
    bool fail(const QString &error);
    bool openLog(const QString &fileName);
    void onClockReceived(const QDateTime &clock);
    void onStopReceived();
    void onMalformedCommand(const QByteArray &command);
    void onRunEnded(bool completed);
    void onPortLost(const QString &reason);

    SimulatorPort m_port;
    PortLink m_link;
    QFile m_log;
    CommandReader m_commands;
    TerminationSignals m_termination;
    std::unique_ptr<SimulatorSession> m_session;
    QString m_error;
};

#endif // SIMULATORPROGRAM_H
