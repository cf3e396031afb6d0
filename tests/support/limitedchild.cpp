#include "limitedchild.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <unistd.h>

namespace {

const QString ChildOption = QStringLiteral("-child");
// Only a hung child ever takes this long; the test then fails instead of
// waiting for the suite's time-out.
const int ChildTimeoutMs = 240000;

// Sets the limit in the child, between fork and exec, so that it holds from
// the child's first instruction.
class LimitedProcess : public QProcess
{
public:
    LimitedProcess(int resource, rlim_t limit)
        : resource(resource)
        , limit(limit)
    {
    }

protected:
    void setupChildProcess() override
    {
        rlimit value;
        if (getrlimit(resource, &value) != 0)
            _exit(126);
        value.rlim_cur = limit;
        if (setrlimit(resource, &value) != 0)
            _exit(126);
    }

private:
    int resource;
    rlim_t limit;
};

} // namespace

LimitedChild::Result LimitedChild::run(const QStringList &arguments, int resource, rlim_t limit)
{
    LimitedProcess process(resource, limit);
    process.start(QCoreApplication::applicationFilePath(), QStringList(ChildOption) + arguments);
    Result result;
    if (!process.waitForStarted() || !process.waitForFinished(ChildTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.log = process.readAllStandardError();
        return result;
    }
    result.exitedNormally = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.log = process.readAllStandardError();
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            result.values.insert(line.left(equals), line.mid(equals + 1));
    }
    return result;
}

QStringList LimitedChild::childArguments(const QStringList &programArguments)
{
    if (programArguments.size() < 3 || programArguments.at(1) != ChildOption)
        return QStringList();
    return programArguments.mid(2);
}

void LimitedChild::report(const QString &key, const QString &value)
{
    std::printf("%s=%s\n", qUtf8Printable(key), qUtf8Printable(value));
    std::fflush(stdout);
}
