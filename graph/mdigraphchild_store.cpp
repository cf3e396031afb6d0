#include "mdigraphchild.h"

#include "datafile.h"
#include "mainwindow.h"
#include "viewstate.h"
#include "outcometext.h"

#include <QFileInfo>

#include <new>

// The window's side of its record store: what the main window and the title
// learn from each record and from each data file.

void MdiGraphChild::addData(Zelnor3Data &data)
{
    if (store.addData(data)) {
        runPort = portName;
        runStart = QDateTime::currentDateTime();
        hasLiveData = true;
        isUntitled = true;
        mainWindow->showMessageStatusBar(tr("Device: ") + Zelnor3Data::deviceName(data.device), 3000);
    }
    Zelnor3Data &stored = store.lastData();
    journalRecord(stored);

    // A live record always shows the whole run.
    endViewChanges();
    if (!isUntitled)
        setTitle(fileName + QLatin1Char(' ') + portName + QLatin1Char('*'));
    isModified = true;

    const CapacityEntry entry = capacityEntry();
    emit updateCapacitySignal(entry.cap, entry.mode, entry.inf, nrWin);

    if (isActiveChild()) {
        // While cell resistances are on show, a record that lost them must not
        // wipe the bars of the one before.
        const bool resistancesCleared = mainWindow->viewState()->options().cellValueView == 2
                                        && store.cellResistancesDropped();
        mainWindow->updateData(stored, nrWin, resistancesCleared);
        emit updateVoltageSignal();
    }
    for (const AlarmCheck::Alarm &alarm : alarmCheck.check(stored, mainWindow->alarmLimits))
        mainWindow->raiseAlarm(this, alarm);
    update();
}

void MdiGraphChild::updateRic()
{
    journalResistances();
    if (isActiveChild()) {
        mainWindow->updateData(lastData(), nrWin, false);
        emit updateVoltageSignal();
    }
    update();
}

Zelnor3Data &MdiGraphChild::lastData()
{
    return store.lastData();
}

CapacityEntry MdiGraphChild::capacityEntry() const
{
    return store.capacityEntry();
}

void MdiGraphChild::capacityInfo(int *cap, char *mode, int *inf) const
{
    const CapacityEntry entry = capacityEntry();
    *cap = entry.cap;
    *mode = entry.mode;
    *inf = entry.inf;
}

int MdiGraphChild::firstFlaggedIndex() const
{
    return store.firstFlaggedIndex();
}

int MdiGraphChild::voltageData(const SampleSeries **time, const SampleSeries **voltage,
                               int *cellCount) const
{
    return store.voltageData(time, voltage, cellCount);
}

void MdiGraphChild::computeVoltageDelta()
{
    store.computeVoltageDelta();
}

void MdiGraphChild::resetStore()
{
    store.resetStore();
}

bool MdiGraphChild::saveToFile(const QString &fileName)
{
    DataFile file(fileName);
    const Outcome saved = file.write(store.records());
    const OutcomeText::Status status = OutcomeText::fileSaved(saved);
    mainWindow->showMessageStatusBar(status.text, status.timeout);
    // A failed save leaves the window as it was: unnamed windows stay unnamed and
    // unsaved data keep their "*".
    if (!saved)
        return false;
    // Saved, the run has had the user's attention: the alarm mark goes.
    alarmMarked = false;
    // Only the first save names the window.
    if (isUntitled) {
        this->fileName = fileName;
        setTitle(fileName);
    }
    // A window whose reader has gone has no port to name.
    if (isModified)
        setTitle(portName.isEmpty() ? this->fileName
                                    : this->fileName + QLatin1Char(' ') + portName);
    else
        setTitle(plainTitle);
    isModified = false;
    isUntitled = false;
    return true;
}

QString MdiGraphChild::runFileName() const
{
    // "/dev/ttyUSB0" and "ttyUSB0" alike; no colons, which not every file
    // system takes.
    QStringList parts;
    const QString port = QFileInfo(runPort).fileName();
    if (!port.isEmpty())
        parts << port;
    const QDateTime start = runStart.isValid() ? runStart : QDateTime::currentDateTime();
    parts << start.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    return parts.join(QLatin1Char('_')) + QStringLiteral(".zcv");
}

bool MdiGraphChild::loadFromFile(const QString &fileName)
{
    // The store derives the series as the records are read.
    DataFile file(fileName, store.startLoad());
    file.onRecordsSettled([this](int settled) { store.loadSettled(settled); });
    const Outcome loaded = file.read();
    const OutcomeText::Status status = OutcomeText::fileRead(loaded);
    mainWindow->showMessageStatusBar(status.text, status.timeout);
    if (!loaded) {
        store.resetStore();
        return false;
    }

    // The series of a very large file may not fit in memory where its records
    // did; the window then stays empty and the program carries on.
    try {
        store.finishLoad(file.balanceCharge());
    } catch (const std::bad_alloc &) {
        store.resetStore();
        const OutcomeText::Status status =
            OutcomeText::fileRead(Outcome::failed(Outcome::OutOfMemory, fileName));
        mainWindow->showMessageStatusBar(status.text, status.timeout);
        return false;
    }
    isUntitled = false;
    this->fileName = fileName;
    setTitle(fileName);

    mainWindow->updateData(store.lastData(), nrWin, false);
    endViewChanges();
    isModified = false;
    hasLiveData = false;
    update();
    return true;
}

bool MdiGraphChild::isActiveChild() const
{
    const MdiGraphChild *active = mainWindow->activeMdiChild();
    // Window numbers, not objects, tell the windows apart.
    return active && active->nrWin == nrWin;
}

void MdiGraphChild::endViewChanges()
{
    zoomed = false;
    selecting = false;
    panning = false;
    // The cursor of a drag or a pan that ended here.
    unsetCursor();
}
