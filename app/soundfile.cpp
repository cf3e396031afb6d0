#include "soundfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The separator is a backslash only where the system uses one; elsewhere the
// path keeps its slashes and stays usable.
QString existingFile(const QString &folder, const QString &fileName)
{
    const QString path = QDir::toNativeSeparators(folder + QLatin1Char('/') + fileName);
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

QString SoundFile::localeSuffix(QLocale::Country country)
{
    switch (country) {
    case QLocale::Poland:
        return QStringLiteral("_pl");
    case QLocale::Germany:
        return QStringLiteral("_de");
    default:
        return QString();
    }
}

QString SoundFile::endSoundPath(const QString &folder, const QString &baseName,
                                QLocale::Country country)
{
    const QString wav = QStringLiteral(".wav");
    const QString suffix = localeSuffix(country);
    if (!suffix.isEmpty()) {
        const QString localized = existingFile(folder, baseName + suffix + wav);
        if (!localized.isEmpty())
            return localized;
    }
    return existingFile(folder, baseName + wav);
}

QString SoundFile::userSoundPath(const QString &folder)
{
    return existingFile(folder, QStringLiteral("z3_mp3.wav"));
}
