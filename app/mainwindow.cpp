#include "mainwindow.h"

#include "about.h"
#include "applicationidentity.h"
#include "capacitydisplay.h"
#include "datadisplay.h"
#include "framecoalescer.h"
#include "mdigraphchild.h"
#include "outcometext.h"
#include "powerdisplay.h"
#include "readoutformat.h"
#include "run.h"
#include "runregistry.h"
#include "serialreader.h"
#include "viewstate.h"
#include "voltagecomparison.h"
#include "zelnorsettings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMutexLocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Every action, menu and readout is named after its member.
QAction *newAction(const char *name, const QString &text, const QString &statusTip, QObject *parent,
                   const QString &iconPath = QString())
{
    auto *action = iconPath.isEmpty() ? new QAction(text, parent)
                                      : new QAction(QIcon(iconPath), text, parent);
    action->setObjectName(QLatin1String(name));
    action->setStatusTip(statusTip);
    return action;
}

// Tool buttons trim their action's text; the blanks around the short texts are
// kept on purpose, they give the buttons their width.
void setButtonText(QAction *action, const QString &text)
{
    action->setText(text);
    action->setIconText(text);
}

// A checkable tool-bar switch; the ones without a picture show their text in a
// bold face so that the short texts stay readable as buttons.
QAction *newToolAction(const char *name, const QString &text, const QString &toolTip,
                       QObject *parent, const QString &iconPath = QString())
{
    QAction *action = newAction(name, text, QString(), parent, iconPath);
    action->setToolTip(toolTip);
    action->setCheckable(true);
    if (iconPath.isEmpty()) {
        action->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold, false));
        setButtonText(action, text);
    }
    return action;
}

// A key for a tool-bar switch, which its tool tip tells.
void setSwitchKey(QAction *action, const QKeySequence &key)
{
    action->setShortcut(key);
    action->setToolTip(QStringLiteral("%1 (%2)").arg(action->toolTip(),
                                                     key.toString(QKeySequence::NativeText)));
}

QLabel *newReadout(const char *name, const QString &toolTip)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setFrameStyle(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(toolTip);
    return label;
}

// Room for the widest text the readout can show in its font, with a little air
// around it, so that its size does not follow the values.
void sizeReadout(QLabel *readout, const QString &widestText)
{
    const QFontMetrics metrics = readout->fontMetrics();
    const int frame = 2 * (readout->frameWidth() + readout->margin());
    const int air = metrics.averageCharWidth();
    readout->setFixedWidth(metrics.horizontalAdvance(widestText) + frame + air);
    readout->setFixedHeight(qMax(28, metrics.height() + frame + air));
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_viewState(new ViewState(this))
    , m_runs(new RunRegistry(this))
{
    connect(m_runs, &RunRegistry::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) {
                for (int row = first; row <= last; ++row)
                    watchRun(m_runs->run(row));
            });
    m_capacityDisplay = new CapacityDisplay(m_runs, m_viewState, this);
    m_capacityDisplay->setActiveEntryQuery([this] { return activeWindowNumber(); });
    connect(m_capacityDisplay, &CapacityDisplay::visibilityChanged, this,
            [this](bool visible) { barGraphAct->setChecked(visible); });
    m_powerDisplay = new PowerDisplay(m_viewState, this);
    connect(m_powerDisplay, &PowerDisplay::visibilityChanged, this,
            [this](bool visible) { powerAct->setChecked(visible); });

    mdiArea = new QMdiArea;
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea);
    setAcceptDrops(true);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::updateMenus);
    // The readouts and displays follow the active window at once, not when
    // the mouse next passes over its graph.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        if (const Run *active = activeRun(); active && !active->store().records().isEmpty())
            showLastRecord(active);
    });

    createActions();
    bindViewState();
    createMenus();
    createToolBars();
    readoutsFrame = new FrameCoalescer(
            [this] {
                QMutexLocker locker(&dataMutex);
                showReadouts();
            },
            this);
    createStatusBar();
    updateMenus();

    setWindowTitle(tr("Zelnor Graph"));
    setWindowIcon(QIcon(QStringLiteral(":/Icons/zelnor.png")));
    setUnifiedTitleAndToolBarOnMac(true);

    m_dataDisplay = new DataDisplay(this);
    m_dataDisplay->setViewState(m_viewState);
    connect(m_dataDisplay, &DataDisplay::visibilityChanged, this,
            [this](bool visible) { dataAct->setChecked(visible); });

    readSettings();
    disableViewActions();
    createReconnector();
    // Once the event loop runs, so that the window is up while ports open.
    QTimer::singleShot(0, this, &MainWindow::recordingOnStart);

    setWindowTitle(tr("Zelnor Graph %1").arg(QLatin1String(ApplicationIdentity::version)));
}

MainWindow::~MainWindow()
{
    // The graph windows take their runs with them and renumber the others
    // through this window, so they go while it is still whole, closed ones
    // awaiting deletion included. The base class later hides the MDI area,
    // whose activation changes must no longer reach this window.
    qDeleteAll(mdiArea->findChildren<MdiGraphChild *>());
    disconnect(mdiArea, nullptr, this, nullptr);
}

void MainWindow::createActions()
{
    openAct = newAction("openAct", tr("Open file"), tr("Read data from file."), this,
                        QStringLiteral(":/Icons/open.png"));
    openAct->setShortcuts(QKeySequence::Open);
    connect(openAct, &QAction::triggered, this, &MainWindow::openFile);

    saveInPlaceAct = newAction("saveInPlaceAct", tr("Save"), tr("Save data to the window's file."),
                               this, QStringLiteral(":/Icons/save.png"));
    saveInPlaceAct->setShortcuts(QKeySequence::Save);
    connect(saveInPlaceAct, &QAction::triggered, this, &MainWindow::saveInPlace);

    saveAct = newAction("saveAct", tr("Save as"), tr("Save data to file."), this,
                        QStringLiteral(":/Icons/save.png"));
    saveAct->setShortcuts(QKeySequence::SaveAs);
    connect(saveAct, &QAction::triggered, this, &MainWindow::saveFile);
    createExportActions();

    preferencesAct = newAction("preferencesAct", tr("Preferences"), tr("Aplications preferences."),
                               this, QStringLiteral(":/Icons/preferences.png"));
    preferencesAct->setShortcuts(QKeySequence::Preferences);
    connect(preferencesAct, &QAction::triggered, this, &MainWindow::preferences);

    sendTimeAct = newAction("sendTimeAct", tr("Set time"), tr("Set time."), this,
                            QStringLiteral(":/Icons/clock-icon.png"));
    connect(sendTimeAct, &QAction::triggered, this, &MainWindow::sendTime);

    exitAct = newAction("exitAct", tr("E&xit"), tr("Exit the application."), this,
                        QStringLiteral(":/Icons/exit.png"));
    exitAct->setShortcuts(QKeySequence::Quit);
    connect(exitAct, &QAction::triggered, qApp, &QApplication::closeAllWindows);

    recordingAct = newAction("recordingAct", tr("Recording"), tr("Recording data from com port."),
                             this, QStringLiteral(":/Icons/record.png"));
    connect(recordingAct, &QAction::triggered, this, &MainWindow::recording);

    whiteAct = newAction("whiteAct", tr("White"), tr("Background color white."), this);
    connect(whiteAct, &QAction::triggered, this, &MainWindow::setWhiteBack);

    blackAct = newAction("blackAct", tr("Black"), tr("Background color black."), this);
    connect(blackAct, &QAction::triggered, this, &MainWindow::setBlackBack);

    closeAct = newAction("closeAct", tr("Cl&ose"), tr("Close the active window"), this);
    connect(closeAct, &QAction::triggered, mdiArea, &QMdiArea::closeActiveSubWindow);

    closeAllAct = newAction("closeAllAct", tr("Close &All"), tr("Close all the windows"), this);
    connect(closeAllAct, &QAction::triggered, mdiArea, &QMdiArea::closeAllSubWindows);

    tileAct = newAction("tileAct", tr("&Tile"), tr("Tile the windows"), this,
                        QStringLiteral(":/Icons/tile.png"));
    connect(tileAct, &QAction::triggered, mdiArea, &QMdiArea::tileSubWindows);

    cascadeAct = newAction("cascadeAct", tr("&Cascade"), tr("Cascade the windows"), this,
                           QStringLiteral(":/Icons/stack.png"));
    connect(cascadeAct, &QAction::triggered, mdiArea, &QMdiArea::cascadeSubWindows);

    nextAct = newAction("nextAct", tr("Ne&xt"), tr("Move the focus to the next window"), this);
    nextAct->setShortcuts(QKeySequence::NextChild);
    connect(nextAct, &QAction::triggered, mdiArea, &QMdiArea::activateNextSubWindow);

    previousAct = newAction("previousAct", tr("Pre&vious"),
                            tr("Move the focus to the previous window"), this);
    previousAct->setShortcuts(QKeySequence::PreviousChild);
    connect(previousAct, &QAction::triggered, mdiArea, &QMdiArea::activatePreviousSubWindow);

    separatorAct = new QAction(this);
    separatorAct->setObjectName(QStringLiteral("separatorAct"));
    separatorAct->setSeparator(true);

    printCapCompAct = newAction("printCapCompAct", tr("Capacity comparison"),
                                tr("Print capacity comparison."), this);
    connect(printCapCompAct, &QAction::triggered, this, &MainWindow::printCapComp);
    printVolCompAct = newAction("printVolCompAct", tr("Voltage comparison"),
                                tr("Print voltage comparison."), this);
    connect(printVolCompAct, &QAction::triggered, this, &MainWindow::printVolComp);
    printBarDisplayAct =
        newAction("printBarDisplayAct", tr("Bar display"), tr("Print bar display."), this);
    connect(printBarDisplayAct, &QAction::triggered, this, &MainWindow::printBarDisplay);
    printActivePlotAct =
        newAction("printActivePlotAct", tr("Active plot"), tr("Print active plot."), this);
    connect(printActivePlotAct, &QAction::triggered, this, &MainWindow::printActivePlot);

    aboutAct = newAction("aboutAct", tr("&About"), tr("Show the application's About box"), this);
    connect(aboutAct, &QAction::triggered, this, &MainWindow::about);

    stopAct = newAction("stopAct", tr("Stop process"), tr("Stop process."), this,
                        QStringLiteral(":/Icons/stop_sign.png"));
    connect(stopAct, &QAction::triggered, this, &MainWindow::toolBarStop);

    dataAct = newToolAction("dataAct", tr(" DATA "), tr("Show/hide display"), this,
                            QStringLiteral(":/Icons/data.png"));
    connect(dataAct, &QAction::triggered, this, &MainWindow::toolBarData);

    graphAct = newToolAction("graphAct", tr("Graph"), tr("Show/hide graph"), this,
                             QStringLiteral(":/Icons/wyk.png"));
    connect(graphAct, &QAction::triggered, this, &MainWindow::toolBarGraph);

    barGraphAct = newToolAction("barGraphAct", tr("Bar Graph"), tr("Show/hide bar graph"), this,
                                QStringLiteral(":/Icons/wykbar.png"));
    connect(barGraphAct, &QAction::triggered, this, &MainWindow::toolBarBarGraph);

    tempAct = newToolAction("tempAct", tr(" T "), tr("Show/hide themparature"), this);
    tempAct->setChecked(true);
    connect(tempAct, &QAction::triggered, this, &MainWindow::toolBarTemp);

    deltaAct = newToolAction("deltaAct", tr("  dV "), tr("Show/hide dV"), this);
    deltaAct->setChecked(true);
    connect(deltaAct, &QAction::triggered, this, &MainWindow::toolBarDelta);

    rwAct = newToolAction("rwAct", tr(" Rw "), tr("Show/hide cells internal resistance"), this);
    rwAct->setChecked(true);
    connect(rwAct, &QAction::triggered, this, &MainWindow::toolBarRw);

    balancerAct = newToolAction("balancerAct", tr(" B "), tr("Balancer/Charger plot"), this);
    connect(balancerAct, &QAction::triggered, this, &MainWindow::toolBarBalancer);

    avgAct = newToolAction("avgAct", tr(" Avg "), tr("Cells/MinMax plot"), this);
    connect(avgAct, &QAction::triggered, this, &MainWindow::toolBarAvg);

    setSwitchKey(tempAct, Qt::CTRL | Qt::Key_T);
    setSwitchKey(deltaAct, Qt::CTRL | Qt::Key_D);
    setSwitchKey(rwAct, Qt::CTRL | Qt::Key_R);
    setSwitchKey(balancerAct, Qt::CTRL | Qt::Key_B);
    // M for the minimum and maximum that the switch shows.
    setSwitchKey(avgAct, Qt::CTRL | Qt::Key_M);

    selectedCellsAct = newToolAction("selectedCellsAct", tr(" S "), tr("Select cells"), this);
    selectedCellsAct->setEnabled(false);
    connect(selectedCellsAct, &QAction::triggered, this, &MainWindow::toolBarSelectedCells);

    powerAct = newToolAction("powerAct", tr(" P% "), tr("Show/hide power balancer"), this);
    powerAct->setEnabled(false);
    connect(powerAct, &QAction::triggered, this, &MainWindow::toolBarPower);

    energyAct = newToolAction("energyAct", tr(" Vc "),
                              tr("Cells energy/voltage/internal cel resistance"), this);
    energyAct->setEnabled(false);
    connect(energyAct, &QAction::triggered, this, &MainWindow::toolBarEnergy);
}

void MainWindow::createMenus()
{
    fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    fileMenu->addAction(openAct);
    recentFilesMenu = fileMenu->addMenu(tr("Recent files"));
    recentFilesMenu->setObjectName(QStringLiteral("recentFilesMenu"));
    // Built as it opens, so that a file deleted meanwhile is not offered.
    connect(recentFilesMenu, &QMenu::aboutToShow, this, &MainWindow::fillRecentFilesMenu);
    fileMenu->addAction(saveInPlaceAct);
    fileMenu->addAction(saveAct);
    fileMenu->addAction(exportCsvAct);
    fileMenu->addAction(exportImageAct);
    fileMenu->addAction(preferencesAct);
    fileMenu->addAction(sendTimeAct);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAct);

    windowMenu = menuBar()->addMenu(tr("&Window"));
    windowMenu->setObjectName(QStringLiteral("windowMenu"));
    backgroundMenu = new QMenu(tr("Background color"), windowMenu);
    backgroundMenu->addAction(whiteAct);
    backgroundMenu->addAction(blackAct);
    updateWindowMenu();

    printMenu = menuBar()->addMenu(tr("&Print"));
    printMenu->setObjectName(QStringLiteral("printMenu"));
    printMenu->addAction(printCapCompAct);
    printMenu->addAction(printVolCompAct);
    printMenu->addAction(printBarDisplayAct);
    printMenu->addAction(printActivePlotAct);

    menuBar()->addSeparator();

    helpMenu = menuBar()->addMenu(tr("&Help"));
    helpMenu->setObjectName(QStringLiteral("helpMenu"));
    helpMenu->addAction(aboutAct);
}

void MainWindow::updateWindowMenu()
{
    windowMenu->clear();
    windowMenu->addAction(recordingAct);
    windowMenu->addMenu(backgroundMenu);
    windowMenu->addSeparator();
    windowMenu->addAction(closeAct);
    windowMenu->addAction(closeAllAct);
    windowMenu->addSeparator();
    windowMenu->addAction(tileAct);
    windowMenu->addAction(cascadeAct);
    windowMenu->addSeparator();
    windowMenu->addAction(nextAct);
    windowMenu->addAction(previousAct);
    windowMenu->addAction(separatorAct);
}

void MainWindow::createToolBars()
{
    mainToolBar = addToolBar(tr("Main Tool Bar"));
    mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    mainToolBar->addAction(openAct);
    mainToolBar->addAction(saveAct);
    mainToolBar->addAction(cascadeAct);
    mainToolBar->addAction(tileAct);
    mainToolBar->addSeparator();
    mainToolBar->addAction(recordingAct);
    mainToolBar->addAction(stopAct);
    mainToolBar->addSeparator();
    mainToolBar->addAction(dataAct);
    mainToolBar->addAction(graphAct);
    mainToolBar->addAction(barGraphAct);
    mainToolBar->addSeparator();
    mainToolBar->addAction(tempAct);
    mainToolBar->addAction(deltaAct);
    mainToolBar->addAction(rwAct);
    mainToolBar->addSeparator();
    mainToolBar->addAction(balancerAct);
    mainToolBar->addAction(avgAct);
    mainToolBar->addAction(selectedCellsAct);
    mainToolBar->addAction(powerAct);
    // A button of its own, so that the style sheet can colour its text.
    auto *energyButton = new QToolButton;
    energyButton->setObjectName(QStringLiteral("energyAction"));
    energyButton->setDefaultAction(energyAct);
    mainToolBar->addWidget(energyButton);

    // A row of its own, so that no window width hides the readouts.
    addToolBarBreak(Qt::TopToolBarArea);
    dataToolBar = addToolBar(tr("Data Tool Bar"));
    dataToolBar->setObjectName(QStringLiteral("dataToolBar"));
    dataToolBar->setFloatable(false);
    dataToolBar->setMovable(false);
    modeReadout = newReadout("modeReadout", tr("Mode and cells type"));
    voltageReadout = newReadout("voltageReadout", tr("Voltage"));
    currentReadout = newReadout("currentReadout", tr("Current"));
    temperatureReadout = newReadout("temperatureReadout", tr("Temperature"));
    energyReadout = newReadout("energyReadout", tr("Energy"));
    timeReadout = newReadout("timeReadout", tr("Time"));
    const ReadoutFormat::Texts widest =
            ReadoutFormat(QLocale::system().decimalPoint()).widest(modeReadout->fontMetrics());
    sizeReadout(modeReadout, widest.mode);
    sizeReadout(voltageReadout, widest.voltage);
    sizeReadout(currentReadout, widest.current);
    sizeReadout(temperatureReadout, widest.temperature);
    sizeReadout(energyReadout, widest.energy);
    sizeReadout(timeReadout, widest.time);
    for (QLabel *readout : {modeReadout, voltageReadout, currentReadout, temperatureReadout,
                            energyReadout, timeReadout})
        dataToolBar->addWidget(readout);
}

void MainWindow::createStatusBar()
{
    statusBar()->showMessage(tr("Ready"));
}

void MainWindow::readSettings()
{
    ZelnorSettings settings;
    restoreGeometry(settings.value("mainwindow/geometry").toByteArray());
    restoreState(settings.value("mainwindow/state").toByteArray(), 0);
    restoreToolWindowPosition(m_dataDisplay, QStringLiteral("datadisplay/pos"));
    m_capacityDisplay->resize(settings.value("capacitydisplay/size", QSize(470, 280)).toSize());
    restoreToolWindowPosition(m_capacityDisplay, QStringLiteral("capacitydisplay/pos"));
    m_powerDisplay->resize(settings.value("powerdisplay/size", QSize(470, 280)).toSize());
    restoreToolWindowPosition(m_powerDisplay, QStringLiteral("powerdisplay/pos"));
    readAlarmLimits();
    if (settings.value("mainwindow/black", true).toBool())
        setBlackBack();
    else
        setWhiteBack();
}

void MainWindow::writeSettings()
{
    ZelnorSettings settings;
    settings.setValue("mainwindow/size", size());
    settings.setValue("mainwindow/pos", pos());
    settings.setValue("mainwindow/state", saveState(0));
    settings.setValue("mainwindow/geometry", saveGeometry());
    settings.setValue("mainwindow/black", m_viewState->options().blackBackground);
    storeToolWindowPosition(m_dataDisplay, QStringLiteral("datadisplay/pos"));
    settings.setValue("capacitydisplay/size", m_capacityDisplay->size());
    storeToolWindowPosition(m_capacityDisplay, QStringLiteral("capacitydisplay/pos"));
    settings.setValue("powerdisplay/size", m_powerDisplay->size());
    storeToolWindowPosition(m_powerDisplay, QStringLiteral("powerdisplay/pos"));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!settleUnsavedWindows()) {
        event->ignore();
        return;
    }
    writeSettings();
    mdiArea->closeAllSubWindows();
    // A window that took records after the question asks for itself, and may
    // be kept open.
    if (!mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    for (SerialReader *reader : qAsConst(m_readers)) {
        reader->stop();
        delete reader;
    }
    m_readers.clear();
    event->accept();
}

MdiGraphChild *MainWindow::activeMdiChild() const
{
    if (QMdiSubWindow *active = mdiArea->activeSubWindow())
        return qobject_cast<MdiGraphChild *>(active->widget());
    return nullptr;
}

VoltageComparison *MainWindow::voltageComparison() const
{
    return m_voltageComparison;
}

Run *MainWindow::activeRun() const
{
    const MdiGraphChild *active = activeMdiChild();
    return active ? active->run() : nullptr;
}

QList<MdiGraphChild *> MainWindow::graphWindows() const
{
    QList<MdiGraphChild *> windows;
    const auto frames = mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *frame : frames) {
        if (auto *child = qobject_cast<MdiGraphChild *>(frame->widget()))
            windows << child;
    }
    return windows;
}

QString MainWindow::timeCommandText() const
{
    return QDateTime::currentDateTime().toString(QStringLiteral("ss:mm:HH:dd:MM:yy"));
}

int MainWindow::activeWindowNumber() const
{
    return m_runs->numberOf(activeRun());
}

MdiGraphChild *MainWindow::createGraphWindow()
{
    MdiGraphChild *child = showRun(m_runs->createRun());
    renumerateWindows();
    return child;
}

void MainWindow::watchRun(Run *run)
{
    connect(run, &Run::recordAdded, this, [this, run](const Zelnor3Data &record, bool dropped) {
        if (activeRun() != run)
            return;
        // While cell resistances are on show, a record that lost them must not
        // wipe the bars of the one before.
        relayData(record, m_runs->numberOf(run),
                  m_viewState->options().cellValueView == 2 && dropped, Showing::AtNextFrame);
    });
    connect(run, &Run::resistancesUpdated, this, [this, run](const Zelnor3Data &record) {
        if (activeRun() == run)
            relayData(record, m_runs->numberOf(run), false, Showing::AtNextFrame);
    });
    connect(run, &Run::deviceAnnounced, this, [this](int device) {
        showMessageStatusBar(tr("Device: ") + Zelnor3Data::deviceName(device), 3000);
    });
    connect(run, &Run::journalFailed, this, [this, run](const Outcome &outcome) {
        showMessageStatusBar(tr("Cannot keep a journal of the run on %1: %2")
                                 .arg(run->portName(), OutcomeText::reason(outcome)),
                             0);
    });
    connect(run, &Run::alarmRaised, this,
            [this, run](const AlarmCheck::Alarm &alarm) { raiseAlarm(run, alarm); });
}

MdiGraphChild *MainWindow::showRun(Run *run)
{
    auto *child = new MdiGraphChild(run, m_viewState);
    child->setWindowIcon(windowIcon());
    child->setCloseCheck([this, run] { return mayCloseRun(run); });
    connect(child, &MdiGraphChild::sampleShown, this, [this, run](const Zelnor3Data &record) {
        updateData(record, m_runs->numberOf(run), false);
    });
    connect(child, &MdiGraphChild::measurementShown, this,
            [this](const QString &text) { showMessageStatusBar(text); });
    connect(child, &MdiGraphChild::closed, run, &Run::close);
    connect(child, &QObject::destroyed, this, [this, run = QPointer<Run>(run)] {
        m_runs->removeRun(run);
        renumerateWindows();
    });

    QMdiSubWindow *frame = mdiArea->addSubWindow(child);
    child->show();
    // A lone window takes the whole area rather than a corner of it.
    if (mdiArea->subWindowList().size() == 1)
        mdiArea->tileSubWindows();
    mdiArea->setActiveSubWindow(frame);
    activateWindow();
    raise();

    for (QAction *action : {dataAct, barGraphAct, graphAct, tempAct, deltaAct, rwAct,
                            balancerAct, avgAct})
        action->setEnabled(true);
    return child;
}

void MainWindow::arrangeOpenedWindows(int opened)
{
    // Windows opened together would otherwise hide one another.
    if (opened > 1)
        mdiArea->tileSubWindows();
}

void MainWindow::showLastRecord(const Run *run)
{
    updateData(run->store().lastData(), m_runs->numberOf(run), false);
}

void MainWindow::renumerateWindows()
{
    // The numbers follow the runs' rows; the windows show them anew.
    const bool comparisonWanted = graphAct->isChecked();
    closeVoltageComparison();

    if (m_runs->rowCount() == 0) {
        disableViewActions();
    } else if (comparisonWanted) {
        openVoltageComparison();
    }
    repaintAllWindows();
}

void MainWindow::disableViewActions()
{
    for (QAction *action : {dataAct, barGraphAct, graphAct, tempAct, deltaAct, rwAct,
                            balancerAct, avgAct, selectedCellsAct, powerAct, energyAct})
        action->setEnabled(false);
}

void MainWindow::about()
{
    About dialog(this);
    dialog.exec();
}

void MainWindow::updateMenus()
{
    const bool hasGraph = activeMdiChild() != nullptr;
    for (QAction *action : {saveInPlaceAct, saveAct, exportCsvAct, exportImageAct, closeAct, closeAllAct, tileAct,
                            cascadeAct, nextAct, previousAct})
        action->setEnabled(hasGraph);
    separatorAct->setVisible(hasGraph);
}

void MainWindow::bindViewState()
{
    ViewOptions options = m_viewState->options();
    options.showTemperature = tempAct->isChecked();
    options.showResistance = rwAct->isChecked();
    options.balancerView = balancerAct->isChecked();
    options.statisticsView = avgAct->isChecked();
    m_viewState->setOptions(options);

    connect(tempAct, &QAction::toggled, m_viewState, &ViewState::setShowTemperature);
    connect(rwAct, &QAction::toggled, m_viewState, &ViewState::setShowResistance);
    connect(balancerAct, &QAction::toggled, m_viewState, &ViewState::setBalancerView);
    connect(avgAct, &QAction::toggled, m_viewState, &ViewState::setStatisticsView);
    connect(m_viewState, &ViewState::changed, this, &MainWindow::showViewState);
}

void MainWindow::showViewState(const ViewOptions &options)
{
    tempAct->setChecked(options.showTemperature);
    rwAct->setChecked(options.showResistance);
    balancerAct->setChecked(options.balancerView);
    avgAct->setChecked(options.statisticsView);
}

void MainWindow::repaintAllWindows()
{
    const auto frames = mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *frame : frames)
        frame->repaint();
}

void MainWindow::setWhiteBack()
{
    m_viewState->setBlackBackground(false);
    repaintAllWindows();
}

void MainWindow::setBlackBack()
{
    m_viewState->setBlackBackground(true);
    repaintAllWindows();
}

void MainWindow::updateData(const Zelnor3Data &data, int nrWin, bool updateRic)
{
    relayData(data, nrWin, updateRic, Showing::Now);
}

void MainWindow::relayData(const Zelnor3Data &data, int nrWin, bool updateRic, Showing showing)
{
    QMutexLocker locker(&dataMutex);
    m_shownData = data;
    m_shownWindowNumber = nrWin;
    if (showing == Showing::Now)
        showReadouts();
    else
        readoutsFrame->request();

    if (!ReadoutFormat::hasValues(data)) {
        m_dataDisplay->clearValues();
        m_powerDisplay->setNoData(true);
        return;
    }
    if (showing == Showing::Now)
        m_dataDisplay->updateData(data, nrWin, updateRic);
    else
        m_dataDisplay->updateDataAtNextFrame(data, nrWin, updateRic);
    m_powerDisplay->updateData(data, nrWin, updateRic);
}

void MainWindow::showReadouts()
{
    const ReadoutFormat::Texts texts =
            ReadoutFormat(QLocale::system().decimalPoint()).format(m_shownData);
    modeReadout->setText(texts.mode);
    voltageReadout->setText(texts.voltage);
    currentReadout->setText(texts.current);
    energyReadout->setText(texts.energy);
    timeReadout->setText(texts.time);
    temperatureReadout->setText(texts.temperature);
}

void MainWindow::showMessageStatusBar(const QString &message, int timeout)
{
    statusBar()->showMessage(message, timeout);
}

void MainWindow::openVoltageComparison()
{
    m_voltageComparison = new VoltageComparison(m_runs, m_viewState, this);
    connect(m_voltageComparison, &VoltageComparison::visibilityChanged, graphAct,
            &QAction::setChecked);
    restoreToolWindowPosition(m_voltageComparison, QStringLiteral("voltagecomp/pos"));
    showToolWindow(m_voltageComparison, true);
}

void MainWindow::closeVoltageComparison()
{
    if (m_voltageComparison)
        m_voltageComparison->close();
}

void MainWindow::toolBarData(bool checked)
{
    showToolWindow(m_dataDisplay, checked);
    repaintAllWindows();
    emit toolBarChanged();
}

void MainWindow::toolBarBarGraph(bool checked)
{
    showToolWindow(m_capacityDisplay, checked);
    repaintAllWindows();
    emit toolBarChanged();
}

void MainWindow::toolBarPower(bool checked)
{
    showToolWindow(m_powerDisplay, checked);
    emit toolBarChanged();
}

void MainWindow::toolBarGraph(bool checked)
{
    // Closing the previous window unchecks the action; showing the new one
    // checks it again.
    closeVoltageComparison();
    if (checked)
        openVoltageComparison();
    repaintAllWindows();
    emit toolBarChanged();
}

void MainWindow::toolBarTemp(bool)
{
    repaintAllWindows();
    emit toolBarChanged();
}

void MainWindow::toolBarRw(bool)
{
    repaintAllWindows();
    emit toolBarChanged();
}

void MainWindow::toolBarDelta(bool checked)
{
    if (m_viewState->options().balancerView) {
        // The balancer view only knows the spread curve on or off.
        setButtonText(deltaAct, tr("  dV "));
        m_viewState->setDeltaMode(checked ? 1 : 0);
    } else {
        const int deltaMode = (m_viewState->options().deltaMode + 1) % 3;
        m_viewState->setDeltaMode(deltaMode);
        deltaAct->setChecked(deltaMode != 0);
        setButtonText(deltaAct, deltaMode == 2 ? tr(" mAh ") : tr("  dV "));
    }
    repaintAllWindows();
    emit toolBarChanged();
}

void MainWindow::toolBarBalancer(bool checked)
{
    m_dataDisplay->updateData(m_shownData, m_shownWindowNumber, false);
    repaintAllWindows();
    energyAct->setEnabled(checked);
    selectedCellsAct->setEnabled(checked);
    powerAct->setEnabled(checked);
    if (checked) {
        setButtonText(deltaAct, tr("  dV "));
        if (m_viewState->options().deltaMode == 2)
            m_viewState->setDeltaMode(1);
    } else {
        avgAct->setChecked(false);
        powerAct->setChecked(false);
        m_powerDisplay->hide();
    }
    repaintAllWindows();
    emit toolBarChanged();
}

void MainWindow::toolBarAvg(bool checked)
{
    m_dataDisplay->updateData(m_shownData, m_shownWindowNumber, false);
    repaintAllWindows();
    // Checking " Avg " switches the balancer view on as well: two switches changed.
    emit toolBarChanged();
    if (checked) {
        balancerAct->setChecked(true);
        selectedCellsAct->setEnabled(false);
        energyAct->setEnabled(true);
        powerAct->setEnabled(true);
    } else {
        selectedCellsAct->setEnabled(true);
    }
    repaintAllWindows();
    emit toolBarChanged();
}

void MainWindow::toolBarSelectedCells()
{
    const int selectCellsMode = (m_viewState->options().selectCellsMode + 1) % 3;
    m_viewState->setSelectCellsMode(selectCellsMode);
    static const char *const texts[] = {QT_TR_NOOP(" S "), QT_TR_NOOP(" + "), QT_TR_NOOP(" - ")};
    setButtonText(selectedCellsAct, tr(texts[selectCellsMode]));
    repaintAllWindows();
    emit toolBarChanged();
}

void MainWindow::toolBarEnergy(bool)
{
    const int cellValueView = (m_viewState->options().cellValueView + 1) % 3;
    m_viewState->setCellValueView(cellValueView);
    static const char *const texts[] = {QT_TR_NOOP(" Vc "), QT_TR_NOOP(" Ah "), QT_TR_NOOP(" Ri ")};
    setButtonText(energyAct, tr(texts[cellValueView]));
    // The button steps through three views; it is never left pressed.
    energyAct->setChecked(false);
    const Run *active = activeRun();
    const int number = active ? m_runs->numberOf(active) : -1;
    m_dataDisplay->updateData(m_shownData, number, false);
    m_powerDisplay->updateData(m_shownData, number, false);
    emit toolBarChanged();
}
