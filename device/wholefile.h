#ifndef WHOLEFILE_H
#define WHOLEFILE_H

#include <QCoreApplication>
#include <QSaveFile>
#include <QString>

// A file written whole or not at all. What is written goes to a temporary file
// beside the named one, which takes the named file's place only once all of it
// reached the disk; otherwise nothing is left behind and the file that was
// there stays as it was.
class WholeFile
{
    Q_DECLARE_TR_FUNCTIONS(WholeFile)

public:
    explicit WholeFile(const QString &fileName);

    // False, with the reason in *error, when the file cannot be written.
    bool open(QString *error);
    // Adds the bytes to the new contents; false when not all of them got written.
    bool write(const QByteArray &bytes);
    // Puts the new contents in place; false, with the reason in *error, when
    // any of them failed to be written.
    bool commit(QString *error);

private:
    QSaveFile file;
    bool cutShort = false;
};

#endif // WHOLEFILE_H
