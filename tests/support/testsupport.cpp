#include "testsupport.h"

#include "applicationidentity.h"
#include "checkboxcomport.h"
#include "mainwindow.h"
#include "mdigraphchild.h"
#include "run.h"
#include "runjournal.h"
#include "zelnorsettings.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDataStream>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {
QStringList recordedWarnings;
QtMessageHandler previousHandler = nullptr;

void recordWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg)
        recordedWarnings << message;
    previousHandler(type, context, message);
}
} // namespace

void TestSupport::prepareApplication()
{
    QStandardPaths::setTestModeEnabled(true);
    ApplicationIdentity::apply();
    removeJournals();
}

void TestSupport::removeJournals()
{
    QDir(RunJournal::defaultFolder()).removeRecursively();
}

QStringList TestSupport::journalPaths()
{
    // A journal's name begins with the time its run started.
    QStringList paths;
    const QDir folder(RunJournal::defaultFolder());
    const QFileInfoList journals =
        folder.entryInfoList({QStringLiteral("*.zcv")}, QDir::Files, QDir::Name);
    for (const QFileInfo &journal : journals)
        paths << journal.absoluteFilePath();
    return paths;
}

void TestSupport::clearSettings()
{
    ZelnorSettings settings;
    settings.clear();
    settings.sync();
}

QByteArray TestSupport::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList TestSupport::folderEntries(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

void TestSupport::processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool TestSupport::writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// 8 kHz, mono, 16-bit PCM.
bool TestSupport::writeSilentWav(const QString &path)
{
    const quint32 samples = 800;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(0);
    return out.status() == QDataStream::Ok;
}

QString TestSupport::besideProgram(const QString &name)
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                    + name);
}

int TestSupport::statusTimeout(const QMainWindow &window)
{
    const auto timers = window.statusBar()->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QTimer *timer : timers) {
        if (timer->isActive())
            return timer->interval();
    }
    return 0;
}

QList<int> TestSupport::windowNumbers(const MainWindow &window)
{
    QList<int> numbers;
    for (const MdiGraphChild *child : window.graphWindows())
        numbers << child->run()->number();
    return numbers;
}

QAction *TestSupport::action(const QMainWindow &window, const QString &name)
{
    return window.findChild<QAction *>(name);
}

QMenu *TestSupport::menu(const QMainWindow &window, const QString &name)
{
    return window.findChild<QMenu *>(name);
}

QToolBar *TestSupport::toolBar(const QMainWindow &window, const QString &name)
{
    return window.findChild<QToolBar *>(name);
}

QLabel *TestSupport::readout(const QMainWindow &window, const QString &name)
{
    return window.findChild<QLabel *>(name);
}

QMdiArea *TestSupport::mdiArea(const QMainWindow &window)
{
    return window.findChild<QMdiArea *>();
}

MdiGraphChild *TestSupport::newGraphWindow(const ViewState *viewState, QWidget *parent)
{
    auto *run = new Run;
    auto *window = new MdiGraphChild(run, viewState, parent);
    run->setParent(window);
    return window;
}

QColor TestSupport::textColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

void TestSupport::turnWheel(QWidget *widget, const QPoint &position, int delta)
{
    QWheelEvent event(position, widget->mapToGlobal(position), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

bool TestSupport::underFileSizeLimit(qint64 bytes, const std::function<void()> &work)
{
    rlimit saved;
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return false;
    rlimit limited = saved;
    limited.rlim_cur = rlim_t(bytes);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const bool limitSet = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    if (limitSet)
        work();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    return limitSet;
}

QList<CheckBoxComPort *> TestSupport::portBoxes(const QDialog &preferences)
{
    QList<CheckBoxComPort *> boxes;
    const auto *form = preferences.findChild<QFormLayout *>(QStringLiteral("formLayout"));
    for (int row = 0; form && row < form->rowCount(); ++row) {
        if (QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole))
            boxes << qobject_cast<CheckBoxComPort *>(field->widget());
    }
    return boxes;
}

QTreeWidget *TestSupport::journalList(const QDialog &recovery)
{
    return recovery.findChild<QTreeWidget *>(QStringLiteral("journalList"));
}

QPushButton *TestSupport::recoveryButton(const QDialog &recovery, const QString &name)
{
    return recovery.findChild<QPushButton *>(name);
}

QString TestSupport::leaveJournal(const QString &folder, const QString &port,
                                  const QDateTime &start, const QVector<Zelnor3Data> &records)
{
    const std::unique_ptr<RunJournal> journal = RunJournal::create(folder, port, start).journal;
    if (!journal)
        return QString();
    for (const Zelnor3Data &record : records) {
        if (!journal->append(record))
            return QString();
    }
    return journal->filePath();
}

TestSupport::WarningRecorder::WarningRecorder()
{
    recordedWarnings.clear();
    previousHandler = qInstallMessageHandler(recordWarning);
}

TestSupport::WarningRecorder::~WarningRecorder()
{
    qInstallMessageHandler(previousHandler);
}

QStringList TestSupport::WarningRecorder::warnings() const
{
    return recordedWarnings;
}
