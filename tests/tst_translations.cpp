// The translations of the user interface: every text of the program has a
// finished translation that keeps what the program relies on, the built-in
// catalogs hold exactly those, and the .ts files are current with the source.
#include "uilanguage.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>

namespace {

const QString sourceDir = QStringLiteral(ZELNOR_SOURCE_DIR);
const QString committedDir = sourceDir + QStringLiteral("/translations");

struct Message
{
    QString context;
    QString source;
    QString comment;
    QString type;
    bool numerus = false;
    // One entry, or one per plural form.
    QStringList translations;

    QString key() const { return context + QLatin1Char('|') + source + QLatin1Char('|') + comment; }
};

// One <message> element, the reader standing on its start.
Message readMessage(QXmlStreamReader &xml, const QString &context)
{
    Message message;
    message.context = context;
    message.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            if (!message.numerus) {
                message.translations << xml.readElementText();
                continue;
            }
            while (xml.readNextStartElement())
                message.translations << xml.readElementText();
        } else {
            xml.skipCurrentElement();
        }
    }
    return message;
}

// The messages of a Qt Linguist file; an error text when it cannot be read.
QVector<Message> readTs(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QVector<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            messages << readMessage(xml, context);
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// %1 … %99, %L1 and %n, in order of size so that a reordering still matches.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%L?(\\d{1,2}|n)"));
    QStringList found;
    auto matches = marker.globalMatch(text);
    while (matches.hasNext())
        found << matches.next().captured();
    std::sort(found.begin(), found.end());
    return found;
}

int acceleratorCount(const QString &text)
{
    return QString(text).remove(QLatin1String("&&")).count(QLatin1Char('&'));
}

QString leadingBlanks(const QString &text)
{
    int n = 0;
    while (n < text.size() && text.at(n).isSpace())
        ++n;
    return text.left(n);
}

QString trailingBlanks(const QString &text)
{
    int n = 0;
    while (n < text.size() && text.at(text.size() - 1 - n).isSpace())
        ++n;
    return text.right(n);
}

// What is wrong with one translation, empty when nothing is.
QStringList faults(const Message &message)
{
    if (!message.type.isEmpty())
        return {message.type};
    QStringList found;
    for (const QString &translation : message.translations) {
        if (translation.isEmpty())
            found << QStringLiteral("empty");
        if (placeholders(translation) != placeholders(message.source))
            found << QStringLiteral("placeholders differ");
        if (acceleratorCount(translation) != acceleratorCount(message.source))
            found << QStringLiteral("accelerators differ");
        // The blanks around tool-button texts give the buttons their width;
        // those around pieces of texts join the pieces.
        if (leadingBlanks(translation) != leadingBlanks(message.source)
                || trailingBlanks(translation) != trailingBlanks(message.source))
            found << QStringLiteral("blanks around differ");
    }
    return found;
}

QString tsPath(const QString &folder, const QString &code)
{
    return folder + QStringLiteral("/zelnorgraph_") + code + QStringLiteral(".ts");
}

QStringList keys(const QVector<Message> &messages)
{
    QStringList all;
    for (const Message &message : messages)
        all << message.key();
    all.sort();
    return all;
}

QStringList missingFrom(const QStringList &these, const QStringList &those)
{
    QStringList missing;
    std::set_difference(these.begin(), these.end(), those.begin(), those.end(),
                        std::back_inserter(missing));
    return missing;
}

} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void translations_data();
    void everyTextIsTranslated();
    void everyTextIsTranslated_data() { translations_data(); }
    void builtInCatalogHoldsTheTranslations();
    void builtInCatalogHoldsTheTranslations_data() { translations_data(); }
    void translationsAreCurrentWithTheSource();
};

void tst_Translations::translations_data()
{
    QTest::addColumn<QString>("code");
    for (const QString &code : UiLanguage::codes()) {
        if (code != QLatin1String("en"))
            QTest::newRow(qPrintable(code)) << code;
    }
}

void tst_Translations::everyTextIsTranslated()
{
    QFETCH(QString, code);
    QString error;
    const QVector<Message> messages = readTs(tsPath(committedDir, code), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!messages.isEmpty());

    QStringList problems;
    for (const Message &message : messages) {
        const QStringList found = faults(message);
        if (!found.isEmpty())
            problems << QStringLiteral("%1 \"%2\": %3")
                                .arg(message.context, message.source, found.join(", "));
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void tst_Translations::builtInCatalogHoldsTheTranslations()
{
    QFETCH(QString, code);
    QTranslator catalog;
    QVERIFY(catalog.load(QStringLiteral(":/translations/zelnorgraph_") + code));
    QString error;
    const QVector<Message> messages = readTs(tsPath(committedDir, code), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QStringList stale;
    for (const Message &message : messages) {
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        const QByteArray comment = message.comment.toUtf8();
        // A text with plural forms is compared in its first form, which n = 1
        // takes in both languages.
        const QString built = catalog.translate(context, source,
                                                comment.isEmpty() ? nullptr : comment.constData(),
                                                message.numerus ? 1 : -1);
        if (built != message.translations.value(0))
            stale << QStringLiteral("%1 \"%2\": \"%3\"").arg(message.context, message.source, built);
    }
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QLatin1Char('\n'))));
}

void tst_Translations::translationsAreCurrentWithTheSource()
{
    // The same update as `make translations`, on copies.
    QTemporaryDir copies;
    QVERIFY(copies.isValid());
    QStringList codes = UiLanguage::codes();
    codes.removeAll(QStringLiteral("en"));
    for (const QString &code : codes)
        QVERIFY(QFile::copy(tsPath(committedDir, code), tsPath(copies.path(), code)));
    QProcess update;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TS_DIR"), copies.path());
    environment.insert(QStringLiteral("LUPDATE"), QStringLiteral(ZELNOR_LUPDATE));
    update.setProcessEnvironment(environment);
    update.start(QStringLiteral("sh"), {sourceDir + QStringLiteral("/scripts/translations.sh")});
    QVERIFY(update.waitForFinished(120000));
    const QString output = QString::fromUtf8(update.readAllStandardOutput()
                                             + update.readAllStandardError());
    // Its exit code tells of untranslated texts, which the other tests report.
    QVERIFY2(update.exitStatus() == QProcess::NormalExit && update.exitCode() <= 1,
             qPrintable(output));

    for (const QString &code : codes) {
        QString error;
        const QStringList committed =
                keys(readTs(tsPath(committedDir, code), &error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QStringList current = keys(readTs(tsPath(copies.path(), code), &error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QStringList added = missingFrom(current, committed);
        const QStringList gone = missingFrom(committed, current);
        QVERIFY2(added.isEmpty() && gone.isEmpty(),
                 qPrintable(QStringLiteral("%1: run make translations; new texts: %2; gone: %3")
                                    .arg(code, added.join(", "), gone.join(", "))));
    }
}

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
