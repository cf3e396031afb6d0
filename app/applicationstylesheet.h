#ifndef APPLICATIONSTYLESHEET_H
#define APPLICATIONSTYLESHEET_H

#include <QString>

// The application style sheet: "application.qss" in applicationDir when such a
// file exists, otherwise the built-in one. The text ends at the first NUL byte.
// A file that cannot be opened logs a warning and gives an empty style sheet.
QString loadApplicationStyleSheet(const QString &applicationDir);

#endif // APPLICATIONSTYLESHEET_H
