#include "alarmnotice.h"

#include "run.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

AlarmNotice::AlarmNotice(Run *run, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_run(run)
    , alarmLines(new QLabel)
    , outcome(new QLabel)
    , stopButton(
          new QPushButton(QIcon(QStringLiteral(":/Icons/stop_sign.png")), tr("Stop process")))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Alarm on port %1").arg(run->portName()));
    connect(run, &QObject::destroyed, this, &QWidget::close);

    auto *icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    alarmLines->setObjectName(QStringLiteral("alarmNoticeLines"));
    outcome->setObjectName(QStringLiteral("alarmNoticeOutcome"));
    outcome->setWordWrap(true);
    outcome->hide();

    auto *buttons = new QDialogButtonBox;
    stopButton->setObjectName(QStringLiteral("alarmNoticeStop"));
    buttons->addButton(stopButton, QDialogButtonBox::ActionRole);
    QPushButton *closeButton = buttons->addButton(QDialogButtonBox::Close);
    connect(stopButton, &QPushButton::clicked, this, &AlarmNotice::stopProcess);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *text = new QVBoxLayout;
    text->addWidget(alarmLines);
    text->addWidget(outcome);
    text->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(icon);
    body->addLayout(text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);

    // Return, typed into another window as the notice pops up, must not stop
    // the device. The dialog takes a default button only once it holds it.
    stopButton->setAutoDefault(false);
    closeButton->setDefault(true);
}

Run *AlarmNotice::run() const
{
    return m_run;
}

void AlarmNotice::addAlarm(const QString &line)
{
    alarmLines->setText(
        alarmLines->text().isEmpty() ? line : alarmLines->text() + QLatin1Char('\n') + line);
}

void AlarmNotice::stopProcess()
{
    if (m_run && m_run->stopProcess()) {
        outcome->setText(tr("The stop command went to the device."));
        stopButton->setEnabled(false);
    } else {
        outcome->setText(tr("Nothing was sent: no device feeds this window any more."));
    }
    outcome->show();
}
