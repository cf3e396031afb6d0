#ifndef SOUNDFILE_H
#define SOUNDFILE_H

#include <QLocale>
#include <QString>

// Where the sounds of the end-of-process alert are found: WAV files in one
// folder, next to the executable in the program. Paths come back in the
// platform's native form.
namespace SoundFile {

// "_pl" in Poland, "_de" in Germany, nothing elsewhere.
QString localeSuffix(QLocale::Country country);
// The country's own file for the outcome's sound when the folder has one,
// otherwise the plain one; empty when neither exists.
QString endSoundPath(const QString &folder, const QString &baseName, QLocale::Country country);
// The user's own sound, "z3_mp3.wav"; empty when the folder has none.
QString userSoundPath(const QString &folder);

} // namespace SoundFile

#endif // SOUNDFILE_H
