#include "wholefile.h"

WholeFile::WholeFile(const QString &fileName, QIODevice::OpenMode modes)
    : file(fileName)
    , modes(modes)
{
}

Outcome WholeFile::open()
{
    // Unbuffered, a write that fails does so in the call that made it, with
    // its reason; a buffered one would fail later, when the reason is gone.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered | modes))
        return Outcome::done();
    return Outcome::failed(Outcome::CannotOpen, file.fileName(), file.errorString());
}

bool WholeFile::write(const QByteArray &bytes)
{
    if (failure.isEmpty() && !writeAll(file, bytes))
        failure = file.errorString();
    return failure.isEmpty();
}

Outcome WholeFile::commit()
{
    // QSaveFile would put a file in place that a failed write cut short.
    if (!failure.isEmpty()) {
        file.cancelWriting();
        return Outcome::failed(Outcome::CannotWrite, file.fileName(), failure);
    }
    if (!file.commit())
        return Outcome::failed(Outcome::CannotWrite, file.fileName(), file.errorString());
    return Outcome::done();
}

bool WholeFile::writeAll(QFileDevice &file, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}
