#include "wholefile.h"

WholeFile::WholeFile(const QString &fileName)
    : file(fileName)
{
}

bool WholeFile::open(QString *error)
{
    if (file.open(QIODevice::WriteOnly))
        return true;
    *error = file.errorString();
    return false;
}

bool WholeFile::write(const QByteArray &bytes)
{
    if (file.write(bytes) != bytes.size())
        cutShort = true;
    return !cutShort;
}

bool WholeFile::commit(QString *error)
{
    // A write the system cut short (a full disk, the file size limit) comes
    // without a reason, and QSaveFile would still put the shortened file in
    // place. So would it when the rest of a buffered write fails on the way.
    if (cutShort || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        *error = tr("Not all of it could be written: the disk may be full or the file too large.");
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
