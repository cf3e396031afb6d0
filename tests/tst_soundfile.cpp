// The choice of the end-of-process sound files in a folder.
#include "soundfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_SoundFile : public QObject
{
    Q_OBJECT

private slots:
    void endSound_data();
    void endSound();
    void userSound_data();
    void userSound();

private:
    // A fresh folder holding empty files of these names; a name ending in "/"
    // becomes a folder.
    static bool fill(const QTemporaryDir &folder, const QStringList &names);
};

bool tst_SoundFile::fill(const QTemporaryDir &folder, const QStringList &names)
{
    if (!folder.isValid())
        return false;
    for (const QString &name : names) {
        if (name.endsWith(QLatin1Char('/'))) {
            if (!QDir(folder.path()).mkdir(name.chopped(1)))
                return false;
        } else if (!QFile(folder.filePath(name)).open(QIODevice::WriteOnly)) {
            return false;
        }
    }
    return true;
}

void tst_SoundFile::endSound_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QLocale::Country>("country");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("chosen");

    const QStringList all{"end.wav", "end_pl.wav", "end_de.wav"};
    QTest::newRow("Poland") << all << QLocale::Poland << "end" << "end_pl.wav";
    QTest::newRow("Germany") << all << QLocale::Germany << "end" << "end_de.wav";
    QTest::newRow("another country") << all << QLocale::France << "end" << "end.wav";
    QTest::newRow("Germany without its own file")
        << QStringList{"end.wav", "end_pl.wav"} << QLocale::Germany << "end" << "end.wav";
    QTest::newRow("Poland without its own file") << QStringList{"end.wav"} << QLocale::Poland
                                                 << "end" << "end.wav";
    QTest::newRow("another country, only localized files")
        << QStringList{"end_pl.wav", "end_de.wav"} << QLocale::France << "end" << QString();
    QTest::newRow("no files") << QStringList{} << QLocale::Germany << "end" << QString();
    QTest::newRow("another outcome's file") << QStringList{"error.wav", "aborted_de.wav"}
                                            << QLocale::Germany << "end" << QString();
    QTest::newRow("aborted in Poland") << QStringList{"aborted.wav", "aborted_pl.wav"}
                                       << QLocale::Poland << "aborted" << "aborted_pl.wav";
    QTest::newRow("a folder is no sound") << QStringList{"end_de.wav/", "end.wav"}
                                          << QLocale::Germany << "end" << "end.wav";
}

void tst_SoundFile::endSound()
{
    QFETCH(QStringList, files);
    QFETCH(QLocale::Country, country);
    QFETCH(QString, baseName);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    QVERIFY(fill(folder, files));

    const QString expected = chosen.isEmpty() ? QString()
                                              : QDir::toNativeSeparators(folder.filePath(chosen));
    QCOMPARE(SoundFile::endSoundPath(folder.path(), baseName, country), expected);
}

void tst_SoundFile::userSound_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("found");

    QTest::newRow("present") << QStringList{"z3_mp3.wav", "end.wav"} << true;
    QTest::newRow("absent") << QStringList{"end.wav", "z3_mp3.mp3"} << false;
}

void tst_SoundFile::userSound()
{
    QFETCH(QStringList, files);
    QFETCH(bool, found);
    QTemporaryDir folder;
    QVERIFY(fill(folder, files));

    const QString expected =
        found ? QDir::toNativeSeparators(folder.filePath(QStringLiteral("z3_mp3.wav"))) : QString();
    QCOMPARE(SoundFile::userSoundPath(folder.path()), expected);
}

QTEST_GUILESS_MAIN(tst_SoundFile)
#include "tst_soundfile.moc"
