#ifndef RECENTFILES_H
#define RECENTFILES_H

#include <QStringList>

// The data files opened or saved last, newest first, kept in the settings.
class RecentFiles
{
public:
    static constexpr int Limit = 8;

    // The files that still exist; those that are gone leave the list for good.
    static QStringList files();
    // Puts the file at the front, once.
    static void add(const QString &path);
};

#endif // RECENTFILES_H
