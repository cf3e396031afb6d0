#include "testsupport.h"

#include "applicationidentity.h"
#include "zelnorsettings.h"

#include <QCoreApplication>
#include <QEvent>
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

void TestSupport::processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
