#include "dialogpreferences.h"
#include "ui_dialogpreferences.h"

#include "alarmcheck.h"
#include "checkboxcomport.h"
#include "portenumeration.h"
#include "zelnorsettings.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

DialogPreferences::DialogPreferences(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DialogPreferences>())
{
    ui->setupUi(this);
    // Return in the path field adds the device rather than pressing OK.
    ui->preferencesPortPath->installEventFilter(this);

    const ZelnorSettings settings;
    const QStringList stored = settings.ports();
    for (const QString &port : stored) {
        if (PortEnumeration::isDevicePath(port))
            devicePaths << port;
    }
    // Takes out the form's placeholder row as well.
    on_preferencesButtonRefresh_clicked();

    for (CheckBoxComPort *box : qAsConst(comPorts))
        box->setChecked(stored.contains(box->portName()));
    ui->cbTime->setChecked(settings.sendTime());
    showAlarmLimits(settings.alarmLimits());
}

DialogPreferences::~DialogPreferences() = default;

QStringList DialogPreferences::checkedPorts() const
{
    QStringList names;
    for (const CheckBoxComPort *box : comPorts) {
        if (box->isChecked())
            names << box->portName();
    }
    return names;
}

CheckBoxComPort *DialogPreferences::portBox(const QString &name) const
{
    for (CheckBoxComPort *box : comPorts) {
        if (box->portName() == name)
            return box;
    }
    return nullptr;
}

CheckBoxComPort *DialogPreferences::addPortRow(const QString &name, const QString &details)
{
    auto *label = new QLabel(name, ui->scrollAreaWidgetContents);
    label->setToolTip(details);
    auto *box = new CheckBoxComPort(ui->scrollAreaWidgetContents, name);
    box->setToolTip(details);
    ui->formLayout->addRow(label, box);
    comPorts << box;
    return box;
}

void DialogPreferences::showAlarmLimits(const AlarmLimits &limits)
{
    // A limit that is off keeps the default in its box, ready to be ticked.
    const AlarmLimits defaults;
    ui->cbAlarmCellSpread->setChecked(limits.cellSpread > 0);
    ui->sbAlarmCellSpread->setValue(limits.cellSpread > 0 ? limits.cellSpread
                                                          : defaults.cellSpread);
    ui->cbAlarmTemperature->setChecked(limits.temperature > 0);
    ui->sbAlarmTemperature->setValue(limits.temperature > 0 ? limits.temperature
                                                            : defaults.temperature);
}

AlarmLimits DialogPreferences::shownAlarmLimits() const
{
    return {ui->cbAlarmCellSpread->isChecked() ? ui->sbAlarmCellSpread->value() : 0,
            ui->cbAlarmTemperature->isChecked() ? ui->sbAlarmTemperature->value() : 0};
}

void DialogPreferences::on_preferencesButtonRefresh_clicked()
{
    const QStringList ticked = checkedPorts();
    comPorts.clear();
    while (ui->formLayout->rowCount() > 0)
        ui->formLayout->removeRow(0);

    const QList<PortEnumeration::Port> ports = PortEnumeration::offeredPorts();
    const QStringList listed = PortEnumeration::names(ports);
    for (const PortEnumeration::Port &port : ports)
        addPortRow(port.name, PortEnumeration::details(port));
    for (const QString &path : qAsConst(devicePaths)) {
        if (!listed.contains(path) && PortEnumeration::isPresent(path, listed))
            addPortRow(path, PortEnumeration::details(PortEnumeration::devicePort(path)));
    }
    for (CheckBoxComPort *box : qAsConst(comPorts))
        box->setChecked(ticked.contains(box->portName()));
}

void DialogPreferences::on_preferencesButtonReset_clicked()
{
    for (CheckBoxComPort *box : qAsConst(comPorts))
        box->setChecked(false);
    ui->cbTime->setChecked(false);
    showAlarmLimits(AlarmLimits());
}

void DialogPreferences::on_preferencesButtonAdd_clicked()
{
    const QString path = ui->preferencesPortPath->text().trimmed();
    if (path.isEmpty())
        return;
    if (!PortEnumeration::isDevicePath(path)) {
        QMessageBox::warning(this, tr("Error"),
                             tr("Give the full path of the device, such as /dev/rfcomm0."));
        return;
    }
    if (!PortEnumeration::isPresent(path, {})) {
        QMessageBox::warning(this, tr("Error"), tr("There is no device at %1.").arg(path));
        return;
    }

    // A port already listed is only ticked.
    CheckBoxComPort *box = portBox(path);
    if (!box) {
        if (!devicePaths.contains(path))
            devicePaths << path;
        box = addPortRow(path, PortEnumeration::details(PortEnumeration::devicePort(path)));
    }
    box->setChecked(true);
    ui->preferencesPortPath->clear();
}

void DialogPreferences::on_preferencesPortPath_textChanged(const QString &text)
{
    ui->preferencesButtonAdd->setEnabled(!text.trimmed().isEmpty());
}

bool DialogPreferences::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->preferencesPortPath && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            on_preferencesButtonAdd_clicked();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DialogPreferences::accept()
{
    ZelnorSettings settings;
    settings.setPorts(checkedPorts());
    settings.setSendTime(ui->cbTime->isChecked());
    settings.setAlarmLimits(shownAlarmLimits());
    QDialog::accept();
}
