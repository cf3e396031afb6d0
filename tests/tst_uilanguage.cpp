// The language of the user interface: which one the system's preferences and
// --lang choose, and what the program then shows, in process and as a program.
#include "audiooutput.h"
#include "commandline.h"
#include "datadisplay.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "samplerecords.h"
#include "testsupport.h"
#include "uilanguage.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// What the main window shows of its texts, looked at as a user would.
struct ShownTexts
{
    QStringList menus;
    QString openAction;
    QString exitAction;
    QString preferencesTitle;
    QStringList preferencesButtons;
    QString endText;
    QString endTitle;
    QString endCloseButton;
    QString dataDisplayTitle;
    QString dataModeCaption;
    QString dataVoltageCaption;
};

// The letter after each single '&' of the texts of one menu or menu bar.
QStringList mnemonics(const QList<QAction *> &actions)
{
    QStringList letters;
    for (const QAction *action : actions) {
        const QString text = QString(action->text()).replace(QLatin1String("&&"), QString());
        const int mark = text.indexOf(QLatin1Char('&'));
        if (mark >= 0 && mark + 1 < text.size())
            letters << text.at(mark + 1).toLower();
    }
    return letters;
}

// The menu bar and every menu below it, each with what its entries show.
QList<QList<QAction *>> menuLevels(QMenuBar *bar)
{
    QList<QList<QAction *>> levels{bar->actions()};
    for (int i = 0; i < levels.size(); ++i) {
        for (QAction *action : levels.at(i)) {
            if (action->menu())
                levels << action->menu()->actions();
        }
    }
    return levels;
}

// Whether the system has Qt's own translations into the language, as the
// package qttranslations5-l10n brings them, for the dialogs and the ports.
bool qtTranslationsInstalled(const QString &code)
{
    const QDir folder(QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    for (const char *catalog : {"qtbase_", "qtserialport_"}) {
        if (!folder.exists(QLatin1String(catalog) + code + QStringLiteral(".qm")))
            return false;
    }
    return true;
}

// A text of Qt's serial port, from its own translations.
QString serialPortNoError()
{
    QSerialPort port;
    port.clearError();
    return port.errorString();
}

} // namespace

class tst_UiLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void preferred_data();
    void preferred();
    void loadingReplacesTheLanguage();
    void qtSpeaksTheLanguageToo_data();
    void qtSpeaksTheLanguageToo();
    void mainWindowSpeaksTheLanguage_data();
    void mainWindowSpeaksTheLanguage();
    void menuMnemonicsAreUnique_data();
    void menuMnemonicsAreUnique();
    void programSpeaksTheSystemLanguageUnlessTold_data();
    void programSpeaksTheSystemLanguageUnlessTold();

private:
    // Starts the main window as the program would with these arguments.
    void startAs(const QStringList &arguments);
    ShownTexts shownTexts();

    UiLanguage language;
    std::unique_ptr<MainWindow> window;
};

void tst_UiLanguage::initTestCase()
{
    TestSupport::prepareApplication();
    AudioOutput::setAvailabilityCheck([] { return false; });
}

void tst_UiLanguage::init()
{
    TestSupport::clearSettings();
}

void tst_UiLanguage::cleanup()
{
    window.reset();
    TestSupport::processDeferredDeletes();
    QVERIFY(language.load(QStringLiteral("en")));
}

void tst_UiLanguage::preferred_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("code");

    QTest::newRow("Polish") << QStringList{"pl-PL"} << "pl";
    QTest::newRow("German of Austria") << QStringList{"de-AT", "de"} << "de";
    QTest::newRow("underscore form") << QStringList{"de_CH"} << "de";
    QTest::newRow("English first") << QStringList{"en-GB", "pl-PL"} << "en";
    QTest::newRow("unspoken first, spoken next") << QStringList{"fr-FR", "de-DE"} << "de";
    QTest::newRow("none spoken") << QStringList{"fr-FR", "cs-CZ"} << "en";
    QTest::newRow("C locale") << QStringList{"C"} << "en";
    QTest::newRow("nothing") << QStringList() << "en";
}

void tst_UiLanguage::preferred()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, code);
    QCOMPARE(UiLanguage::preferred(uiLanguages), code);
}

void tst_UiLanguage::loadingReplacesTheLanguage()
{
    const auto file = [] { return QCoreApplication::translate("MainWindow", "&File"); };
    const auto qtCancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };

    QVERIFY(language.load(QStringLiteral("pl")));
    language.install();
    QCOMPARE(language.code(), QStringLiteral("pl"));
    QCOMPARE(file(), QStringLiteral("&Plik"));
    if (qtTranslationsInstalled(QStringLiteral("pl")))
        QCOMPARE(qtCancel(), QStringLiteral("Anuluj"));

    // The Polish translators leave the application with the next load.
    QVERIFY(language.load(QStringLiteral("de")));
    language.install();
    QCOMPARE(file(), QStringLiteral("&Datei"));

    QVERIFY(language.load(QStringLiteral("en")));
    language.install();
    QCOMPARE(language.code(), QStringLiteral("en"));
    QCOMPARE(file(), QStringLiteral("&File"));
    // None of Qt's own translations is left either.
    QCOMPARE(qtCancel(), QStringLiteral("Cancel"));
    QCOMPARE(serialPortNoError(), QStringLiteral("No error"));

    // A language the program does not speak is English, not an error.
    QVERIFY(language.load(QStringLiteral("fr")));
    QCOMPARE(language.code(), QStringLiteral("en"));

    {
        UiLanguage passing;
        QVERIFY(passing.load(QStringLiteral("de")));
        passing.install();
        QCOMPARE(file(), QStringLiteral("&Datei"));
    }
    QCOMPARE(file(), QStringLiteral("&File"));
}

void tst_UiLanguage::qtSpeaksTheLanguageToo_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("noError");

    QTest::newRow("pl") << "pl" << QStringLiteral("Anuluj") << QStringLiteral("Brak błędów");
    QTest::newRow("de") << "de" << QStringLiteral("Abbrechen") << QStringLiteral("Kein Fehler");
}

// The standard dialogs and the serial ports speak the language, given Qt's
// translations; without them they stay in English, and nothing fails.
void tst_UiLanguage::qtSpeaksTheLanguageToo()
{
    QFETCH(QString, code);
    QFETCH(QString, cancel);
    QFETCH(QString, noError);
    if (!qtTranslationsInstalled(code))
        QSKIP("Qt's own translations are not installed (qttranslations5-l10n).");

    QVERIFY(language.load(code));
    language.install();
    // A text of each of Qt's translations the program loads, qtbase and qtserialport.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
    QCOMPARE(serialPortNoError(), noError);

    QVERIFY(language.load(QStringLiteral("en")));
    language.install();
    QCOMPARE(serialPortNoError(), QStringLiteral("No error"));
}

void tst_UiLanguage::startAs(const QStringList &arguments)
{
    const CommandLineOptions options =
            CommandLine::parse(QStringList(QStringLiteral("zelnorgraph")) + arguments);
    QCOMPARE(options.action, CommandLineOptions::Run);
    QVERIFY(language.load(options.language));
    language.install();
    window = std::make_unique<MainWindow>();
    window->show();
}

ShownTexts tst_UiLanguage::shownTexts()
{
    ShownTexts shown;
    for (const QAction *menu : window->menuBar()->actions()) {
        if (!menu->isSeparator())
            shown.menus << menu->text();
    }
    shown.openAction = TestSupport::action(*window, "openAct")->text();
    shown.exitAction = TestSupport::action(*window, "exitAct")->text();

    {
        ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&](QDialog *dialog) {
            shown.preferencesTitle = dialog->windowTitle();
            for (const char *name : {"preferencesButtonOK", "preferencesButtonCancel"}) {
                if (auto *button = dialog->findChild<QPushButton *>(QLatin1String(name)))
                    shown.preferencesButtons << button->text();
            }
        }));
        TestSupport::action(*window, "preferencesAct")->trigger();
    }
    {
        ModalAnswerer answerer([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return;
            shown.endText = box->text();
            shown.endTitle = box->windowTitle();
            shown.endCloseButton = box->button(QMessageBox::Close)->text();
            box->button(QMessageBox::Close)->click();
        });
        window->endProcess(2);
    }

    TestSupport::action(*window, "balancerAct")->setChecked(true);
    Zelnor3Data record = SampleRecords::balancing(2).last();
    record.mode = Zelnor3Data::Discharge;
    window->dataDisplay()->updateData(record, 1);
    shown.dataDisplayTitle = window->dataDisplay()->windowTitle();
    shown.dataModeCaption = window->dataDisplay()->modeLabel->text();
    shown.dataVoltageCaption = window->dataDisplay()->voltageUnit->text();
    return shown;
}

void tst_UiLanguage::mainWindowSpeaksTheLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("preferencesTitle");
    QTest::addColumn<QStringList>("preferencesButtons");
    QTest::addColumn<QStringList>("endMessage");
    // Qt's own text, from Qt's translations.
    QTest::addColumn<QString>("endCloseButton");
    QTest::addColumn<QStringList>("dataDisplay");

    QTest::newRow("--lang pl")
            << QStringList{"--lang", "pl"} << QStringList{"&Plik", "&Okno", "&Drukuj", "Pomo&c"}
            << QStringList{"Otwórz plik", "&Zakończ"} << "Zelnor - ustawienia"
            << QStringList{"OK", "Anuluj"} << QStringList{"Proces zakończony.", "Koniec"}
            << "Zamknij" << QStringList{"Zelnor - wyświetlacz danych", "Rozład.", "V śr."};
    QTest::newRow("--lang de")
            << QStringList{"--lang=de"}
            << QStringList{"&Datei", "&Fenster", "D&rucken", "&Hilfe"}
            << QStringList{"Datei öffnen", "&Beenden"} << "Zelnor - Einstellungen"
            << QStringList{"OK", "Abbrechen"} << QStringList{"Vorgang abgeschlossen.", "Ende"}
            << "Schließen" << QStringList{"Zelnor - Datenanzeige", "Entladen", "V Ø"};
    // The texts exactly as the program writes them.
    QTest::newRow("--lang en")
            << QStringList{"--lang", "en"} << QStringList{"&File", "&Window", "&Print", "&Help"}
            << QStringList{"Open file", "E&xit"} << "Zelnor - preferences"
            << QStringList{"OK", "Cancel"} << QStringList{"Process completed.", "End"}
            << "Close" << QStringList{"Zelnor - Data Display", "Discharge", "V avg"};
}

void tst_UiLanguage::mainWindowSpeaksTheLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, menus);
    QFETCH(QStringList, actions);
    QFETCH(QString, preferencesTitle);
    QFETCH(QStringList, preferencesButtons);
    QFETCH(QStringList, endMessage);
    QFETCH(QString, endCloseButton);
    QFETCH(QStringList, dataDisplay);

    startAs(arguments);
    const ShownTexts shown = shownTexts();

    QCOMPARE(shown.menus, menus);
    QCOMPARE((QStringList{shown.openAction, shown.exitAction}), actions);
    QCOMPARE(shown.preferencesTitle, preferencesTitle);
    QCOMPARE(shown.preferencesButtons, preferencesButtons);
    QCOMPARE((QStringList{shown.endText, shown.endTitle}), endMessage);
    QCOMPARE((QStringList{shown.dataDisplayTitle, shown.dataModeCaption,
                          shown.dataVoltageCaption}),
             dataDisplay);
    if (language.code() != QLatin1String("en") && !qtTranslationsInstalled(language.code()))
        QSKIP("Qt's own translations are not installed (qttranslations5-l10n).");
    QCOMPARE(QString(shown.endCloseButton).remove(QLatin1Char('&')), endCloseButton);
}

void tst_UiLanguage::menuMnemonicsAreUnique_data()
{
    QTest::addColumn<QString>("code");
    for (const QString &code : UiLanguage::codes())
        QTest::newRow(qPrintable(code)) << code;
}

void tst_UiLanguage::menuMnemonicsAreUnique()
{
    QFETCH(QString, code);
    startAs({QStringLiteral("--lang"), code});

    for (const QList<QAction *> &level : menuLevels(window->menuBar())) {
        const QStringList letters = mnemonics(level);
        QStringList texts;
        for (const QAction *action : level)
            texts << action->text();
        QVERIFY2(QSet<QString>(letters.begin(), letters.end()).size() == letters.size(),
                 qPrintable(texts.join(QLatin1String(", "))));
    }
}

void tst_UiLanguage::programSpeaksTheSystemLanguageUnlessTold_data()
{
    QTest::addColumn<QString>("systemLanguage");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("exportError");

    const QString polishHelp = QStringLiteral("Wyświetla tę pomoc.");
    const QString germanHelp = QStringLiteral("Zeigt diese Hilfe an.");
    const QString englishHelp = QStringLiteral("Displays this help.");
    const QString polishError = QStringLiteral("Nie można zapisać");
    const QString germanError = QStringLiteral("kann nicht geschrieben werden");
    const QString englishError = QStringLiteral("Cannot write");
    QTest::newRow("Polish system") << "pl_PL" << QStringList() << polishHelp << polishError;
    QTest::newRow("German system, several languages") << "fr:de" << QStringList() << germanHelp
                                                        << germanError;
    QTest::newRow("other system") << "fr_FR" << QStringList() << englishHelp << englishError;
    QTest::newRow("Polish system, --lang en") << "pl_PL" << QStringList{"--lang", "en"}
                                              << englishHelp << englishError;
    QTest::newRow("Polish system, --lang de") << "pl_PL" << QStringList{"--lang", "de"}
                                              << germanHelp << germanError;
    QTest::newRow("other system, --lang pl") << "en_US" << QStringList{"--lang=pl"} << polishHelp
                                             << polishError;
}

void tst_UiLanguage::programSpeaksTheSystemLanguageUnlessTold()
{
    QFETCH(QString, systemLanguage);
    QFETCH(QStringList, arguments);
    QFETCH(QString, help);
    QFETCH(QString, exportError);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_MESSAGES"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("LANGUAGE"), systemLanguage);
    const auto run = [&](const QStringList &more) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ZELNOR_PROGRAM), arguments + more);
        program.closeWriteChannel();
        const bool ended = program.waitForFinished(60000);
        return std::make_pair(ended,
                              QString::fromUtf8(program.readAllStandardOutput()
                                                + program.readAllStandardError()));
    };

    // The command line's own texts, from before the program has a window.
    const auto helpRun = run({QStringLiteral("--help")});
    QVERIFY(helpRun.first);
    QVERIFY2(helpRun.second.contains(help), qPrintable(helpRun.second));

    // A text of the program proper, after its application object was made.
    const QTemporaryDir folder;
    const QString unwritable = folder.filePath(QStringLiteral("gone/run.csv"));
    const auto exportRun = run({QStringLiteral("--export-csv"), unwritable,
                                QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_charge.zcv")});
    QVERIFY(exportRun.first);
    QVERIFY2(exportRun.second.contains(exportError), qPrintable(exportRun.second));
}

QTEST_MAIN(tst_UiLanguage)
#include "tst_uilanguage.moc"
