#include "capacitydisplay.h"
#include "datadisplay.h"
#include "listedports.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "powerdisplay.h"
#include "pseudoterminal.h"
#include "renderprobe.h"
#include "run.h"
#include "serialreader.h"
#include "testsupport.h"
#include "toolwindowplacement.h"
#include "viewstate.h"
#include "voltagecomparison.h"
#include "zelnorsettings.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <QRegularExpression>
#include <QScreen>

#include <memory>

namespace {

using TestSupport::action;

QList<QAction *> viewActions(const MainWindow &w)
{
    QList<QAction *> actions;
    for (const char *name : {"dataAct", "barGraphAct", "graphAct", "tempAct", "deltaAct", "rwAct",
                             "balancerAct", "avgAct", "selectedCellsAct", "powerAct", "energyAct"})
        actions << action(w, QLatin1String(name));
    return actions;
}

QStringList enabledTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (QAction *a : actions) {
        if (a->isEnabled())
            texts << a->text();
    }
    return texts;
}

QColor backgroundPixel(QWidget *widget)
{
    return widget->grab().toImage().pixelColor(widget->width() / 2, widget->height() - 5);
}

using TestSupport::windowNumbers;

QMdiSubWindow *frameOf(MdiGraphChild *child)
{
    return qobject_cast<QMdiSubWindow *>(child->parentWidget());
}

} // namespace

class TstMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void title();
    void timeCommandTextIsTheDeviceClock();
    void startsWithDefaultsWithoutSettingsFile();
    void toolWindowsOpenClearOfTheBars();
    void toolWindowsArePlacedAtTheirShownSizes_data();
    void toolWindowsArePlacedAtTheirShownSizes();
    void positionNoScreenShowsComesBack();
    void restoresStoredWindowsAndWhiteBackground();
    void whiteChosenBeforeARestartShowsInTheToolWindows();
    void actionTable_data();
    void actionTable();
    void textOnlyToolActionsUseBoldArial();
    void switchKeysTriggerTheirActions_data();
    void switchKeysTriggerTheirActions();
    void menus();
    void windowMenuRebuildsWithoutDuplicates();
    void mainToolBar();
    void dataToolBarReadouts_data();
    void dataToolBarReadouts();
    void dataToolBarPlacement();
    void statusBarSaysReady();
    void showMessageStatusBar();
    void viewActionsDisabledWithoutGraphWindow();
    void firstGraphWindowEnablesEightViewActions();
    void graphWindowIsEmbeddedInTheMdiArea();
    void updateMenusFollowsActiveWindow();
    void activeWindowNumber();
    void windowsNumberedInCreationOrder();
    void closingWindowRenumbersTheOthers();
    void deletingWindowRenumbersTheOthers();
    void closingLastWindowDisablesViewActions();
    void deltaCycle_data();
    void deltaCycle();
    void checkingBalancerTurnsEnergyCurveIntoSlope();
    void balancerSwitchesCellActions();
    void avgChecksBalancerAndLocksCellSelection();
    void selectedCellsCycle();
    void energyCycle();
    void energyButtonCarriesEnergyAction();
    void viewOptionsFollowTheSwitches();
    void switchesFollowTheViewState();
    void graphToggleOpensAndClosesComparison();
    void graphCheckedTwiceReplacesComparison();
    void renumberingRecreatesOpenComparison();
    void auxiliaryWindowsFollowTheirActions_data();
    void auxiliaryWindowsFollowTheirActions();
    void closingComparisonUnchecksGraphAndStoresGeometry();
    void backgroundSwitches();
    void capacityNotificationsReachCapacityComparison();
    void voltageNotificationsRereadComparison();
    void closeWritesSettingsAndClosesGraphWindows();
    void destroyedRightAfterClosing();
    void closeStopsAndDeletesReaders();

private:
    std::unique_ptr<MainWindow> window;
    MainWindow &newWindow();
};

void TstMainWindow::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstMainWindow::init()
{
    TestSupport::clearSettings();
}

void TstMainWindow::cleanup()
{
    window.reset();
    TestSupport::processDeferredDeletes();
}

MainWindow &TstMainWindow::newWindow()
{
    window.reset(new MainWindow);
    return *window;
}

void TstMainWindow::title()
{
    MainWindow &w = newWindow();
    QCOMPARE(w.windowTitle(), QStringLiteral("Zelnor Graph V4.57"));
}

void TstMainWindow::timeCommandTextIsTheDeviceClock()
{
    MainWindow &w = newWindow();
    const QDateTime before = QDateTime::currentDateTime();
    const QString text = w.timeCommandText();
    const QDateTime after = QDateTime::currentDateTime();

    QCOMPARE(text.size(), 17);
    QVERIFY(QRegularExpression(QStringLiteral("^(\\d\\d:){5}\\d\\d$")).match(text).hasMatch());
    const QString pattern = QStringLiteral("ss:mm:HH:dd:MM:yy");
    QVERIFY2(text == before.toString(pattern) || text == after.toString(pattern), qPrintable(text));
}

void TstMainWindow::startsWithDefaultsWithoutSettingsFile()
{
    MainWindow &w = newWindow();
    QCOMPARE(w.capacityDisplay()->size(), QSize(470, 280));
    QCOMPARE(w.powerDisplay()->size(), QSize(470, 280));
    QVERIFY(w.viewState()->options().blackBackground);
    QVERIFY(w.capacityDisplay()->hasBlackBackground());
    QVERIFY(w.powerDisplay()->blackBackground);
    QCOMPARE(backgroundPixel(w.capacityDisplay()), QColor(0, 0, 0));
    QCOMPARE(backgroundPixel(w.powerDisplay()), QColor(0, 0, 0));
    QCOMPARE(w.viewState()->options().deltaMode, 1);
    QCOMPARE(w.viewState()->options().cellValueView, 0);
    QCOMPARE(w.viewState()->options().selectCellsMode, 0);
    QCOMPARE(w.shownWindowNumber(), -1);
    QVERIFY(!w.voltageComparison());
    QVERIFY(!w.dataDisplay()->isVisible());
    QVERIFY(!w.capacityDisplay()->isVisible());
    QVERIFY(!w.powerDisplay()->isVisible());
}

void TstMainWindow::toolWindowsArePlacedAtTheirShownSizes_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::newRow("normal font") << QApplication::font().pointSize();
    QTest::newRow("doubled font") << 2 * QApplication::font().pointSize();
}

// A larger font or scale grows the windows beyond their stored sizes: their
// places are those of the sizes they show at, so that they do not overlap.
void TstMainWindow::toolWindowsArePlacedAtTheirShownSizes()
{
    QFETCH(int, pointSize);
    const QFont previousFont = QApplication::font();
    QFont font = previousFont;
    font.setPointSize(pointSize);
    QApplication::setFont(font);
    MainWindow &w = newWindow();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.createGraphWindow();
    for (const char *toggle : {"dataAct", "barGraphAct", "powerAct", "graphAct"})
        action(w, toggle)->trigger();
    const QList<QWidget *> toolWindows = {w.dataDisplay(), w.capacityDisplay(), w.powerDisplay(),
                                          w.voltageComparison()};
    QVector<QSize> shownSizes;
    for (QWidget *toolWindow : toolWindows)
        shownSizes.append(toolWindow->frameGeometry().size());
    const QRect bars(w.frameGeometry().topLeft(),
                     QPoint(w.frameGeometry().right(),
                            w.centralWidget()->mapToGlobal(QPoint(0, 0)).y() - 1));
    const QVector<QRect> places =
            ToolWindowPlacement(w.screen()->availableGeometry(), bars).place(shownSizes);
    QApplication::setFont(previousFont);
    for (int i = 0; i < toolWindows.size(); ++i)
        QCOMPARE(toolWindows.at(i)->frameGeometry(), places.at(i));
}

void TstMainWindow::toolWindowsOpenClearOfTheBars()
{
    MainWindow &w = newWindow();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.createGraphWindow();
    for (const char *toggle : {"dataAct", "barGraphAct", "powerAct", "graphAct"})
        action(w, toggle)->trigger();

    const QRect available = w.screen()->availableGeometry();
    const QRect bars(w.frameGeometry().topLeft(),
                     QPoint(w.frameGeometry().right(),
                            w.centralWidget()->mapToGlobal(QPoint(0, 0)).y() - 1));
    const QList<QWidget *> toolWindows = {w.dataDisplay(), w.capacityDisplay(), w.powerDisplay(),
                                          w.voltageComparison()};
    for (QWidget *toolWindow : toolWindows) {
        QVERIFY2(!toolWindow->frameGeometry().intersects(bars), qPrintable(toolWindow->windowTitle()));
        QVERIFY2(available.contains(toolWindow->frameGeometry().topLeft()),
                 qPrintable(toolWindow->windowTitle()));
    }
    // The first in the column stands at the right edge of the screen.
    QCOMPARE(w.dataDisplay()->frameGeometry().right(), available.right());

    // Until they have been shown, a closing keeps no position for them.
    {
        ZelnorSettings settings;
        settings.remove("datadisplay/pos");
    }
    MainWindow &second = newWindow();
    QVERIFY(second.close());
    QVERIFY(!ZelnorSettings().contains("datadisplay/pos"));
}

void TstMainWindow::positionNoScreenShowsComesBack()
{
    {
        ZelnorSettings settings;
        settings.setValue("datadisplay/pos", QPoint(9000, 7000));
        settings.setValue("capacitydisplay/pos", QPoint(-5000, 40));
        settings.setValue("voltagecomp/pos", QPoint(30, 8000));
    }
    MainWindow &w = newWindow();
    w.createGraphWindow();
    action(w, "graphAct")->trigger();
    const QRect available = w.screen()->availableGeometry();
    for (QWidget *toolWindow : {static_cast<QWidget *>(w.dataDisplay()),
                                static_cast<QWidget *>(w.capacityDisplay()),
                                static_cast<QWidget *>(w.voltageComparison())})
        QVERIFY2(available.contains(toolWindow->frameGeometry().topLeft()),
                 qPrintable(toolWindow->windowTitle()));
    QCOMPARE(w.capacityDisplay()->pos().y(), 40);
}

void TstMainWindow::restoresStoredWindowsAndWhiteBackground()
{
    {
        ZelnorSettings settings;
        settings.setValue("datadisplay/pos", QPoint(30, 40));
        settings.setValue("capacitydisplay/size", QSize(500, 300));
        settings.setValue("capacitydisplay/pos", QPoint(50, 60));
        settings.setValue("powerdisplay/size", QSize(520, 310));
        settings.setValue("powerdisplay/pos", QPoint(70, 80));
        settings.setValue("mainwindow/black", false);
    }
    MainWindow &w = newWindow();
    QCOMPARE(w.dataDisplay()->pos(), QPoint(30, 40));
    QCOMPARE(w.capacityDisplay()->size(), QSize(500, 300));
    QCOMPARE(w.capacityDisplay()->pos(), QPoint(50, 60));
    QCOMPARE(w.powerDisplay()->size(), QSize(520, 310));
    QCOMPARE(w.powerDisplay()->pos(), QPoint(70, 80));
    QVERIFY(!w.viewState()->options().blackBackground);
    QCOMPARE(backgroundPixel(w.capacityDisplay()), QColor(255, 255, 255));
    QCOMPARE(backgroundPixel(w.powerDisplay()), QColor(255, 255, 255));
}

void TstMainWindow::whiteChosenBeforeARestartShowsInTheToolWindows()
{
    {
        MainWindow &first = newWindow();
        first.show();
        action(first, "whiteAct")->trigger();
        QVERIFY(first.close());
    }
    MainWindow &w = newWindow();
    w.show();
    w.openFiles({QStringLiteral(ZELNOR_TEST_DATA "/zelnor3_balance6.zcv")});
    // As the user brings them up: the bar display needs the balancer view.
    action(w, "balancerAct")->trigger();
    action(w, "powerAct")->trigger();
    action(w, "barGraphAct")->trigger();
    action(w, "graphAct")->trigger();
    QVERIFY(w.voltageComparison());

    const QList<QWidget *> toolWindows {w.powerDisplay(), w.capacityDisplay(),
                                        w.voltageComparison()};
    for (QWidget *toolWindow : toolWindows) {
        QVERIFY(QTest::qWaitForWindowExposed(toolWindow));
        const QImage image = toolWindow->grab().toImage();
        // Clear of the buttons, the captions and the window number.
        QVERIFY2(image.pixelColor(image.width() - 5, 5) == Qt::white,
                 qPrintable(toolWindow->windowTitle()));
        QVERIFY2(RenderProbe::containsShade(image, image.rect(), Qt::black, Qt::white),
                 qPrintable(toolWindow->windowTitle()));
    }
}

void TstMainWindow::actionTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<int>("shortcut");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");

    const int none = QKeySequence::UnknownKey;
    auto row = [](const char *name, const char *text, const char *statusTip, const char *toolTip,
                  int shortcut, bool checkable, bool checked) {
        QTest::newRow(name) << QString(name) << QString(text) << QString(statusTip)
                            << QString(toolTip) << shortcut << checkable << checked;
    };
    row("openAct", "Open file", "Read data from file.", "", QKeySequence::Open, false, false);
    row("saveInPlaceAct", "Save", "Save data to the window's file.", "", QKeySequence::Save, false, false);
    row("saveAct", "Save as", "Save data to file.", "", QKeySequence::SaveAs, false, false);
    row("preferencesAct", "Preferences", "Aplications preferences.", "", QKeySequence::Preferences, false, false);
    row("sendTimeAct", "Set time", "Set time.", "", none, false, false);
    row("exitAct", "E&xit", "Exit the application.", "", QKeySequence::Quit, false, false);
    row("recordingAct", "Recording", "Recording data from com port.", "", none, false, false);
    row("whiteAct", "White", "Background color white.", "", none, false, false);
    row("blackAct", "Black", "Background color black.", "", none, false, false);
    row("closeAct", "Cl&ose", "Close the active window", "", none, false, false);
    row("closeAllAct", "Close &All", "Close all the windows", "", none, false, false);
    row("tileAct", "&Tile", "Tile the windows", "", none, false, false);
    row("cascadeAct", "&Cascade", "Cascade the windows", "", none, false, false);
    row("nextAct", "Ne&xt", "Move the focus to the next window", "", QKeySequence::NextChild, false, false);
    row("previousAct", "Pre&vious", "Move the focus to the previous window", "", QKeySequence::PreviousChild, false, false);
    row("printCapCompAct", "Capacity comparison", "Print capacity comparison.", "", none, false, false);
    row("printVolCompAct", "Voltage comparison", "Print voltage comparison.", "", none, false, false);
    row("printBarDisplayAct", "Bar display", "Print bar display.", "", none, false, false);
    row("printActivePlotAct", "Active plot", "Print active plot.", "", none, false, false);
    row("aboutAct", "&About", "Show the application's About box", "", none, false, false);
    row("stopAct", "Stop process", "Stop process.", "", none, false, false);
    row("dataAct", " DATA ", "", "Show/hide display", none, true, false);
    row("graphAct", "Graph", "", "Show/hide graph", none, true, false);
    row("barGraphAct", "Bar Graph", "", "Show/hide bar graph", none, true, false);
    row("tempAct", " T ", "", "Show/hide themparature (Ctrl+T)", Qt::CTRL | Qt::Key_T, true, true);
    row("deltaAct", "  dV ", "", "Show/hide dV (Ctrl+D)", Qt::CTRL | Qt::Key_D, true, true);
    row("rwAct", " Rw ", "", "Show/hide cells internal resistance (Ctrl+R)", Qt::CTRL | Qt::Key_R, true, true);
    row("balancerAct", " B ", "", "Balancer/Charger plot (Ctrl+B)", Qt::CTRL | Qt::Key_B, true, false);
    row("avgAct", " Avg ", "", "Cells/MinMax plot (Ctrl+M)", Qt::CTRL | Qt::Key_M, true, false);
    row("selectedCellsAct", " S ", "", "Select cells", none, true, false);
    row("powerAct", " P% ", "", "Show/hide power balancer", none, true, false);
    row("energyAct", " Vc ", "", "Cells energy/voltage/internal cel resistance", none, true, false);
}

void TstMainWindow::actionTable()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, statusTip);
    QFETCH(QString, toolTip);
    QFETCH(int, shortcut);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);

    MainWindow &w = newWindow();
    QAction *a = action(w, name);
    QVERIFY(a);
    QCOMPARE(a->text(), text);
    QCOMPARE(a->statusTip(), statusTip);
    if (!toolTip.isEmpty())
        QCOMPARE(a->toolTip(), toolTip);
    // A standard key, or a key with its modifiers.
    const QList<QKeySequence> expected = shortcut == QKeySequence::UnknownKey
            ? QList<QKeySequence>()
            : shortcut > Qt::Key_ydiaeresis
            ? QList<QKeySequence>{ QKeySequence(shortcut) }
            : QKeySequence::keyBindings(QKeySequence::StandardKey(shortcut));
    QCOMPARE(a->shortcuts(), expected);
    QCOMPARE(a->isCheckable(), checkable);
    QCOMPARE(a->isChecked(), checked);
}

void TstMainWindow::switchKeysTriggerTheirActions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::newRow("T") << "tempAct" << int(Qt::Key_T);
    QTest::newRow("dV") << "deltaAct" << int(Qt::Key_D);
    QTest::newRow("Rw") << "rwAct" << int(Qt::Key_R);
    QTest::newRow("B") << "balancerAct" << int(Qt::Key_B);
    QTest::newRow("Avg") << "avgAct" << int(Qt::Key_M);
}

void TstMainWindow::switchKeysTriggerTheirActions()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    MainWindow &w = newWindow();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // With the keyboard in a graph window, as a user at the bench has it.
    MdiGraphChild *child = w.createGraphWindow();
    QTRY_COMPARE(QApplication::focusWidget(), child);
    QAction *switchAction = action(w, name);
    QSignalSpy triggered(switchAction, &QAction::triggered);
    QSignalSpy changed(&w, &MainWindow::toolBarChanged);

    QTest::keyClick(w.windowHandle(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);
    // The switch did its work (" Avg " turns " B " on as well).
    QVERIFY(!changed.isEmpty());
    // The key alone is not the shortcut.
    QTest::keyClick(w.windowHandle(), Qt::Key(key));
    QCOMPARE(triggered.count(), 1);
}

void TstMainWindow::textOnlyToolActionsUseBoldArial()
{
    MainWindow &w = newWindow();
    for (QAction *a : {action(w, "tempAct"), action(w, "deltaAct"), action(w, "rwAct"),
                       action(w, "balancerAct"), action(w, "avgAct"), action(w, "selectedCellsAct"),
                       action(w, "powerAct"), action(w, "energyAct")}) {
        QCOMPARE(a->font().family(), QStringLiteral("Arial"));
        QCOMPARE(a->font().pointSize(), 10);
        QCOMPARE(a->font().weight(), 75);
        QVERIFY(!a->font().italic());
        QWidget *button = a == action(w, "energyAct")
            ? TestSupport::toolBar(w, "mainToolBar")
                  ->findChild<QToolButton *>(QStringLiteral("energyAction"))
            : TestSupport::toolBar(w, "mainToolBar")->widgetForAction(a);
        QVERIFY(button);
        // The blanks around the texts give the buttons their width.
        QCOMPARE(qobject_cast<QToolButton *>(button)->text(), a->text());
        QCOMPARE(button->font().family(), QStringLiteral("Arial"));
        QCOMPARE(button->font().pointSize(), 10);
        QCOMPARE(button->font().weight(), 75);
    }
}

void TstMainWindow::menus()
{
    MainWindow &w = newWindow();
    const QList<QAction *> bar = w.menuBar()->actions();
    QCOMPARE(bar.size(), 5);
    QCOMPARE(bar.at(0)->menu(), TestSupport::menu(w, "fileMenu"));
    QCOMPARE(bar.at(1)->menu(), TestSupport::menu(w, "windowMenu"));
    QCOMPARE(bar.at(2)->menu(), TestSupport::menu(w, "printMenu"));
    QVERIFY(bar.at(3)->isSeparator());
    QCOMPARE(bar.at(4)->menu(), TestSupport::menu(w, "helpMenu"));
    QCOMPARE(TestSupport::menu(w, "fileMenu")->title(), QStringLiteral("&File"));
    QCOMPARE(TestSupport::menu(w, "windowMenu")->title(), QStringLiteral("&Window"));
    QCOMPARE(TestSupport::menu(w, "printMenu")->title(), QStringLiteral("&Print"));
    QCOMPARE(TestSupport::menu(w, "helpMenu")->title(), QStringLiteral("&Help"));

    const QList<QAction *> file = TestSupport::menu(w, "fileMenu")->actions();
    QCOMPARE(file.size(), 10);
    QCOMPARE(file.mid(0, 8),
             (QList<QAction *> {action(w, "openAct"),
                                TestSupport::menu(w, "recentFilesMenu")->menuAction(),
                                action(w, "saveInPlaceAct"),
                                action(w, "saveAct"), action(w, "exportCsvAct"),
                                action(w, "exportImageAct"), action(w, "preferencesAct"),
                                action(w, "sendTimeAct")}));
    QVERIFY(file.at(8)->isSeparator());
    QCOMPARE(file.at(9), action(w, "exitAct"));
    QCOMPARE(action(w, "exportCsvAct")->text(), QStringLiteral("Export CSV..."));
    QCOMPARE(action(w, "exportImageAct")->text(), QStringLiteral("Export image..."));

    const QList<QAction *> win = TestSupport::menu(w, "windowMenu")->actions();
    QCOMPARE(win.size(), 12);
    QCOMPARE(win.at(0), action(w, "recordingAct"));
    QMenu *background = win.at(1)->menu();
    QVERIFY(background);
    QCOMPARE(background->title(), QStringLiteral("Background color"));
    QCOMPARE(background->actions(),
             (QList<QAction *> {action(w, "whiteAct"), action(w, "blackAct")}));
    QVERIFY(win.at(2)->isSeparator());
    QCOMPARE(win.at(3), action(w, "closeAct"));
    QCOMPARE(win.at(4), action(w, "closeAllAct"));
    QVERIFY(win.at(5)->isSeparator());
    QCOMPARE(win.at(6), action(w, "tileAct"));
    QCOMPARE(win.at(7), action(w, "cascadeAct"));
    QVERIFY(win.at(8)->isSeparator());
    QCOMPARE(win.at(9), action(w, "nextAct"));
    QCOMPARE(win.at(10), action(w, "previousAct"));
    QCOMPARE(win.at(11), action(w, "separatorAct"));
    QVERIFY(action(w, "separatorAct")->isSeparator());

    QCOMPARE(TestSupport::menu(w, "printMenu")->actions(),
             (QList<QAction *> {action(w, "printCapCompAct"), action(w, "printVolCompAct"),
                                action(w, "printBarDisplayAct"), action(w, "printActivePlotAct")}));
    QCOMPARE(TestSupport::menu(w, "helpMenu")->actions(), QList<QAction *> {action(w, "aboutAct")});
}

void TstMainWindow::windowMenuRebuildsWithoutDuplicates()
{
    MainWindow &w = newWindow();
    const QList<QAction *> before = TestSupport::menu(w, "windowMenu")->actions();
    w.updateWindowMenu();
    w.updateWindowMenu();
    QCOMPARE(TestSupport::menu(w, "windowMenu")->actions().size(), before.size());
    QCOMPARE(TestSupport::menu(w, "windowMenu")->actions().at(1)->menu()->actions(),
             (QList<QAction *> {action(w, "whiteAct"), action(w, "blackAct")}));
    QCOMPARE(TestSupport::menu(w, "windowMenu")->findChildren<QMenu *>().size(), 1);
}

void TstMainWindow::mainToolBar()
{
    MainWindow &w = newWindow();
    QToolBar *bar = TestSupport::toolBar(w, "mainToolBar");
    QCOMPARE(bar->objectName(), QStringLiteral("mainToolBar"));
    QCOMPARE(bar->windowTitle(), QStringLiteral("Main Tool Bar"));
    QCOMPARE(w.toolBarArea(bar), Qt::TopToolBarArea);

    const QList<QAction *> actions = bar->actions();
    // The actions in their order; null for a separator.
    QList<QAction *> expected;
    for (const char *name : {"openAct", "saveAct", "cascadeAct", "tileAct", "", "recordingAct",
                             "stopAct", "", "dataAct", "graphAct", "barGraphAct", "", "tempAct",
                             "deltaAct", "rwAct", "", "balancerAct", "avgAct", "selectedCellsAct",
                             "powerAct"})
        expected << (*name ? action(w, QLatin1String(name)) : nullptr);
    QCOMPARE(actions.size(), expected.size() + 1);
    for (int i = 0; i < expected.size(); ++i) {
        if (expected.at(i))
            QCOMPARE(actions.at(i), expected.at(i));
        else
            QVERIFY2(actions.at(i)->isSeparator(), qPrintable(QString::number(i)));
    }
    auto *energyButton = qobject_cast<QToolButton *>(bar->widgetForAction(actions.last()));
    QVERIFY(energyButton);
    QCOMPARE(energyButton->objectName(), QStringLiteral("energyAction"));
    QCOMPARE(energyButton->defaultAction(), action(w, "energyAct"));
}

void TstMainWindow::dataToolBarReadouts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("mode") << 0 << 120 << "Mode and cells type";
    QTest::newRow("voltage") << 1 << 55 << "Voltage";
    QTest::newRow("current") << 2 << 60 << "Current";
    QTest::newRow("temperature") << 3 << 55 << "Temperature";
    QTest::newRow("energy") << 4 << 75 << "Energy";
    QTest::newRow("time") << 5 << 65 << "Time";
}

void TstMainWindow::dataToolBarReadouts()
{
    QFETCH(int, index);
    QFETCH(int, width);
    QFETCH(QString, toolTip);

    MainWindow &w = newWindow();
    const QList<QLabel *> readouts = {
        TestSupport::readout(w, "modeReadout"),    TestSupport::readout(w, "voltageReadout"),
        TestSupport::readout(w, "currentReadout"), TestSupport::readout(w, "temperatureReadout"),
        TestSupport::readout(w, "energyReadout"),  TestSupport::readout(w, "timeReadout")};
    QLabel *readout = readouts.at(index);
    const QToolBar *bar = TestSupport::toolBar(w, "dataToolBar");
    QCOMPARE(bar->actions().size(), readouts.size());
    QCOMPARE(bar->widgetForAction(bar->actions().at(index)), readout);
    QVERIFY(readout->text().isEmpty());
    QCOMPARE(readout->frameStyle(), 1);
    // A fixed size, from the font: at the default font no smaller than the
    // readouts always were (tst_readouts checks that every text fits).
    QCOMPARE(readout->maximumSize(), readout->minimumSize());
    QVERIFY2(readout->minimumWidth() >= width,
             qPrintable(QString::number(readout->minimumWidth())));
    QVERIFY(readout->minimumHeight() >= 28);
    QCOMPARE(readout->alignment(), Qt::AlignCenter);
    QCOMPARE(readout->toolTip(), toolTip);
}

void TstMainWindow::dataToolBarPlacement()
{
    MainWindow &w = newWindow();
    QToolBar *bar = TestSupport::toolBar(w, "dataToolBar");
    QVERIFY(bar);
    QCOMPARE(bar->objectName(), QStringLiteral("dataToolBar"));
    QCOMPARE(bar->windowTitle(), QStringLiteral("Data Tool Bar"));
    QCOMPARE(w.toolBarArea(bar), Qt::TopToolBarArea);
    QVERIFY(!bar->isFloatable());
    QVERIFY(!bar->isMovable());
    QVERIFY(w.toolBarBreak(bar));
}

void TstMainWindow::statusBarSaysReady()
{
    MainWindow &w = newWindow();
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Ready"));
}

void TstMainWindow::showMessageStatusBar()
{
    MainWindow &w = newWindow();
    w.showMessageStatusBar(QStringLiteral("Device: Zelnor 3"), 3000);
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Device: Zelnor 3"));
    w.showMessageStatusBar(QStringLiteral("until replaced"));
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("until replaced"));
}

void TstMainWindow::viewActionsDisabledWithoutGraphWindow()
{
    MainWindow &w = newWindow();
    QCOMPARE(enabledTexts(viewActions(w)), QStringList());
}

void TstMainWindow::firstGraphWindowEnablesEightViewActions()
{
    MainWindow &w = newWindow();
    w.createGraphWindow();
    QCOMPARE(enabledTexts(viewActions(w)),
             (QStringList{" DATA ", "Bar Graph", "Graph", " T ", "  dV ", " Rw ", " B ", " Avg "}));
}

void TstMainWindow::graphWindowIsEmbeddedInTheMdiArea()
{
    MainWindow &w = newWindow();
    w.show();
    MdiGraphChild *child = w.createGraphWindow();
    QMdiSubWindow *frame = frameOf(child);
    QVERIFY(frame);
    QCOMPARE(frame->widget(), child);
    QVERIFY(!child->isWindow());
    QCOMPARE(TestSupport::mdiArea(w)->subWindowList(), QList<QMdiSubWindow *> {frame});
    QCOMPARE(frame->windowTitle(), QStringLiteral("No file name"));
}

void TstMainWindow::updateMenusFollowsActiveWindow()
{
    MainWindow &w = newWindow();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QList<QAction *> followers = {
        action(w, "saveInPlaceAct"), action(w, "saveAct"), action(w, "exportCsvAct"),
        action(w, "exportImageAct"),
        action(w, "closeAct"),   action(w, "closeAllAct"),  action(w, "tileAct"),
        action(w, "cascadeAct"), action(w, "nextAct"),      action(w, "previousAct")};
    QCOMPARE(enabledTexts(followers), QStringList());
    QVERIFY(!action(w, "separatorAct")->isVisible());

    w.createGraphWindow();
    QVERIFY(w.activeMdiChild());
    QCOMPARE(enabledTexts(followers).size(), followers.size());
    QVERIFY(action(w, "separatorAct")->isVisible());

    action(w, "closeAllAct")->trigger();
    TestSupport::processDeferredDeletes();
    QVERIFY(!w.activeMdiChild());
    QCOMPARE(enabledTexts(followers), QStringList());
    QVERIFY(!action(w, "separatorAct")->isVisible());
}

void TstMainWindow::activeWindowNumber()
{
    MainWindow &w = newWindow();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.activeWindowNumber(), 0);
    MdiGraphChild *first = w.createGraphWindow();
    MdiGraphChild *second = w.createGraphWindow();
    QCOMPARE(w.activeMdiChild(), second);
    QCOMPARE(w.activeWindowNumber(), 2);
    TestSupport::mdiArea(w)->setActiveSubWindow(frameOf(first));
    QCOMPARE(w.activeMdiChild(), first);
    QCOMPARE(w.activeWindowNumber(), 1);
}

void TstMainWindow::windowsNumberedInCreationOrder()
{
    MainWindow &w = newWindow();
    MdiGraphChild *first = w.createGraphWindow();
    MdiGraphChild *second = w.createGraphWindow();
    MdiGraphChild *third = w.createGraphWindow();
    QCOMPARE(w.graphWindows(), (QList<MdiGraphChild *>{first, second, third}));
    QCOMPARE(windowNumbers(w), (QList<int>{1, 2, 3}));
    QCOMPARE(w.capacityDisplay()->count(), 3);
}

void TstMainWindow::closingWindowRenumbersTheOthers()
{
    MainWindow &w = newWindow();
    w.show();
    QPointer<MdiGraphChild> first = w.createGraphWindow();
    MdiGraphChild *second = w.createGraphWindow();
    MdiGraphChild *third = w.createGraphWindow();

    QVERIFY(frameOf(first)->close());
    TestSupport::processDeferredDeletes();

    QVERIFY(first.isNull());
    QCOMPARE(TestSupport::mdiArea(w)->subWindowList().size(), 2);
    QCOMPARE(w.graphWindows(), (QList<MdiGraphChild *>{second, third}));
    QCOMPARE(windowNumbers(w), (QList<int>{1, 2}));
    QCOMPARE(w.capacityDisplay()->count(), 2);
}

void TstMainWindow::deletingWindowRenumbersTheOthers()
{
    MainWindow &w = newWindow();
    MdiGraphChild *first = w.createGraphWindow();
    MdiGraphChild *second = w.createGraphWindow();
    MdiGraphChild *third = w.createGraphWindow();

    delete second;

    QCOMPARE(w.graphWindows(), (QList<MdiGraphChild *>{first, third}));
    QCOMPARE(windowNumbers(w), (QList<int>{1, 2}));
    QCOMPARE(w.capacityDisplay()->count(), 2);
}

void TstMainWindow::closingLastWindowDisablesViewActions()
{
    MainWindow &w = newWindow();
    MdiGraphChild *child = w.createGraphWindow();
    action(w, "balancerAct")->trigger();
    QCOMPARE(enabledTexts(viewActions(w)).size(), 11);

    QVERIFY(frameOf(child)->close());
    TestSupport::processDeferredDeletes();

    QVERIFY(w.graphWindows().isEmpty());
    QCOMPARE(enabledTexts(viewActions(w)), QStringList());
    QCOMPARE(w.capacityDisplay()->count(), 0);
}

void TstMainWindow::deltaCycle_data()
{
    QTest::addColumn<bool>("balancer");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<bool>>("checked");
    QTest::addColumn<QList<int>>("modes");

    QTest::newRow("charger view: dV, mAh, off")
        << false << QStringList{" mAh ", "  dV ", "  dV "} << QList<bool>{true, false, true}
        << QList<int>{2, 0, 1};
    QTest::newRow("balancer view: on and off")
        << true << QStringList{"  dV ", "  dV ", "  dV "} << QList<bool>{false, true, false}
        << QList<int>{0, 1, 0};
}

void TstMainWindow::deltaCycle()
{
    QFETCH(bool, balancer);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, checked);
    QFETCH(QList<int>, modes);

    MainWindow &w = newWindow();
    w.createGraphWindow();
    if (balancer)
        action(w, "balancerAct")->trigger();
    QVERIFY(action(w, "deltaAct")->isChecked());
    QCOMPARE(w.viewState()->options().deltaMode, 1);

    QSignalSpy changed(&w, &MainWindow::toolBarChanged);
    for (int click = 0; click < texts.size(); ++click) {
        action(w, "deltaAct")->trigger();
        QCOMPARE(action(w, "deltaAct")->text(), texts.at(click));
        QCOMPARE(action(w, "deltaAct")->iconText(), texts.at(click));
        QCOMPARE(action(w, "deltaAct")->isChecked(), checked.at(click));
        QCOMPARE(w.viewState()->options().deltaMode, modes.at(click));
    }
    QCOMPARE(changed.count(), texts.size());
}

void TstMainWindow::checkingBalancerTurnsEnergyCurveIntoSlope()
{
    MainWindow &w = newWindow();
    w.createGraphWindow();
    action(w, "deltaAct")->trigger();
    QCOMPARE(w.viewState()->options().deltaMode, 2);
    QCOMPARE(action(w, "deltaAct")->text(), QStringLiteral(" mAh "));

    action(w, "balancerAct")->trigger();
    QCOMPARE(w.viewState()->options().deltaMode, 1);
    QCOMPARE(action(w, "deltaAct")->text(), QStringLiteral("  dV "));
    QVERIFY(action(w, "deltaAct")->isChecked());
}

void TstMainWindow::balancerSwitchesCellActions()
{
    MainWindow &w = newWindow();
    w.createGraphWindow();
    action(w, "balancerAct")->trigger();
    QCOMPARE(enabledTexts(
                 {action(w, "selectedCellsAct"), action(w, "powerAct"), action(w, "energyAct")}),
             (QStringList {" S ", " P% ", " Vc "}));

    action(w, "powerAct")->trigger();
    QVERIFY(w.powerDisplay()->isVisible());
    action(w, "avgAct")->trigger();
    QVERIFY(action(w, "avgAct")->isChecked());

    action(w, "balancerAct")->trigger();
    QVERIFY(!action(w, "balancerAct")->isChecked());
    QCOMPARE(enabledTexts(
                 {action(w, "selectedCellsAct"), action(w, "powerAct"), action(w, "energyAct")}),
             QStringList());
    QVERIFY(!action(w, "avgAct")->isChecked());
    QVERIFY(!action(w, "powerAct")->isChecked());
    QVERIFY(!w.powerDisplay()->isVisible());
}

void TstMainWindow::avgChecksBalancerAndLocksCellSelection()
{
    MainWindow &w = newWindow();
    w.createGraphWindow();
    QSignalSpy changed(&w, &MainWindow::toolBarChanged);

    action(w, "avgAct")->trigger();
    QVERIFY(action(w, "balancerAct")->isChecked());
    QCOMPARE(enabledTexts(
                 {action(w, "selectedCellsAct"), action(w, "powerAct"), action(w, "energyAct")}),
             (QStringList {" P% ", " Vc "}));
    QCOMPARE(changed.count(), 2);

    action(w, "avgAct")->trigger();
    QVERIFY(action(w, "balancerAct")->isChecked());
    QVERIFY(action(w, "selectedCellsAct")->isEnabled());
}

void TstMainWindow::selectedCellsCycle()
{
    MainWindow &w = newWindow();
    w.createGraphWindow();
    action(w, "balancerAct")->trigger();
    const QStringList texts = {" + ", " - ", " S "};
    const QList<int> modes = {1, 2, 0};
    for (int click = 0; click < texts.size(); ++click) {
        action(w, "selectedCellsAct")->trigger();
        QCOMPARE(action(w, "selectedCellsAct")->text(), texts.at(click));
        QCOMPARE(w.viewState()->options().selectCellsMode, modes.at(click));
    }
}

void TstMainWindow::energyCycle()
{
    MainWindow &w = newWindow();
    w.createGraphWindow();
    action(w, "balancerAct")->trigger();
    QVERIFY(action(w, "energyAct")->isEnabled());
    const QStringList texts = {" Ah ", " Ri ", " Vc "};
    const QList<int> views = {1, 2, 0};
    for (int click = 0; click < texts.size(); ++click) {
        action(w, "energyAct")->trigger();
        QCOMPARE(action(w, "energyAct")->text(), texts.at(click));
        QCOMPARE(w.viewState()->options().cellValueView, views.at(click));
        QVERIFY(!action(w, "energyAct")->isChecked());
    }
}

void TstMainWindow::viewOptionsFollowTheSwitches()
{
    MainWindow &w = newWindow();
    w.createGraphWindow();
    const ViewOptions initial = w.viewState()->options();
    QVERIFY(initial.blackBackground);
    QCOMPARE(initial.deltaMode, 1);
    QCOMPARE(initial.cellValueView, 0);
    QCOMPARE(initial.selectCellsMode, 0);
    QVERIFY(initial.showTemperature);
    QVERIFY(initial.showResistance);
    QVERIFY(!initial.balancerView);
    QVERIFY(!initial.statisticsView);

    // Every switch changed once, as the user clicks them.
    action(w, "tempAct")->trigger();
    action(w, "rwAct")->trigger();
    action(w, "balancerAct")->trigger();
    action(w, "selectedCellsAct")->trigger();
    action(w, "deltaAct")->trigger();
    action(w, "avgAct")->trigger();
    action(w, "energyAct")->trigger();
    action(w, "whiteAct")->trigger();
    const ViewOptions changed = w.viewState()->options();
    QVERIFY(!changed.blackBackground);
    QCOMPARE(changed.deltaMode, 0);
    QCOMPARE(changed.cellValueView, 1);
    QCOMPARE(changed.selectCellsMode, 1);
    QVERIFY(!changed.showTemperature);
    QVERIFY(!changed.showResistance);
    QVERIFY(changed.balancerView);
    QVERIFY(changed.statisticsView);
}

void TstMainWindow::switchesFollowTheViewState()
{
    MainWindow &w = newWindow();
    w.createGraphWindow();
    ViewOptions options;
    options.showTemperature = false;
    options.showResistance = false;
    options.balancerView = true;
    options.statisticsView = true;
    w.viewState()->setOptions(options);
    QVERIFY(!action(w, "tempAct")->isChecked());
    QVERIFY(!action(w, "rwAct")->isChecked());
    QVERIFY(action(w, "balancerAct")->isChecked());
    QVERIFY(action(w, "avgAct")->isChecked());

    // And back, by the actions: the state is where both meet.
    action(w, "tempAct")->trigger();
    action(w, "avgAct")->trigger();
    QVERIFY(w.viewState()->options().showTemperature);
    QVERIFY(!w.viewState()->options().statisticsView);
    QVERIFY(w.viewState()->options().balancerView);
}

void TstMainWindow::energyButtonCarriesEnergyAction()
{
    MainWindow &w = newWindow();
    w.createGraphWindow();
    action(w, "balancerAct")->trigger();
    auto *button = TestSupport::toolBar(w, "mainToolBar")
                       ->findChild<QToolButton *>(QStringLiteral("energyAction"));
    QVERIFY(button);
    button->click();
    QCOMPARE(w.viewState()->options().cellValueView, 1);
    QCOMPARE(button->text(), QStringLiteral(" Ah "));
    QVERIFY(!button->isChecked());
}

void TstMainWindow::graphToggleOpensAndClosesComparison()
{
    MainWindow &w = newWindow();
    w.createGraphWindow();
    action(w, "graphAct")->trigger();
    QPointer<VoltageComparison> comparison = w.voltageComparison();
    QVERIFY(comparison);
    QVERIFY(comparison->isVisible());
    QVERIFY(action(w, "graphAct")->isChecked());

    action(w, "graphAct")->trigger();
    TestSupport::processDeferredDeletes();
    QVERIFY(comparison.isNull());
    QVERIFY(!w.voltageComparison());
    QVERIFY(!action(w, "graphAct")->isChecked());
}

void TstMainWindow::graphCheckedTwiceReplacesComparison()
{
    MainWindow &w = newWindow();
    w.createGraphWindow();
    action(w, "graphAct")->trigger();
    QPointer<VoltageComparison> old = w.voltageComparison();
    QVERIFY(old);

    emit action(w, "graphAct")->triggered(true);
    TestSupport::processDeferredDeletes();

    QVERIFY(old.isNull());
    QVERIFY(w.voltageComparison());
    QVERIFY(w.voltageComparison()->isVisible());
    QVERIFY(action(w, "graphAct")->isChecked());
}

void TstMainWindow::renumberingRecreatesOpenComparison()
{
    MainWindow &w = newWindow();
    w.createGraphWindow();
    action(w, "graphAct")->trigger();
    QPointer<VoltageComparison> old = w.voltageComparison();

    w.createGraphWindow();
    TestSupport::processDeferredDeletes();

    QVERIFY(old.isNull());
    QVERIFY(w.voltageComparison());
    QVERIFY(w.voltageComparison()->isVisible());
    QCOMPARE(w.voltageComparison()->curveCount, 2);
    QVERIFY(action(w, "graphAct")->isChecked());
}

void TstMainWindow::auxiliaryWindowsFollowTheirActions_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("windowName");
    QTest::newRow("data display") << "dataAct" << "data";
    QTest::newRow("capacity comparison") << "barGraphAct" << "capacity";
    QTest::newRow("bar display") << "powerAct" << "power";
}

void TstMainWindow::auxiliaryWindowsFollowTheirActions()
{
    QFETCH(QString, actionName);
    QFETCH(QString, windowName);

    MainWindow &w = newWindow();
    w.createGraphWindow();
    action(w, "balancerAct")->trigger();
    QAction *toggle = action(w, actionName);
    QWidget *auxiliary = windowName == "data" ? static_cast<QWidget *>(w.dataDisplay())
        : windowName == "capacity"            ? static_cast<QWidget *>(w.capacityDisplay())
                                              : static_cast<QWidget *>(w.powerDisplay());
    QCOMPARE(auxiliary->windowFlags() & (Qt::Window | Qt::WindowStaysOnTopHint),
             Qt::Window | Qt::WindowStaysOnTopHint);
    QCOMPARE(auxiliary->parentWidget(), &w);

    toggle->trigger();
    QVERIFY(auxiliary->isVisible());
    toggle->trigger();
    QVERIFY(!auxiliary->isVisible());

    toggle->trigger();
    QVERIFY(auxiliary->close());
    QVERIFY(!auxiliary->isVisible());
    QVERIFY(!toggle->isChecked());
}

void TstMainWindow::closingComparisonUnchecksGraphAndStoresGeometry()
{
    MainWindow &w = newWindow();
    w.createGraphWindow();
    action(w, "graphAct")->trigger();
    QPointer<VoltageComparison> comparison = w.voltageComparison();
    QCOMPARE(comparison->size(), QSize(470, 280));
    comparison->resize(600, 320);
    comparison->move(90, 100);

    QVERIFY(comparison->close());
    TestSupport::processDeferredDeletes();
    QVERIFY(comparison.isNull());
    QVERIFY(!action(w, "graphAct")->isChecked());
    ZelnorSettings settings;
    QCOMPARE(settings.value("voltagecomp/size").toSize(), QSize(600, 320));
    QCOMPARE(settings.value("voltagecomp/pos").toPoint(), QPoint(90, 100));

    action(w, "graphAct")->trigger();
    QCOMPARE(w.voltageComparison()->size(), QSize(600, 320));
    QCOMPARE(w.voltageComparison()->pos(), QPoint(90, 100));
}

void TstMainWindow::backgroundSwitches()
{
    MainWindow &w = newWindow();
    action(w, "whiteAct")->trigger();
    QVERIFY(!w.viewState()->options().blackBackground);
    QVERIFY(!w.capacityDisplay()->hasBlackBackground());
    QVERIFY(!w.powerDisplay()->blackBackground);
    QCOMPARE(backgroundPixel(w.capacityDisplay()), QColor(255, 255, 255));
    QCOMPARE(backgroundPixel(w.powerDisplay()), QColor(255, 255, 255));

    action(w, "blackAct")->trigger();
    QVERIFY(w.viewState()->options().blackBackground);
    QVERIFY(w.capacityDisplay()->hasBlackBackground());
    QVERIFY(w.powerDisplay()->blackBackground);
    QCOMPARE(backgroundPixel(w.capacityDisplay()), QColor(0, 0, 0));
    QCOMPARE(backgroundPixel(w.powerDisplay()), QColor(0, 0, 0));
}

void TstMainWindow::capacityNotificationsReachCapacityComparison()
{
    MainWindow &w = newWindow();
    w.createGraphWindow();
    MdiGraphChild *second = w.createGraphWindow();

    // A discharge that reaches 1200 mAh, flagged first at 800 mAh.
    const int energies[] = {0, 200, 400, 600, 800, 1000, 1100, 1200};
    for (int i = 0; i < 8; ++i) {
        Zelnor3Data record;
        record.mode = Zelnor3Data::Discharge;
        record.setTime(5 * i);
        record.energy = energies[i];
        record.flag4 = i == 4 ? 'E' : '_';
        second->run()->addData(record);
    }
    QCOMPARE(w.capacityDisplay()->capacity(1), 0); // queued, not yet delivered
    QCoreApplication::processEvents();
    QCOMPARE(w.capacityDisplay()->capacity(1), 1200);
    QCOMPARE(w.capacityDisplay()->mode(1), 'D');
    QCOMPARE(w.capacityDisplay()->partialCapacity(1), 800);

    w.capacityDisplay()->updateEntry(500, 'C', 400, 3); // no third run
    QCOMPARE(w.capacityDisplay()->count(), 2);
    QCOMPARE(w.capacityDisplay()->capacity(1), 1200);

    // A closed window no longer reports: its run goes with it.
    second->run()->discardUnsavedRecords();
    QVERIFY(second->parentWidget()->close());
    Zelnor3Data late;
    late.mode = Zelnor3Data::Charge;
    late.energy = 1500;
    second->run()->addData(late);
    TestSupport::processDeferredDeletes();
    QCoreApplication::processEvents();
    QCOMPARE(w.capacityDisplay()->count(), 1);
    QCOMPARE(w.capacityDisplay()->capacity(0), 0);
}

void TstMainWindow::voltageNotificationsRereadComparison()
{
    MainWindow &w = newWindow();
    MdiGraphChild *child = w.createGraphWindow();
    action(w, "graphAct")->trigger();
    QCOMPARE(w.voltageComparison()->curveCount, 1);

    w.voltageComparison()->curveCount = 0;
    Zelnor3Data record;
    record.mode = Zelnor3Data::Charge;
    child->run()->addData(record);
    QCOMPARE(w.voltageComparison()->curveCount, 0); // queued
    QCoreApplication::processEvents();
    QCOMPARE(w.voltageComparison()->curveCount, 1);
}

void TstMainWindow::closeWritesSettingsAndClosesGraphWindows()
{
    {
        MainWindow &w = newWindow();
        w.show();
        w.createGraphWindow();
        w.createGraphWindow();
        for (const char *toggle : {"dataAct", "barGraphAct", "powerAct"})
            action(w, toggle)->trigger();
        w.dataDisplay()->move(11, 12);
        w.capacityDisplay()->move(21, 22);
        w.capacityDisplay()->resize(480, 290);
        w.powerDisplay()->move(31, 32);
        w.powerDisplay()->resize(490, 300);
        w.setWhiteBack();

        QVERIFY(w.close());
        TestSupport::processDeferredDeletes();
        QVERIFY(w.graphWindows().isEmpty());

        ZelnorSettings settings;
        QCOMPARE(settings.value("mainwindow/black").toBool(), false);
        QCOMPARE(settings.value("mainwindow/size").toSize(), w.size());
        QCOMPARE(settings.value("mainwindow/pos").toPoint(), w.pos());
        QCOMPARE(settings.value("mainwindow/state").toByteArray(), w.saveState(0));
        QCOMPARE(settings.value("mainwindow/geometry").toByteArray(), w.saveGeometry());
        QCOMPARE(settings.value("datadisplay/pos").toPoint(), QPoint(11, 12));
        QCOMPARE(settings.value("capacitydisplay/pos").toPoint(), QPoint(21, 22));
        QCOMPARE(settings.value("capacitydisplay/size").toSize(), QSize(480, 290));
        QCOMPARE(settings.value("powerdisplay/pos").toPoint(), QPoint(31, 32));
        QCOMPARE(settings.value("powerdisplay/size").toSize(), QSize(490, 300));
    }

    MainWindow &restored = newWindow();
    QVERIFY(!restored.viewState()->options().blackBackground);
    QCOMPARE(restored.dataDisplay()->pos(), QPoint(11, 12));
    QCOMPARE(restored.capacityDisplay()->pos(), QPoint(21, 22));
    QCOMPARE(restored.capacityDisplay()->size(), QSize(480, 290));
    QCOMPARE(restored.powerDisplay()->pos(), QPoint(31, 32));
    QCOMPARE(restored.powerDisplay()->size(), QSize(490, 300));
}

void TstMainWindow::destroyedRightAfterClosing()
{
    // As at program exit: the event loop ends before the closed graph windows'
    // deletions run, so the main window goes first.
    MainWindow &w = newWindow();
    w.show();
    QPointer<MdiGraphChild> first = w.createGraphWindow();
    QPointer<MdiGraphChild> second = w.createGraphWindow();
    action(w, "graphAct")->trigger();
    QVERIFY(w.close());

    window.reset();
    QVERIFY(first.isNull());
    QVERIFY(second.isNull());
}

void TstMainWindow::closeStopsAndDeletesReaders()
{
    PseudoTerminal device;
    QVERIFY(device.isValid());
    const ListedPorts listed({device.slavePath()});
    MainWindow &w = newWindow();
    w.listenForThisRun({device.slavePath()});
    w.startRecording();
    QCOMPARE(w.readers().size(), 1);
    QPointer<SerialReader> guard(w.readers().first());

    QVERIFY(w.close());
    QVERIFY(w.readers().isEmpty());
    QVERIFY(guard.isNull());
}

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
