// The main window's file commands: the open dialog with its file summaries,
// opening files into graph windows, saving, the Print menu and the files of the
// command line.
#include "capacitydisplay.h"
#include "commandline.h"
#include "datadisplay.h"
#include "filesummarydelegate.h"
#include "modalanswerer.h"
#include "mainwindow.h"
#include "viewstate.h"
#include "mdigraphchild.h"
#include "powerdisplay.h"
#include "run.h"
#include "runjournal.h"
#include "samplerecords.h"
#include "testsupport.h"
#include "voltagecomparison.h"
#include "zelnorsettings.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMessageBox>
#include <QPrintDialog>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString telemetryExample = QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_charge.zcv");
const QString balvexExample = QStringLiteral(ZELNOR_TEST_DATA "/balvex_balance.zbv");
const QByteArray telemetryHead = "#04D01_____0,03600,05200,01000,235,01500,00045";

// A telemetry file whose first record is a discharge of 4 NiMh cells.
QByteArray dischargeFile()
{
    QByteArray line = telemetryHead;
    for (int cell = 0; cell < 16; ++cell)
        line += ",1300,0";
    return line + '\n' + line + '\n';
}

// Hands the records to the window one by one, as a reader does with a live run.
void feedLive(MdiGraphChild *window, const QVector<Zelnor3Data> &records)
{
    for (Zelnor3Data record : records)
        window->run()->addData(record);
}

QString lastDir()
{
    return ZelnorSettings().value("global/lastDir").toString();
}

void setLastDir(const QString &path)
{
    ZelnorSettings().setValue("global/lastDir", path);
}

using TestSupport::windowNumbers;

QStringList windowFiles(const MainWindow &w)
{
    QStringList files;
    for (const MdiGraphChild *child : w.graphWindows())
        files << child->run()->fileName();
    return files;
}

// Several files are typed as "first" "second" ...
void chooseFiles(QDialog *dialog, const QStringList &paths)
{
    ModalAnswerer::typeAndAccept(dialog, QLatin1Char('"') + paths.join(QLatin1String("\" \"")) + QLatin1Char('"'));
}

// The files the Recent files menu offers, as it shows them when it opens.
QStringList recentEntries(MainWindow &w)
{
    QMenu *menu = TestSupport::menu(w, "recentFilesMenu");
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QStringList files;
    for (const QAction *entry : menu->actions()) {
        if (entry->isEnabled())
            files << entry->data().toString();
    }
    return files;
}

QString fileNameShown(QDialog *dialog)
{
    auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    return nameEdit ? nameEdit->text() : QString();
}

QString delegateText(const QAbstractItemDelegate *delegate, const QVariant &value)
{
    const auto *styled = qobject_cast<const QStyledItemDelegate *>(delegate);
    return styled ? styled->displayText(value, QLocale::c()) : QString();
}

} // namespace

class TstFileCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openOneWindowPerLoadedFile();
    void filesOpenedTogetherAreTiled_data();
    void filesOpenedTogetherAreTiled();
    void loneRunFillsTheArea();
    void openDialogListsSummaries();
    void cancelledOpenBringsBackToggledWindows();
    void delegateDisplayText_data();
    void delegateDisplayText();
    void delegateReadsTheCanonicalFolder();

    void summaryCacheReturnsCachedText();
    void fileWithoutSummaryIsNotCached_data();
    void fileWithoutSummaryIsNotCached();
    void summaryCacheKeepsHundredRecentEntries();

    void saveWritesFileAndLastDir();
    void saveInPlaceWritesWhatSaveAsWrites_data();
    void saveInPlaceWritesWhatSaveAsWrites();
    void saveInPlaceAsksForAFileWhereItHasNone_data();
    void saveInPlaceAsksForAFileWhereItHasNone();
    void cancelledSaveWritesNothing();

    void recentFilesKeepTheLastEightNewestFirst();
    void recentFilesDropFilesThatAreGone();
    void recentFileEntryOpensTheFile();
    void droppedFilesOpen_data();
    void droppedFilesOpen();
    void saveProposesANameOfItsOwn_data();
    void saveProposesANameOfItsOwn();
    void saveAddsTheSuffixOfDataFiles_data();
    void saveAddsTheSuffixOfDataFiles();
    void failedSaveTellsWhy();
    void saveWithoutActiveWindowAsksNothing();

    void printActivePlotWithoutWindowDoesNothing();
    void printDialogBelongsToItsWindow_data();
    void printDialogBelongsToItsWindow();
    void printVolCompUsesAComparisonOfItsOwn_data();
    void printVolCompUsesAComparisonOfItsOwn();

    void commandLineFilesOpenIntoWindows();
    void commandLineFilesThatFailAreListedUntilSeen();

private:
    MainWindow &newWindow();
    QString copyOf(const QString &example, const QString &name);

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QTemporaryDir> folder;
};

void TstFileCommands::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstFileCommands::init()
{
    TestSupport::clearSettings();
    folder.reset(new QTemporaryDir);
    QVERIFY(folder->isValid());
}

void TstFileCommands::cleanup()
{
    window.reset();
    TestSupport::processDeferredDeletes();
    folder.reset();
}

MainWindow &TstFileCommands::newWindow()
{
    window.reset(new MainWindow);
    return *window;
}

QString TstFileCommands::copyOf(const QString &example, const QString &name)
{
    const QString path = folder->filePath(name);
    QFile::copy(example, path);
    return path;
}

void TstFileCommands::openOneWindowPerLoadedFile()
{
    MainWindow &w = newWindow();
    const QStringList paths = {copyOf(telemetryExample, QStringLiteral("first.zcv")),
                               folder->filePath(QStringLiteral("notes.zcv")),
                               copyOf(balvexExample, QStringLiteral("third.zbv"))};
    QVERIFY(TestSupport::writeFile(paths[1], "no data in here\n"));

    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&paths](QDialog *dialog) { chooseFiles(dialog, paths); }));
    TestSupport::action(w, "openAct")->trigger();

    QCOMPARE(answerer.dialogsSeen(), 1);
    QCOMPARE(windowFiles(w), (QStringList{paths[0], paths[2]}));
    QCOMPARE(windowNumbers(w), (QList<int>{1, 2}));
    QCOMPARE(w.activeMdiChild()->run()->fileName(), paths[2]);
    QCOMPARE(w.capacityDisplay()->count(), 2);
    QVERIFY(TestSupport::action(w, "balancerAct")->isEnabled());
    QCOMPARE(lastDir(), paths[0]);
}

void TstFileCommands::openDialogListsSummaries()
{
    MainWindow &w = newWindow();
    const QString dataFile = folder->filePath(QStringLiteral("DATA.ZCV"));
    QVERIFY(TestSupport::writeFile(dataFile, dischargeFile()));
    setLastDir(dataFile);

    QString title;
    QString directory;
    QStringList filters;
    QString dataText;
    QString otherText;
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&](QDialog *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
        if (!fileDialog || !list)
            return;
        title = fileDialog->windowTitle();
        directory = fileDialog->directory().absolutePath();
        filters = fileDialog->nameFilters();
        dataText = delegateText(list->itemDelegate(), QStringLiteral("DATA.ZCV"));
        otherText = delegateText(list->itemDelegate(), QStringLiteral("notes.txt"));
        fileDialog->reject();
    }));
    TestSupport::action(w, "openAct")->trigger();

    QCOMPARE(answerer.dialogsSeen(), 1);
    QCOMPARE(title, QStringLiteral("Chose zelnor data file names"));
    QCOMPARE(filters, QStringList(QStringLiteral("Zelnor files (*.zcv *.zbv)")));
    // The setting holds the last file: the dialog starts in its folder.
    QCOMPARE(directory, QDir(folder->path()).absolutePath());
    QCOMPARE(dataText, QStringLiteral("DATA.ZCV [Dis 4xNiMh]"));
    QCOMPARE(otherText, QStringLiteral("notes.txt"));
}

void TstFileCommands::cancelledOpenBringsBackToggledWindows()
{
    MainWindow &w = newWindow();
    w.openFiles({telemetryExample});
    TestSupport::action(w, "dataAct")->trigger();
    TestSupport::action(w, "graphAct")->trigger();
    QPointer<VoltageComparison> comparison = w.voltageComparison();
    QVERIFY(w.dataDisplay()->isVisible() && comparison && comparison->isVisible());
    QVERIFY(!w.capacityDisplay()->isVisible() && !w.powerDisplay()->isVisible());
    const QString stale = folder->filePath(QStringLiteral("stale.zcv"));
    w.summaryCache.insert(stale, new QString(QStringLiteral(" [Cha 1xNiCd]")));

    QList<bool> shownDuringDialog;
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&](QDialog *dialog) {
        for (QWidget *tool :
             {static_cast<QWidget *>(w.dataDisplay()), static_cast<QWidget *>(w.capacityDisplay()),
              static_cast<QWidget *>(w.powerDisplay()), static_cast<QWidget *>(comparison.data())})
            shownDuringDialog << (tool && tool->isVisible());
        dialog->reject();
    }));
    TestSupport::action(w, "openAct")->trigger();

    QCOMPARE(answerer.dialogsSeen(), 1);
    QCOMPARE(shownDuringDialog, (QList<bool>{false, false, false, false}));
    QCOMPARE(w.graphWindows().size(), 1);
    QVERIFY(!w.summaryCache.contains(stale));
    QVERIFY(w.dataDisplay()->isVisible());
    QVERIFY(!w.capacityDisplay()->isVisible());
    QVERIFY(!w.powerDisplay()->isVisible());
    QCOMPARE(w.voltageComparison(), comparison.data());
    QVERIFY(comparison->isVisible());
    QCOMPARE(lastDir(), telemetryExample);
}

void TstFileCommands::delegateDisplayText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("inFileDialog");
    QTest::addColumn<bool>("withMainWindow");
    QTest::addColumn<QString>("text");

    QTest::newRow("telemetry file")
            << QVariant("run.zcv") << true << true << "run.zcv [Dis 4xNiMh]";
    QTest::newRow("upper-case name")
            << QVariant("DATA.ZCV") << true << true << "DATA.ZCV [Dis 4xNiMh]";
    QTest::newRow("Balvex table")
            << QVariant("bal.Zbv") << true << true << "bal.Zbv [Balvex 4xLiPol]";
    QTest::newRow("data file without summary")
            << QVariant("empty.zcv") << true << true << "empty.zcv";
    QTest::newRow("other file") << QVariant("run.txt") << true << true << "run.txt";
    QTest::newRow("not a name") << QVariant(42) << true << true << "42";
    QTest::newRow("outside a file dialog") << QVariant("run.zcv") << false << true << "run.zcv";
    QTest::newRow("without main window") << QVariant("run.zcv") << true << false << "run.zcv";
}

void TstFileCommands::delegateDisplayText()
{
    QFETCH(QVariant, value);
    QFETCH(bool, inFileDialog);
    QFETCH(bool, withMainWindow);
    QFETCH(QString, text);

    for (const QString &name : {QStringLiteral("run.zcv"), QStringLiteral("DATA.ZCV"),
                                QStringLiteral("run.txt")})
        QVERIFY(TestSupport::writeFile(folder->filePath(name), dischargeFile()));
    QVERIFY(TestSupport::writeFile(folder->filePath(QStringLiteral("empty.zcv")), ""));
    copyOf(balvexExample, QStringLiteral("bal.Zbv"));

    MainWindow &w = newWindow();
    QFileDialog dialog(nullptr, QString(), folder->path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QObject other;
    FileSummaryDelegate delegate(inFileDialog ? static_cast<QObject *>(&dialog) : &other,
                                 withMainWindow ? &w : nullptr);
    QCOMPARE(delegate.displayText(value, QLocale::c()), text);
}

void TstFileCommands::delegateReadsTheCanonicalFolder()
{
    const QString realFolder = folder->filePath(QStringLiteral("real"));
    const QString link = folder->filePath(QStringLiteral("link"));
    QVERIFY(QDir().mkdir(realFolder));
    QVERIFY(QFile::link(realFolder, link));
    QVERIFY(TestSupport::writeFile(realFolder + QStringLiteral("/run.zcv"), dischargeFile()));

    MainWindow &w = newWindow();
    QFileDialog dialog(nullptr, QString(), link);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    FileSummaryDelegate delegate(&dialog, &w);
    QCOMPARE(delegate.displayText(QStringLiteral("run.zcv"), QLocale::c()),
             QStringLiteral("run.zcv [Dis 4xNiMh]"));
    const QString canonical = QDir(realFolder).canonicalPath() + QDir::separator()
            + QStringLiteral("run.zcv");
    QVERIFY(w.summaryCache.contains(canonical));
}

void TstFileCommands::summaryCacheReturnsCachedText()
{
    MainWindow &w = newWindow();
    const QString path = folder->filePath(QStringLiteral("run.zcv"));
    QVERIFY(TestSupport::writeFile(path, dischargeFile()));
    QCOMPARE(w.fileSummary(path), QStringLiteral(" [Dis 4xNiMh]"));

    QVERIFY(TestSupport::writeFile(path, "6\nc\n3\n"));
    QCOMPARE(w.fileSummary(path), QStringLiteral(" [Dis 4xNiMh]"));
    QCOMPARE(w.summaryCache.count(), 1);
}

void TstFileCommands::fileWithoutSummaryIsNotCached_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("contents");

    QTest::newRow("missing file") << false << QByteArray();
    QTest::newRow("no known layout") << true << QByteArray("6\nx\n3\n");
}

void TstFileCommands::fileWithoutSummaryIsNotCached()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, contents);

    MainWindow &w = newWindow();
    const QString path = folder->filePath(QStringLiteral("old.zcv"));
    if (exists)
        QVERIFY(TestSupport::writeFile(path, contents));
    QCOMPARE(w.fileSummary(path), QString());
    QVERIFY(!w.summaryCache.contains(path));

    QVERIFY(TestSupport::writeFile(path, "6\nc\n3\n"));
    QCOMPARE(w.fileSummary(path), QStringLiteral(" [Cha 3xLiPol]"));
}

void TstFileCommands::summaryCacheKeepsHundredRecentEntries()
{
    MainWindow &w = newWindow();
    QStringList paths;
    for (int i = 0; i <= 100; ++i) {
        paths << folder->filePath(QStringLiteral("run%1.zcv").arg(i));
        const QByteArray header = QStringLiteral("2\nc\n%1\n").arg(i + 1).toLatin1();
        QVERIFY(TestSupport::writeFile(paths.last(), header));
    }
    for (int i = 0; i < 100; ++i)
        w.fileSummary(paths[i]);
    // Asking again makes the first one the most recent.
    QCOMPARE(w.fileSummary(paths[0]), QStringLiteral(" [Cha 1xNiMh]"));
    QCOMPARE(w.fileSummary(paths[100]), QStringLiteral(" [Cha 101xNiMh]"));

    QCOMPARE(w.summaryCache.count(), 100);
    QVERIFY(w.summaryCache.contains(paths[0]));
    QVERIFY(!w.summaryCache.contains(paths[1]));
    QVERIFY(w.summaryCache.contains(paths[2]));
    QVERIFY(w.summaryCache.contains(paths[100]));
}

void TstFileCommands::saveWritesFileAndLastDir()
{
    MainWindow &w = newWindow();
    MdiGraphChild *child = w.createGraphWindow();
    feedLive(child, SampleRecords::charge(3));
    setLastDir(copyOf(telemetryExample, QStringLiteral("earlier.zcv")));
    const QString path = folder->filePath(QStringLiteral("saved.zcv"));

    QString title;
    QString directory;
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&](QDialog *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        if (!fileDialog)
            return;
        title = fileDialog->windowTitle();
        directory = fileDialog->directory().absolutePath();
        ModalAnswerer::typeAndAccept(dialog, path);
    }));
    TestSupport::action(w, "saveAct")->trigger();

    QCOMPARE(answerer.dialogsSeen(), 1);
    QCOMPARE(title, QStringLiteral("Choose file name"));
    QCOMPARE(directory, QDir(folder->path()).absolutePath());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<QByteArray> lines = saved.readAll().split('\n');
    QCOMPARE(lines.size(), 4); // three records and the end of the last line
    QVERIFY(lines[0].startsWith("#04C05"));
    QCOMPARE(lastDir(), path);
    // No reader, no port: the title is the bare name.
    QCOMPARE(child->windowTitle(), path);
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Data saved on disk."));
}

void TstFileCommands::saveInPlaceWritesWhatSaveAsWrites_data()
{
    QTest::addColumn<bool>("openedFromFile");

    QTest::newRow("run saved before, with records since") << false;
    QTest::newRow("window of a data file") << true;
}

void TstFileCommands::saveInPlaceWritesWhatSaveAsWrites()
{
    QFETCH(bool, openedFromFile);

    MainWindow &w = newWindow();
    const QString path = folder->filePath(QStringLiteral("own.zcv"));
    const QVector<Zelnor3Data> records = SampleRecords::charge(6);
    Run *run = nullptr;
    if (openedFromFile) {
        QVERIFY(TestSupport::writeFile(path, TestSupport::readFile(telemetryExample)));
        QVERIFY(w.openFiles({path}).isEmpty());
        run = w.activeRun();
        // Changed on disk since it was read: saving writes the window's records.
        QVERIFY(TestSupport::writeFile(path, "#stale\n"));
    } else {
        run = w.createGraphWindow()->run();
        SampleRecords::feed(*run, records.mid(0, 3));
        QVERIFY(run->saveToFile(path));
        SampleRecords::feed(*run, records.mid(3));
        QVERIFY(run->isModified());
        QVERIFY(run->title().contains(QLatin1Char('*')));
    }
    setLastDir(telemetryExample);

    {
        ModalAnswerer answerer;
        TestSupport::action(w, "saveInPlaceAct")->trigger();
        QCOMPARE(answerer.dialogsSeen(), 0);
    }
    QVERIFY(!run->isModified());
    QVERIFY(!run->title().contains(QLatin1Char('*')));
    QCOMPARE(run->fileName(), path);
    QCOMPARE(lastDir(), path);
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Data saved on disk."));
    // What Save as writes of the same window to another file.
    const QString reference = folder->filePath(QStringLiteral("reference.zcv"));
    QVERIFY(run->saveToFile(reference));
    QVERIFY(!TestSupport::readFile(reference).isEmpty());
    QCOMPARE(TestSupport::readFile(path), TestSupport::readFile(reference));
    if (!openedFromFile)
        QCOMPARE(TestSupport::readFile(path).count('\n'), records.size());
}

void TstFileCommands::saveInPlaceAsksForAFileWhereItHasNone_data()
{
    QTest::addColumn<QString>("window");

    QTest::newRow("live run never saved") << "live";
    QTest::newRow("window of a Balvex table file") << "table";
}

void TstFileCommands::saveInPlaceAsksForAFileWhereItHasNone()
{
    QFETCH(QString, window);

    MainWindow &w = newWindow();
    const QString table = copyOf(balvexExample, QStringLiteral("table.zbv"));
    if (window == QLatin1String("live"))
        feedLive(w.createGraphWindow(), SampleRecords::charge(3));
    else
        QVERIFY(w.openFiles({table}).isEmpty());
    const QString path = folder->filePath(QStringLiteral("asked.zcv"));

    QString title;
    QString proposed;
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&](QDialog *dialog) {
        title = dialog->windowTitle();
        proposed = fileNameShown(dialog);
        ModalAnswerer::typeAndAccept(dialog, path);
    }));
    TestSupport::action(w, "saveInPlaceAct")->trigger();

    QCOMPARE(answerer.dialogsSeen(), 1);
    QCOMPARE(title, QStringLiteral("Choose file name"));
    // Beside a table file, a telemetry file of the same name, not the table.
    if (window == QLatin1String("table"))
        QCOMPARE(proposed, QStringLiteral("table.zcv"));
    QVERIFY(TestSupport::readFile(path).startsWith('#'));
    // A table file keeps its own layout.
    QCOMPARE(TestSupport::readFile(table), TestSupport::readFile(balvexExample));
}

void TstFileCommands::recentFilesKeepTheLastEightNewestFirst()
{
    QStringList files;
    for (int i = 0; i < 9; ++i)
        files << copyOf(telemetryExample, QStringLiteral("file%1.zcv").arg(i));
    const QString saved = folder->filePath(QStringLiteral("saved.zcv"));
    {
        MainWindow &w = newWindow();
        // Several at once, as the open dialog and the command line open them.
        QVERIFY(w.openFiles(files.mid(0, 5)).isEmpty());
        QVERIFY(w.openFiles(files.mid(5)).isEmpty());
        // Opened again, a file moves to the front and is listed once.
        QVERIFY(w.openFiles({files.at(3)}).isEmpty());
        // A saved file counts as well.
        Run *live = w.createGraphWindow()->run();
        SampleRecords::feed(*live, SampleRecords::charge(3));
        ModalAnswerer answerer(ModalAnswerer::onceForEachDialog(
                [&saved](QDialog *dialog) { ModalAnswerer::typeAndAccept(dialog, saved); }));
        QVERIFY(w.saveRunAs(live));
        QCOMPARE(recentEntries(w).size(), 8);
    }
    window.reset();

    // Another start of the program finds them in the settings.
    MainWindow &w = newWindow();
    QCOMPARE(recentEntries(w), (QStringList{saved, files.at(3), files.at(8), files.at(7),
                                            files.at(6), files.at(5), files.at(4), files.at(2)}));
}

void TstFileCommands::recentFilesDropFilesThatAreGone()
{
    MainWindow &w = newWindow();
    QCOMPARE(recentEntries(w), QStringList());
    const QStringList files = {copyOf(telemetryExample, QStringLiteral("a.zcv")),
                               copyOf(telemetryExample, QStringLiteral("b.zcv")),
                               copyOf(balvexExample, QStringLiteral("c.zbv"))};
    QVERIFY(w.openFiles(files).isEmpty());
    QVERIFY(QFile::remove(files.at(1)));

    QCOMPARE(recentEntries(w), (QStringList{files.at(2), files.at(0)}));
    // Gone for good: the file comes back, the entry does not.
    QVERIFY(QFile::copy(telemetryExample, files.at(1)));
    QCOMPARE(recentEntries(w), (QStringList{files.at(2), files.at(0)}));
}

void TstFileCommands::recentFileEntryOpensTheFile()
{
    MainWindow &w = newWindow();
    const QString path = copyOf(telemetryExample, QStringLiteral("R&D run.zcv"));
    QVERIFY(w.openFiles({path}).isEmpty());
    TestSupport::action(w, "closeAllAct")->trigger();
    TestSupport::processDeferredDeletes();
    QCOMPARE(windowFiles(w), QStringList());

    QMenu *menu = TestSupport::menu(w, "recentFilesMenu");
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(
            QString(path).replace(QLatin1String("&"), QLatin1String("&&"))));
    menu->actions().first()->trigger();

    QCOMPARE(windowFiles(w), QStringList{path});
}

void TstFileCommands::droppedFilesOpen_data()
{
    QTest::addColumn<QStringList>("names"); // a name with "://" is a web address
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("opened");

    QTest::newRow("two data files and one that is none")
            << QStringList{"first.zcv", "notes.zcv", "third.zbv"} << true
            << QStringList{"first.zcv", "third.zbv"};
    QTest::newRow("a web address") << QStringList{"https://example.com/run.zcv"} << false
                                   << QStringList();
}

void TstFileCommands::droppedFilesOpen()
{
    QFETCH(QStringList, names);
    QFETCH(bool, accepted);
    QFETCH(QStringList, opened);

    MainWindow &w = newWindow();
    copyOf(telemetryExample, QStringLiteral("first.zcv"));
    copyOf(balvexExample, QStringLiteral("third.zbv"));
    QVERIFY(TestSupport::writeFile(folder->filePath(QStringLiteral("notes.zcv")), "no data\n"));
    QList<QUrl> urls;
    for (const QString &name : names)
        urls << (name.contains(QLatin1String("://")) ? QUrl(name)
                                                     : QUrl::fromLocalFile(folder->filePath(name)));
    QMimeData data;
    data.setUrls(urls);

    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(&w, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(&w, &drop);

    QCOMPARE(drop.isAccepted(), accepted);
    QStringList expected;
    for (const QString &name : opened)
        expected << folder->filePath(name);
    QCOMPARE(windowFiles(w), expected);
    QCOMPARE(windowNumbers(w).size(), opened.size());
    if (accepted)
        QCOMPARE(w.activeMdiChild()->run()->fileName(), expected.last());
}

void TstFileCommands::cancelledSaveWritesNothing()
{
    MainWindow &w = newWindow();
    MdiGraphChild *child = w.createGraphWindow();
    feedLive(child, SampleRecords::charge(3));
    setLastDir(telemetryExample);

    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([](QDialog *dialog) { dialog->reject(); }));
    TestSupport::action(w, "saveAct")->trigger();

    QCOMPARE(answerer.dialogsSeen(), 1);
    QVERIFY(child->run()->isUntitled());
    QVERIFY(child->run()->isModified());
    QCOMPARE(lastDir(), telemetryExample);
}

void TstFileCommands::saveProposesANameOfItsOwn_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("lastIsFolder"); // the setting names a folder, not a file

    QTest::newRow("live run after a file was opened") << "live" << false;
    QTest::newRow("live run after a folder") << "live" << true;
    QTest::newRow("recovered run") << "recovered" << false;
    QTest::newRow("window of a data file") << "data file" << false;
}

// Enter in the dialog never replaces an earlier data file with a new run.
void TstFileCommands::saveProposesANameOfItsOwn()
{
    QFETCH(QString, window);
    QFETCH(bool, lastIsFolder);

    MainWindow &w = newWindow();
    const QString earlier = copyOf(telemetryExample, QStringLiteral("earlier.zcv"));
    const QDateTime recoveredStart(QDate(2024, 5, 1), QTime(14, 3, 22));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QString ownFile;
    if (window == QLatin1String("live")) {
        MdiGraphChild *child = w.createGraphWindow();
        child->run()->setPortName(QStringLiteral("/dev/ttyUSB0"));
        feedLive(child, SampleRecords::charge(3));
    } else if (window == QLatin1String("recovered")) {
        const QString journals = folder->filePath(QStringLiteral("journals"));
        QVERIFY(!TestSupport::leaveJournal(journals, QStringLiteral("ttyS1"), recoveredStart,
                                           SampleRecords::charge(3))
                         .isEmpty());
        std::vector<std::unique_ptr<RunJournal>> left = RunJournal::takeLeftJournals(journals);
        QCOMPARE(int(left.size()), 1);
        MdiGraphChild *child = w.createGraphWindow();
        QVERIFY(child->run()->recoverJournal(std::move(left.front())));
    } else {
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("files")));
        ownFile = copyOf(telemetryExample, QStringLiteral("files/own.zcv"));
        w.openFiles({ownFile});
    }
    const QDateTime after = QDateTime::currentDateTime();
    setLastDir(lastIsFolder ? folder->path() : earlier);

    QString directory;
    QString proposed;
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&](QDialog *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        if (!fileDialog)
            return;
        directory = fileDialog->directory().absolutePath();
        proposed = fileNameShown(dialog);
        // Enter on what the dialog proposes, unless that would ask to replace
        // a file (the checks below then fail).
        if (ownFile.isEmpty() && !QFileInfo::exists(fileDialog->directory().filePath(proposed)))
            dialog->accept();
    }));
    TestSupport::action(w, "saveAct")->trigger();

    if (!ownFile.isEmpty()) {
        QCOMPARE(directory, QFileInfo(ownFile).absolutePath());
        QCOMPARE(proposed, QStringLiteral("own.zcv"));
        return;
    }
    // Nothing asked whether to replace a file: the proposal is a new one.
    QCOMPARE(answerer.dialogsSeen(), 1);
    QCOMPARE(directory, QDir(folder->path()).absolutePath());
    QCOMPARE(TestSupport::readFile(earlier), TestSupport::readFile(telemetryExample));
    const QString port = window == QLatin1String("live") ? QStringLiteral("ttyUSB0")
                                                         : QStringLiteral("ttyS1");
    const QRegularExpressionMatch name =
            QRegularExpression(QStringLiteral("^%1_(\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d)\\.zcv$")
                                       .arg(port))
                    .match(proposed);
    QVERIFY2(name.hasMatch(), qPrintable(proposed));
    const QDateTime start =
            QDateTime::fromString(name.captured(1), QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    if (window == QLatin1String("live"))
        QVERIFY2(start >= before && start <= after, qPrintable(proposed));
    else
        QCOMPARE(start, recoveredStart);
    const QString saved = folder->filePath(proposed);
    QCOMPARE(w.activeMdiChild()->run()->fileName(), saved);
    QCOMPARE(TestSupport::readFile(saved).count('\n'), 3);
}

void TstFileCommands::saveAddsTheSuffixOfDataFiles_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");

    QTest::newRow("no suffix") << "pack 3" << "pack 3.zcv";
    QTest::newRow("the suffix") << "pack 3.zcv" << "pack 3.zcv";
    QTest::newRow("another suffix") << "pack 3.txt" << "pack 3.txt";
}

void TstFileCommands::saveAddsTheSuffixOfDataFiles()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);

    MainWindow &w = newWindow();
    feedLive(w.createGraphWindow(), SampleRecords::charge(3));
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&](QDialog *dialog) {
        ModalAnswerer::typeAndAccept(dialog, folder->filePath(typed));
    }));
    TestSupport::action(w, "saveAct")->trigger();

    QCOMPARE(TestSupport::folderEntries(folder->path()), QStringList(saved));
    QCOMPARE(lastDir(), folder->filePath(saved));
}

// The status bar keeps the message and the system's reason until replaced.
void TstFileCommands::failedSaveTellsWhy()
{
    MainWindow &w = newWindow();
    feedLive(w.createGraphWindow(), SampleRecords::charge(3));
    const QString path = folder->filePath(QStringLiteral("gone/run.zcv"));
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog(
            [&](QDialog *dialog) { ModalAnswerer::typeAndAccept(dialog, path); }));
    TestSupport::action(w, "saveAct")->trigger();

    QCOMPARE(w.statusBar()->currentMessage(),
             QStringLiteral("Can not save file %1: No such file or directory").arg(path));
    QCOMPARE(TestSupport::statusTimeout(w), 0);
    QVERIFY(w.activeMdiChild()->run()->isModified());
}

void TstFileCommands::saveWithoutActiveWindowAsksNothing()
{
    MainWindow &w = newWindow();
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([](QDialog *) {}));
    QVERIFY(QMetaObject::invokeMethod(&w, "saveFile"));
    QCOMPARE(answerer.dialogsSeen(), 0);
    QVERIFY(lastDir().isEmpty());
}

void TstFileCommands::printActivePlotWithoutWindowDoesNothing()
{
    MainWindow &w = newWindow();
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([](QDialog *) {}));
    // A print dialog would run its own event loop inside the call.
    w.printActivePlot();
    QCOMPARE(answerer.dialogsSeen(), 0);
    QVERIFY(w.findChildren<VoltageComparison *>().isEmpty());
}

void TstFileCommands::printDialogBelongsToItsWindow_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("window");

    QTest::newRow("capacity comparison") << QByteArray("printCapComp") << "capacity";
    QTest::newRow("bar display") << QByteArray("printBarDisplay") << "bar";
    QTest::newRow("active plot") << QByteArray("printActivePlot") << "graph";
}

void TstFileCommands::filesOpenedTogetherAreTiled_data()
{
    QTest::addColumn<QStringList>("paths");

    const QString zelnor2Example = QStringLiteral(ZELNOR_TEST_DATA "/zelnor2_charge.zcv");
    QTest::newRow("one") << QStringList{telemetryExample};
    QTest::newRow("two") << QStringList{telemetryExample, balvexExample};
    QTest::newRow("three") << QStringList{telemetryExample, balvexExample, zelnor2Example};
}

void TstFileCommands::filesOpenedTogetherAreTiled()
{
    QFETCH(QStringList, paths);

    MainWindow &w = newWindow();
    w.resize(1200, 800);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.openFiles(paths).isEmpty());

    QMdiArea *area = TestSupport::mdiArea(w);
    const QList<QMdiSubWindow *> frames = area->subWindowList();
    QCOMPARE(frames.size(), paths.size());
    // Side by side, together filling the area: no window hides another, no grey is left.
    QRegion covered;
    for (int i = 0; i < frames.size(); ++i) {
        for (int j = i + 1; j < frames.size(); ++j)
            QVERIFY2(!frames.at(i)->geometry().intersects(frames.at(j)->geometry()),
                     qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
        covered += frames.at(i)->geometry();
    }
    const QRect whole = area->viewport()->rect();
    QVERIFY(whole.width() > 600);
    QCOMPARE(covered.boundingRect(), whole);
    QCOMPARE(QRegion(whole).subtracted(covered), QRegion());
}

void TstFileCommands::loneRunFillsTheArea()
{
    MainWindow &w = newWindow();
    w.resize(1200, 800);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.createGraphWindow();

    QMdiArea *area = TestSupport::mdiArea(w);
    QCOMPARE(area->subWindowList().size(), 1);
    QCOMPARE(area->subWindowList().first()->geometry(), area->viewport()->rect());
}

void TstFileCommands::printDialogBelongsToItsWindow()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, window);

    MainWindow &w = newWindow();
    w.openFiles({telemetryExample, balvexExample});
    w.setBlackBack();
    QWidget *expected = w.activeMdiChild();
    if (window == QLatin1String("capacity"))
        expected = w.capacityDisplay();
    else if (window == QLatin1String("bar"))
        expected = w.powerDisplay();
    const QSize size = expected->size();

    QWidget *parent = nullptr;
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&parent](QDialog *dialog) {
        if (qobject_cast<QPrintDialog *>(dialog))
            parent = dialog->parentWidget();
        dialog->reject();
    }));
    QVERIFY(QMetaObject::invokeMethod(&w, slot.constData()));

    QCOMPARE(answerer.dialogsSeen(), 1);
    QCOMPARE(parent, expected);
    // A cancelled print leaves the window as it was on screen.
    QCOMPARE(expected->size(), size);
    QVERIFY(w.viewState()->options().blackBackground);
    QVERIFY(w.capacityDisplay()->hasBlackBackground());
    QVERIFY(w.powerDisplay()->blackBackground);
}

void TstFileCommands::printVolCompUsesAComparisonOfItsOwn_data()
{
    QTest::addColumn<bool>("comparisonOnScreen");

    QTest::newRow("comparison on screen") << true;
    QTest::newRow("no comparison on screen") << false;
}

void TstFileCommands::printVolCompUsesAComparisonOfItsOwn()
{
    QFETCH(bool, comparisonOnScreen);

    MainWindow &w = newWindow();
    w.openFiles({telemetryExample});
    if (comparisonOnScreen)
        TestSupport::action(w, "graphAct")->trigger();
    const QPointer<VoltageComparison> onScreen = w.voltageComparison();
    const QSize size = onScreen ? onScreen->size() : QSize();

    QPointer<QWidget> printed;
    ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&printed](QDialog *dialog) {
        printed = dialog->parentWidget();
        dialog->reject();
    }));
    w.printVolComp();
    TestSupport::processDeferredDeletes();

    QCOMPARE(answerer.dialogsSeen(), 1);
    QVERIFY(!printed); // the printed comparison is gone again
    QCOMPARE(w.voltageComparison(), onScreen.data());
    QCOMPARE(TestSupport::action(w, "graphAct")->isChecked(), comparisonOnScreen);
    const QList<VoltageComparison *> left = w.findChildren<VoltageComparison *>();
    if (comparisonOnScreen) {
        QCOMPARE(left, QList<VoltageComparison *>{onScreen.data()});
        QVERIFY(onScreen->isVisible());
        QCOMPARE(onScreen->size(), size);
    } else {
        QVERIFY(left.isEmpty());
    }
}

void TstFileCommands::commandLineFilesOpenIntoWindows()
{
    const QString first = copyOf(telemetryExample, QStringLiteral("first.zcv"));
    const QString second = copyOf(balvexExample, QStringLiteral("second.zbv"));
    QVERIFY(QDir::setCurrent(folder->path()));
    const CommandLineOptions options = CommandLine::parse(
            {QStringLiteral("zelnorgraph"), QStringLiteral("first.zcv"),
             QStringLiteral("missing.zcv"), second});
    QCOMPARE(options.action, CommandLineOptions::Run);

    MainWindow &w = newWindow();
    w.openFiles(options.files);

    QCOMPARE(windowFiles(w), (QStringList{QFileInfo(first).absoluteFilePath(), second}));
    QCOMPARE(windowNumbers(w), (QList<int>{1, 2}));
    QCOMPARE(w.activeWindowNumber(), 2);
}

// The box waits for the user; meanwhile the start-up has put its message about
// the ports in the status bar, where the reason of a failed file would have been.
void TstFileCommands::commandLineFilesThatFailAreListedUntilSeen()
{
    const QString first = copyOf(telemetryExample, QStringLiteral("first.zcv"));
    const QString missing = folder->filePath(QStringLiteral("missing.zcv"));
    const QString notes = folder->filePath(QStringLiteral("notes.zcv"));
    QVERIFY(TestSupport::writeFile(notes, "6\nx\n3\n"));
    const QString short_ = folder->filePath(QStringLiteral("short.zcv"));
    QVERIFY(TestSupport::writeFile(short_, dischargeFile().left(dischargeFile().indexOf('\n') + 1)));
    const QString second = copyOf(balvexExample, QStringLiteral("second.zbv"));

    MainWindow &w = newWindow();
    w.show();
    QString text;
    QString list;
    QString statusWhileShown;
    bool warning = false;
    // Looked at once the start-up has told about the ports.
    ModalAnswerer answerer([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            ModalAnswerer::reject(modal);
            return;
        }
        statusWhileShown = w.statusBar()->currentMessage();
        if (statusWhileShown == QLatin1String("Start listening on ports..."))
            return;
        warning = box->icon() == QMessageBox::Warning;
        text = box->text();
        list = box->informativeText();
        box->accept();
    });
    w.openStartFiles({first, missing, notes, short_, second});

    QCOMPARE(answerer.dialogsSeen(), 1);
    QVERIFY(warning);
    QCOMPARE(statusWhileShown, QStringLiteral("No port has been selected."));
    QCOMPARE(text, QStringLiteral("Files that could not be opened: 3."));
    QCOMPARE(list.split(QLatin1Char('\n')),
             (QStringList{QStringLiteral("\u2022 Can not open file %1: No such file or directory")
                                  .arg(missing),
                          QStringLiteral("\u2022 Format error in %1").arg(notes),
                          QStringLiteral("\u2022 %1: No data in file.").arg(short_)}));
    QCOMPARE(windowFiles(w), (QStringList{first, second}));
    QCOMPARE(windowNumbers(w), (QList<int>{1, 2}));
}

QTEST_MAIN(TstFileCommands)
#include "tst_filecommands.moc"
