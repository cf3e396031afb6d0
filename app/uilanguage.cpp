#include "uilanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const char English[] = "en";
// The program's translations are built into its resources.
const char ProgramFolder[] = ":/translations";
const char ProgramCatalog[] = "zelnorgraph_";
// Qt's own texts: its standard dialogs and buttons, and the serial ports' errors.
const char *const QtCatalogs[] = {"qtbase", "qtserialport"};

} // namespace

UiLanguage::UiLanguage()
    : m_code(QLatin1String(English))
{
}

UiLanguage::~UiLanguage() = default;

QStringList UiLanguage::codes()
{
    return {QLatin1String(English), QStringLiteral("pl"), QStringLiteral("de")};
}

QString UiLanguage::preferred(const QStringList &uiLanguages)
{
    const QStringList spoken = codes();
    for (const QString &name : uiLanguages) {
        // "pl-PL", "de_AT", "en": the language is the part before the region.
        const QString language = QLocale(name).name().section(QLatin1Char('_'), 0, 0);
        if (spoken.contains(language))
            return language;
    }
    return QLatin1String(English);
}

QString UiLanguage::systemLanguage()
{
    return preferred(QLocale::system().uiLanguages());
}

bool UiLanguage::load(const QString &code)
{
    // Destroyed translators take themselves off the application.
    m_translators.clear();
    m_code = QLatin1String(English);
    if (code == QLatin1String(English) || !codes().contains(code))
        return true;

    const QString qtFolder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    for (const char *catalog : QtCatalogs) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QLatin1String(catalog) + QLatin1Char('_') + code, qtFolder))
            m_translators.push_back(std::move(translator));
    }
    auto program = std::make_unique<QTranslator>();
    if (!program->load(QLatin1String(ProgramCatalog) + code, QLatin1String(ProgramFolder))) {
        m_translators.clear();
        return false;
    }
    m_translators.push_back(std::move(program));
    m_code = code;
    return true;
}

void UiLanguage::install() const
{
    for (const auto &translator : m_translators)
        QCoreApplication::installTranslator(translator.get());
}
