#include "benchrecords.h"

#include <QStandardPaths>
#include <QTextStream>

#include <sys/resource.h>

void BenchRecords::prepareApplication()
{
    QStandardPaths::setTestModeEnabled(true);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            QTextStream(stderr) << message << '\n';
    });
}

qint64 BenchRecords::peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024; // kilobytes on Linux
}

QString BenchRecords::milliseconds(qint64 nanoseconds)
{
    return QString::number(nanoseconds / 1e6, 'f', 3);
}
