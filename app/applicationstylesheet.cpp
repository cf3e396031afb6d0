#include "applicationstylesheet.h"

#include <QDir>
#include <QFile>
#include <QtDebug>

namespace {
const char builtInStyleSheet[] = ":/files/application.qss";
}

QString loadApplicationStyleSheet(const QString &applicationDir)
{
    const QString besideExecutable = applicationDir + QDir::separator() + "application.qss";
    QFile file(QFile::exists(besideExecutable) ? besideExecutable
                                               : QString::fromLatin1(builtInStyleSheet));
    if (!file.open(QIODevice::ReadOnly)) {
        // The same text whichever of the two files failed.
        qWarning("Unable to open :/files/application.qss");
        return QString();
    }
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}
