#include "simulatorprocess.h"

#include <QtTest>

SimulatorProcess::SimulatorProcess(const QString &program, const QStringList &arguments)
{
    process.start(program, arguments);
}

SimulatorProcess::~SimulatorProcess()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
}

bool SimulatorProcess::waitForPath()
{
    if (!QTest::qWaitFor([this] { return process.canReadLine(); }, TimeoutMs))
        return false;
    portPath = QString::fromLocal8Bit(process.readLine()).trimmed();
    return !portPath.isEmpty();
}

QString SimulatorProcess::output()
{
    said += QString::fromLocal8Bit(process.readAllStandardOutput());
    return said;
}

QStringList SimulatorProcess::outputLines()
{
    return output().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool SimulatorProcess::waitForOutput(const QString &text)
{
    return QTest::qWaitFor([&] { return output().contains(text); }, TimeoutMs);
}
