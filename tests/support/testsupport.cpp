#include "testsupport.h"

#include "applicationidentity.h"
#include "zelnorsettings.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>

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

int TestSupport::pdfPageCount(const QString &path)
{
    QFile pdf(path);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray contents = pdf.readAll();
    if (!contents.startsWith("%PDF-"))
        return -1;
    return contents.count("/Type /Page\n");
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
