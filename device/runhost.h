#ifndef RUNHOST_H
#define RUNHOST_H

#include <QString>

class QObject;
class RunFeed;

// What a serial reader needs from the program around it: a run for each new
// run of a device, the device clock, and the end-of-process alert.
// The host outlives its readers.
class RunHost
{
public:
    virtual ~RunHost() = default;

    // A new run, shown in a new and active window, for the device run that
    // just started.
    virtual RunFeed *openRun() = 0;
    // The port was lost while its run recorded: the port's next reader may go
    // on with that run.
    virtual void keepInterruptedRun(const QString &portName, RunFeed *run) = 0;
    // The port's run that the loss of the port cut off, while its window is
    // still open; null otherwise. Each kept run is handed out once.
    virtual RunFeed *takeInterruptedRun(const QString &portName) = 0;
    // The device clock as the set-time command carries it.
    virtual QString timeCommandText() const = 0;
    // True when the clock is to be sent to the port now, at the start or at the
    // end of a run; each port is offered each at most once, so a true answer
    // also records it as sent.
    virtual bool claimClockAtStart(const QString &portName) = 0;
    virtual bool claimClockAtEnd(const QString &portName) = 0;
    // A device ended its process: 0 with an error, 1 aborted by the user, 2 completed.
    // The run that ended is the run's feed object, null when the process
    // ended without a run or the run has gone since.
    // Readers call this and endProcessMessage() from the event loop, never
    // while they handle a line.
    virtual void endProcess(int mPlayEndId, const QString &portName, QObject *endedRun) = 0;
    // A new run started: any end-of-process message is no longer current.
    virtual void endProcessMessage() = 0;

protected:
    RunHost() = default;
    Q_DISABLE_COPY(RunHost)
};

#endif // RUNHOST_H
