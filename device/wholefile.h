#ifndef WHOLEFILE_H
#define WHOLEFILE_H

#include "outcome.h"

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

class QFileDevice;

// A file written whole or not at all. What is written goes to a temporary file
// beside the named one, which takes the named file's place only once all of it
// reached the disk; otherwise nothing is left behind and the file that was
// there stays as it was. A failure comes with the system's reason, such as
// "No space left on device".
class WholeFile
{
public:
    // modes are added to QIODevice::WriteOnly, such as QIODevice::Text.
    explicit WholeFile(const QString &fileName, QIODevice::OpenMode modes = QIODevice::NotOpen);

    // CannotOpen, with the system's reason, when the file cannot be written.
    Outcome open();
    // Adds the bytes to the new contents; false when not all of them got written.
    bool write(const QByteArray &bytes);
    // Puts the new contents in place; CannotWrite, with the system's reason,
    // when any of them failed to be written.
    Outcome commit();

    // Writes every byte to a file opened unbuffered; false, with the system's
    // reason in file.errorString(), when the system refused some of them. The
    // system may take a first part only, at the end of the room it has, without
    // a reason; the rest, written again, gets one.
    static bool writeAll(QFileDevice &file, const QByteArray &bytes);

private:
    QSaveFile file;
    QIODevice::OpenMode modes;
    QString failure;
};

#endif // WHOLEFILE_H
