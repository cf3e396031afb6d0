#ifndef FILESUMMARY_H
#define FILESUMMARY_H

#include <QString>

// What a data file holds, as the open dialog shows it after the file's name:
// process, cell count and chemistry in brackets with a leading blank, for
// example " [Cha 6xLiPo]". Read from the first three lines at most; empty when
// the file cannot be read or matches none of the three layouts.
QString readFileSummary(const QString &path);

#endif // FILESUMMARY_H
