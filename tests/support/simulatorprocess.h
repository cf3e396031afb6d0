#ifndef SIMULATORPROCESS_H
#define SIMULATORPROCESS_H

#include <QProcess>
#include <QString>
#include <QStringList>

// The zelnor-sim program, run by a test: the port it serves and what it says
// on standard output. It is killed when this goes, if it still runs.
class SimulatorProcess
{
public:
    static constexpr int TimeoutMs = 30000;

    SimulatorProcess(const QString &program, const QStringList &arguments);
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess &) = delete;
    SimulatorProcess &operator=(const SimulatorProcess &) = delete;

    // Waits for the first line of output, the path a program opens.
    bool waitForPath();
    QString path() const { return portPath; }
    // Everything said on standard output after the path so far.
    QString output();
    // The lines said after the path so far, without their line ends.
    QStringList outputLines();
    bool waitForOutput(const QString &text);

    QProcess process;

private:
    QString portPath;
    QString said;
};

#endif // SIMULATORPROCESS_H
