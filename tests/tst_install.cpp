// A staged install: the programs, the menu entry, the data-file types and the
// icon land where a desktop looks for them, and the entry passes the desktop's
// own check.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int ProcessTimeoutMs = 120000;

// The "key=value" lines of the desktop file's main group.
QMap<QString, QString> desktopEntry(const QString &path)
{
    QMap<QString, QString> entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.contains(QLatin1Char('=')))
            entry.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return entry;
}

QStringList listValue(const QString &value)
{
    return value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

} // namespace

class tst_Install : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installedFiles_data();
    void installedFiles();
    void desktopEntryValidates();
    void desktopEntryOpensTheDataFiles();
    void dataFilesHaveTheirType_data();
    void dataFilesHaveTheirType();

private:
    QString installed(const QString &path) const { return prefix.filePath(path); }

    QTemporaryDir prefix;
};

void tst_Install::initTestCase()
{
    QVERIFY(prefix.isValid());
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Straight into the prefix, caches refreshed as on a user's own install.
    environment.remove(QStringLiteral("DESTDIR"));
    install.setProcessEnvironment(environment);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(ZELNOR_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(ZELNOR_BUILD_DIR),
                   QStringLiteral("--prefix"), prefix.path()});
    QVERIFY(install.waitForFinished(ProcessTimeoutMs));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAll().constData());

    // The desktop finds the new types where the install put them.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(installed(QStringLiteral("share"))) + ":/usr/share");
}

void tst_Install::installedFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("iconSize"); // 0 for no picture

    QTest::newRow("program") << "bin/zelnorgraph" << 0;
    QTest::newRow("simulator") << "bin/zelnor-sim" << 0;
    QTest::newRow("desktop entry") << "share/applications/zelnorgraph.desktop" << 0;
    QTest::newRow("data-file types") << "share/mime/packages/zelnorgraph.xml" << 0;
    for (const int size : {48, 64, 128, 256}) {
        QTest::addRow("icon %d", size)
            << QStringLiteral("share/icons/hicolor/%1x%1/apps/zelnorgraph.png").arg(size) << size;
    }
}

void tst_Install::installedFiles()
{
    QFETCH(QString, path);
    QFETCH(int, iconSize);

    const QFileInfo file(installed(path));
    QVERIFY2(file.isFile(), qPrintable(path));
    if (path.startsWith(QLatin1String("bin/")))
        QVERIFY(file.isExecutable());
    if (iconSize > 0) {
        const QImage icon(file.filePath());
        QCOMPARE(icon.size(), QSize(iconSize, iconSize));
        QVERIFY(icon.hasAlphaChannel());
    }
}

void tst_Install::desktopEntryValidates()
{
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"),
                   {installed(QStringLiteral("share/applications/zelnorgraph.desktop"))});
    QVERIFY2(validate.waitForFinished(ProcessTimeoutMs), "desktop-file-validate did not run");
    const QByteArray said = validate.readAll();
    QVERIFY2(validate.exitStatus() == QProcess::NormalExit && validate.exitCode() == 0,
             said.constData());
    QVERIFY2(said.isEmpty(), said.constData());
}

void tst_Install::desktopEntryOpensTheDataFiles()
{
    const QMap<QString, QString> entry =
        desktopEntry(installed(QStringLiteral("share/applications/zelnorgraph.desktop")));
    QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    // The program installed beside it, handed every file chosen.
    QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("zelnorgraph %F"));
    QCOMPARE(entry.value(QStringLiteral("Icon")), QStringLiteral("zelnorgraph"));

    const QStringList types = listValue(entry.value(QStringLiteral("MimeType")));
    QCOMPARE(types, (QStringList{"application/x-zelnor-zcv", "application/x-zelnor-zbv"}));
    QFile cache(installed(QStringLiteral("share/applications/mimeinfo.cache")));
    QVERIFY(cache.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString associations = QString::fromUtf8(cache.readAll());
    for (const QString &type : types) {
        QVERIFY2(associations.contains(type + QLatin1String("=zelnorgraph.desktop;")),
                 qPrintable(type));
    }
}

void tst_Install::dataFilesHaveTheirType_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");

    QTest::newRow("telemetry file") << "zelnor3_charge.zcv" << "application/x-zelnor-zcv";
    QTest::newRow("Zelnor 2 table file") << "zelnor2_charge.zcv" << "application/x-zelnor-zcv";
    QTest::newRow("Balvex table file") << "balvex_balance.zbv" << "application/x-zelnor-zbv";
}

void tst_Install::dataFilesHaveTheirType()
{
    QFETCH(QString, file);
    QFETCH(QString, type);

    const QMimeType mimeType =
        QMimeDatabase().mimeTypeForFile(QStringLiteral(ZELNOR_TEST_DATA "/") + file);
    QCOMPARE(mimeType.name(), type);
    QVERIFY(!mimeType.comment().isEmpty());
    // Text editors can open them too.
    QVERIFY(mimeType.inherits(QStringLiteral("text/plain")));
}

QTEST_GUILESS_MAIN(tst_Install)
#include "tst_install.moc"
