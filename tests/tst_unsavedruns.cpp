// Nothing of a live run is lost by closing: a graph window with unsaved
// records asks Save, Discard or Cancel, the main window asks once for all of
// them, and the journal of a run goes only once the run was saved or
// discarded. Journals that an ended instance left are offered at start-up.
#include "datafile.h"
#include "journalrecovery.h"
#include "listedports.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "modalanswerer.h"
#include "run.h"
#include "runjournal.h"
#include "samplerecords.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

const QString telemetryExample = QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_charge.zcv");
const QDateTime leftAt(QDate(2026, 3, 1), QTime(10, 22, 5));


// Answers the questions with the buttons in turn, and each file dialog with
// the next of the files (an empty name cancels it).
struct Answers
{
    QList<QMessageBox::StandardButton> buttons;
    QStringList files;
    QStringList questions;
};

ModalAnswerer::Answer answer(Answers *answers)
{
    return ModalAnswerer::onceForEachDialog([answers](QDialog *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            answers->questions << box->text();
            if (!answers->buttons.isEmpty())
                box->button(answers->buttons.takeFirst())->click();
        } else if (qobject_cast<QFileDialog *>(dialog) && !answers->files.isEmpty()) {
            const QString file = answers->files.takeFirst();
            if (file.isEmpty())
                return;
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(file);
            dialog->accept();
        }
    });
}

RecordList recordsOf(const QString &path)
{
    DataFile file(path);
    return file.read() ? file.takeRecords() : RecordList();
}

// The records' file lines; for a run as a test makes it and as a store or a
// data file holds it.
template<typename Records>
QStringList fileLines(const Records &records)
{
    QStringList lines;
    for (const Zelnor3Data &record : records)
        lines << record.toFileLine();
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class tst_UnsavedRuns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void closingUnsavedWindowAsks_data();
    void closingUnsavedWindowAsks();
    void savedWindowsCloseWithoutAsking_data();
    void savedWindowsCloseWithoutAsking();
    void closingMainWindowAsksOnce_data();
    void closingMainWindowAsksOnce();
    void leftJournalsAreOffered_data();
    void leftJournalsAreOffered();
    void recoveredRunKeepsItsJournalUntilDiscarded();
    void recoveredWindowsAreNumbered();
    void journalThatDoesNotLoadIsOfferedWithItsReason();
    void recoveryActionsFollowTheTicks_data();
    void recoveryActionsFollowTheTicks();

private:
    // A graph window fed live records of a run on the port.
    MdiGraphChild *liveWindow(const QString &port, const QVector<Zelnor3Data> &records);
    QMdiSubWindow *frameOf(MdiGraphChild *child) const;
    // A journal left by an instance that ended while the run went on.
    QString leaveJournal(const QString &port, const QVector<Zelnor3Data> &records,
                         const QDateTime &start = leftAt);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ListedPorts> listedPorts;
    std::unique_ptr<MainWindow> window;
};

void tst_UnsavedRuns::initTestCase()
{
    TestSupport::prepareApplication();
}

void tst_UnsavedRuns::init()
{
    TestSupport::clearSettings();
    TestSupport::removeJournals();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    listedPorts = std::make_unique<ListedPorts>();
    window = std::make_unique<MainWindow>();
    window->show();
}

void tst_UnsavedRuns::cleanup()
{
    window.reset();
    TestSupport::processDeferredDeletes();
    listedPorts.reset();
}

MdiGraphChild *tst_UnsavedRuns::liveWindow(const QString &port,
                                           const QVector<Zelnor3Data> &records)
{
    MdiGraphChild *child = window->createGraphWindow();
    child->run()->setPortName(port);
    for (Zelnor3Data record : records)
        child->run()->addData(record);
    return child;
}

QMdiSubWindow *tst_UnsavedRuns::frameOf(MdiGraphChild *child) const
{
    return qobject_cast<QMdiSubWindow *>(child->parentWidget());
}

QString tst_UnsavedRuns::leaveJournal(const QString &port, const QVector<Zelnor3Data> &records,
                                      const QDateTime &start)
{
    return TestSupport::leaveJournal(RunJournal::defaultFolder(), port, start, records);
}

void tst_UnsavedRuns::closingUnsavedWindowAsks_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");

    QTest::newRow("Cancel") << QMessageBox::Cancel << QString() << false << false;
    QTest::newRow("Discard") << QMessageBox::Discard << QString() << true << false;
    QTest::newRow("Save") << QMessageBox::Save << "run.zcv" << true << true;
    QTest::newRow("Save, file dialog cancelled") << QMessageBox::Save << QString() << false << false;
}

void tst_UnsavedRuns::closingUnsavedWindowAsks()
{
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(QString, file);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    const QString path = file.isEmpty() ? QString() : dir->filePath(file);
    const QVector<Zelnor3Data> records = SampleRecords::charge(30);
    QPointer<MdiGraphChild> child = liveWindow("COM3", records);
    const QStringList journals = TestSupport::journalPaths();
    QCOMPARE(journals.size(), 1);
    const QString journalPath = journals.first();
    QVERIFY(QFile::exists(journalPath));

    Answers answers{{button}, {path}, {}};
    ModalAnswerer answerer(answer(&answers));
    frameOf(child)->close();
    TestSupport::processDeferredDeletes();

    QCOMPARE(answers.questions, QStringList{"The records of this window have not been saved."});
    QVERIFY(!answerer.gaveUp());
    QCOMPARE(child.isNull(), closed);
    QCOMPARE(QFile::exists(journalPath), !closed);
    QCOMPARE(QFile::exists(dir->filePath("run.zcv")), saved);
    if (saved)
        QCOMPARE(fileLines(recordsOf(path)), fileLines(records));
    if (!closed) {
        QVERIFY(child->run()->holdsUnsavedRecords());
        QCOMPARE(window->graphWindows(), QList<MdiGraphChild *>{child});
    }
}

void tst_UnsavedRuns::savedWindowsCloseWithoutAsking_data()
{
    QTest::addColumn<bool>("live");

    QTest::newRow("loaded from a file") << false;
    QTest::newRow("live run saved") << true;
}

void tst_UnsavedRuns::savedWindowsCloseWithoutAsking()
{
    QFETCH(bool, live);
    QString journalPath;
    if (live) {
        MdiGraphChild *child = liveWindow("COM3", SampleRecords::charge(20));
        QCOMPARE(TestSupport::journalPaths().size(), 1);
        journalPath = TestSupport::journalPaths().first();
        QVERIFY(child->run()->saveToFile(dir->filePath("run.zcv")));
    } else {
        window->openFiles({telemetryExample});
    }
    QCOMPARE(window->graphWindows().size(), 1);
    QVERIFY(!window->graphWindows().first()->run()->holdsUnsavedRecords());

    ModalAnswerer answerer;
    QVERIFY(frameOf(window->graphWindows().first())->close());
    TestSupport::processDeferredDeletes();

    QCOMPARE(answerer.dialogsSeen(), 0);
    QVERIFY(window->graphWindows().isEmpty());
    if (live)
        QVERIFY(!QFile::exists(journalPath));
}

void tst_UnsavedRuns::closingMainWindowAsksOnce_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");

    QTest::newRow("Discard") << QMessageBox::Discard << true << false;
    QTest::newRow("Save") << QMessageBox::Save << true << true;
    QTest::newRow("Cancel") << QMessageBox::Cancel << false << false;
}

void tst_UnsavedRuns::closingMainWindowAsksOnce()
{
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    const QVector<Zelnor3Data> charge = SampleRecords::charge(25);
    const QVector<Zelnor3Data> discharge = SampleRecords::discharge(35);
    liveWindow("COM3", charge);
    liveWindow("COM7", discharge);
    const QStringList journals = TestSupport::journalPaths();
    QCOMPARE(journals.size(), 2);
    window->openFiles({telemetryExample});
    QCOMPARE(window->graphWindows().size(), 3);

    const QString files[] = {dir->filePath("charge.zcv"), dir->filePath("discharge.zcv")};
    Answers answers{{button}, {files[0], files[1]}, {}};
    ModalAnswerer answerer(answer(&answers));
    QCOMPARE(window->close(), closed);
    TestSupport::processDeferredDeletes();

    QCOMPARE(answers.questions, QStringList{"Windows holding records that have not been saved: 2."});
    QVERIFY(!answerer.gaveUp());
    QCOMPARE(window->isVisible(), !closed);
    QCOMPARE(window->graphWindows().size(), closed ? 0 : 3);
    for (const QString &journal : journals)
        QCOMPARE(QFile::exists(journal), !closed);
    QCOMPARE(QFile::exists(files[0]), saved);
    QCOMPARE(QFile::exists(files[1]), saved);
    if (saved) {
        QCOMPARE(fileLines(recordsOf(files[0])), fileLines(charge));
        QCOMPARE(fileLines(recordsOf(files[1])), fileLines(discharge));
    }
}

void tst_UnsavedRuns::leftJournalsAreOffered_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("firstTicked");
    QTest::addColumn<int>("windows");
    QTest::addColumn<QStringList>("offeredAgain");

    QTest::newRow("Recover, the second only") << "recover" << false << 1 << QStringList{"COM3"};
    QTest::newRow("Recover both") << "recover" << true << 2 << QStringList{};
    QTest::newRow("Discard, the second only") << "discard" << false << 0 << QStringList{"COM3"};
    QTest::newRow("Later") << "later" << true << 0 << QStringList{"COM3", "/dev/ttyUSB0"};
}

void tst_UnsavedRuns::leftJournalsAreOffered()
{
    QFETCH(QString, choice);
    QFETCH(bool, firstTicked);
    QFETCH(int, windows);
    QFETCH(QStringList, offeredAgain);
    const QVector<Zelnor3Data> runs[] = {SampleRecords::charge(30), SampleRecords::discharge(40)};
    leaveJournal("COM3", runs[0], leftAt.addSecs(-600));
    const QString secondJournal = leaveJournal("/dev/ttyUSB0", runs[1], leftAt);

    QString title;
    QStringList rows;
    auto answerer = std::make_unique<ModalAnswerer>(ModalAnswerer::onceForEachDialog([&](QDialog *dialog) {
        auto *recovery = qobject_cast<JournalRecovery *>(dialog);
        if (!recovery)
            return;
        title = recovery->windowTitle();
        QTreeWidget *list = TestSupport::journalList(*recovery);
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QTreeWidgetItem *item = list->topLevelItem(row);
            rows << item->text(0) + QLatin1Char('|') + item->text(2);
        }
        if (!firstTicked)
            list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        TestSupport::recoveryButton(*recovery, choice + QStringLiteral("Button"))->click();
    }));
    window->offerRecovery();
    answerer.reset();

    QCOMPARE(title, QStringLiteral("Recover unsaved recordings"));
    QCOMPARE(rows, QStringList({"COM3|30", "/dev/ttyUSB0|40"}));
    QCOMPARE(window->graphWindows().size(), windows);
    QCOMPARE(QFile::exists(secondJournal), choice != "discard");
    if (windows > 0) {
        MdiGraphChild *second = window->graphWindows().last();
        QCOMPARE(second->windowTitle(),
                 QStringLiteral("Recovered /dev/ttyUSB0 2026-03-01 10:22:05*"));
        QVERIFY(second->run()->holdsUnsavedRecords());
        QCOMPARE(fileLines(second->run()->store().records()), fileLines(runs[1]));
    }

    // What was left alone is offered again at the next start; a recovered run
    // is not, while its window holds the journal.
    QStringList offered;
    ModalAnswerer later(ModalAnswerer::onceForEachDialog([&](QDialog *dialog) {
        if (auto *recovery = qobject_cast<JournalRecovery *>(dialog)) {
            for (int row = 0; row < TestSupport::journalList(*recovery)->topLevelItemCount(); ++row)
                offered << TestSupport::journalList(*recovery)->topLevelItem(row)->text(0);
            TestSupport::recoveryButton(*recovery, "laterButton")->click();
        }
    }));
    window->offerRecovery();
    QCOMPARE(offered, offeredAgain);
}

void tst_UnsavedRuns::recoveredRunKeepsItsJournalUntilDiscarded()
{
    const QString journal = leaveJournal("COM3", SampleRecords::charge(30));
    {
        ModalAnswerer recover(ModalAnswerer::onceForEachDialog([](QDialog *dialog) {
            if (auto *recovery = qobject_cast<JournalRecovery *>(dialog))
                TestSupport::recoveryButton(*recovery, "recoverButton")->click();
        }));
        window->offerRecovery();
    }
    QCOMPARE(window->graphWindows().size(), 1);
    QVERIFY(QFile::exists(journal));

    Answers answers{{QMessageBox::Discard}, {}, {}};
    ModalAnswerer closing(answer(&answers));
    QVERIFY(frameOf(window->graphWindows().first())->close());
    QCOMPARE(answers.questions.size(), 1);
    QVERIFY(!QFile::exists(journal));
}

void tst_UnsavedRuns::recoveredWindowsAreNumbered()
{
    window->openFiles({telemetryExample});
    leaveJournal("COM3", SampleRecords::charge(20), leftAt.addSecs(-600));
    leaveJournal("COM7", SampleRecords::discharge(30), leftAt);
    ModalAnswerer recover(ModalAnswerer::onceForEachDialog([](QDialog *dialog) {
        if (auto *recovery = qobject_cast<JournalRecovery *>(dialog))
            TestSupport::recoveryButton(*recovery, "recoverButton")->click();
    }));
    window->offerRecovery();

    QCOMPARE(window->graphWindows().size(), 3);
    QCOMPARE(TestSupport::windowNumbers(*window), QList<int>({1, 2, 3}));
    QCOMPARE(window->graphWindows().at(2)->windowTitle(),
             QStringLiteral("Recovered COM7 2026-03-01 10:22:05*"));
}

void tst_UnsavedRuns::journalThatDoesNotLoadIsOfferedWithItsReason()
{
    leaveJournal("COM3", SampleRecords::charge(30), leftAt.addSecs(-600));
    // A thousand lines that begin like records, and none that a device sends.
    const QString unreadable = leaveJournal("COM7", {}, leftAt);
    const QByteArray lines = QByteArray("#").repeated(30).append('\n').repeated(1000);
    QVERIFY(TestSupport::writeFile(unreadable, lines));

    const auto offer = [this] {
        QStringList rows;
        ModalAnswerer answerer(ModalAnswerer::onceForEachDialog([&rows](QDialog *dialog) {
            auto *recovery = qobject_cast<JournalRecovery *>(dialog);
            if (!recovery)
                return;
            QTreeWidget *list = TestSupport::journalList(*recovery);
            for (int row = 0; row < list->topLevelItemCount(); ++row)
                rows << list->topLevelItem(row)->text(0) + QLatin1Char('|')
                            + list->topLevelItem(row)->text(2);
            TestSupport::recoveryButton(*recovery, "recoverButton")->click();
        }));
        window->offerRecovery();
        return rows;
    };
    QCOMPARE(offer(), QStringList({"COM3|30", "COM7|No data in file."}));
    QCOMPARE(window->graphWindows().size(), 1);

    // It stays until the user discards it, and says why each time.
    QVERIFY(QFile::exists(unreadable));
    QCOMPARE(offer(), QStringList({"COM7|No data in file."}));
}

void tst_UnsavedRuns::recoveryActionsFollowTheTicks_data()
{
    QTest::addColumn<QList<int>>("toggled"); // rows whose tick is toggled in turn
    QTest::addColumn<QList<bool>>("enabled"); // Recover and Discard after each toggle

    QTest::newRow("last unticked") << QList<int>{2} << QList<bool>{true};
    QTest::newRow("first two unticked") << QList<int>{0, 1} << QList<bool>{true, true};
    QTest::newRow("all unticked, then the first again")
        << QList<int>{2, 1, 0, 0} << QList<bool>{true, true, false, true};
    QTest::newRow("all unticked, then the middle again")
        << QList<int>{0, 1, 2, 1} << QList<bool>{true, true, false, true};
}

void tst_UnsavedRuns::recoveryActionsFollowTheTicks()
{
    QFETCH(QList<int>, toggled);
    QFETCH(QList<bool>, enabled);
    const QString folder = dir->filePath("journal");
    const QString ports[] = {"COM3", "COM5", "COM7"};
    for (const QString &port : ports)
        QVERIFY(!TestSupport::leaveJournal(folder, port, leftAt, SampleRecords::charge(3))
                     .isEmpty());
    const std::vector<std::unique_ptr<RunJournal>> left = RunJournal::takeLeftJournals(folder);
    QList<const RunJournal *> shown;
    for (const auto &journal : left)
        shown << journal.get();
    JournalRecovery dialog(shown, window.get());
    QTreeWidget *list = TestSupport::journalList(dialog);
    QCOMPARE(list->topLevelItemCount(), 3);
    const QPushButton *recover = TestSupport::recoveryButton(dialog, "recoverButton");
    const QPushButton *discard = TestSupport::recoveryButton(dialog, "discardButton");
    const QPushButton *later = TestSupport::recoveryButton(dialog, "laterButton");

    for (int step = 0; step < toggled.size(); ++step) {
        QTreeWidgetItem *row = list->topLevelItem(toggled.at(step));
        row->setCheckState(0, row->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        QCOMPARE(recover->isEnabled(), enabled.at(step));
        QCOMPARE(discard->isEnabled(), enabled.at(step));
        QVERIFY(later->isEnabled());
    }
}

QTEST_MAIN(tst_UnsavedRuns)
#include "tst_unsavedruns.moc"
