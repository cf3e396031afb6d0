#include "recentfiles.h"

#include "zelnorsettings.h"

#include <QFileInfo>

namespace {

const char RecentFilesKey[] = "global/recentFiles";

void store(const QStringList &files)
{
    ZelnorSettings settings;
    settings.setValue(RecentFilesKey, files);
    settings.sync();
}

} // namespace

QStringList RecentFiles::files()
{
    const QStringList stored = ZelnorSettings().value(RecentFilesKey).toStringList();
    QStringList present;
    for (const QString &path : stored) {
        if (QFileInfo(path).isFile())
            present << path;
    }
    if (present != stored)
        store(present);
    return present;
}

void RecentFiles::add(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = ZelnorSettings().value(RecentFilesKey).toStringList();
    files.removeAll(absolute);
    files.prepend(absolute);
    store(files.mid(0, Limit));
}
