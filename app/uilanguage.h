#ifndef UILANGUAGE_H
#define UILANGUAGE_H

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTranslator;

// The language the program speaks to its user: the program's own translation
// and Qt's translations of its standard dialogs, installed on the application.
// English is the language the texts are written in and needs no file.
class UiLanguage
{
public:
    UiLanguage();
    ~UiLanguage();

    // The codes --lang takes, English first.
    static QStringList codes();
    // The first of the user's languages, most preferred first as
    // QLocale::uiLanguages() lists them, that the program speaks; English when
    // it speaks none of them.
    static QString preferred(const QStringList &uiLanguages);
    // The preferred one of the system's user-interface languages.
    static QString systemLanguage();

    // Loads the translations of the language given by its code; English, or a
    // code the program does not speak, drops every translation. Translators
    // loaded before are removed from the application. False when the program's
    // own translation for a language it speaks cannot be loaded.
    bool load(const QString &code);
    // Installs what load() found on the application object that runs now. An
    // application object made afterwards needs it again.
    void install() const;

    QString code() const { return m_code; }

private:
    QString m_code;
    // Qt's first, the program's last: the last installed is asked first.
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

#endif // UILANGUAGE_H
