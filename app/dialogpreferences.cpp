#include "dialogpreferences.h"
#include "ui_dialogpreferences.h"

#include "checkboxcomport.h"
#include "portenumeration.h"
#include "zelnorsettings.h"

#include <QLabel>

DialogPreferences::DialogPreferences(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DialogPreferences>())
{
    ui->setupUi(this);
    // Takes out the form's placeholder row as well.
    on_preferencesButtonRefresh_clicked();

    const ZelnorSettings settings;
    const QStringList stored = settings.ports();
    for (CheckBoxComPort *box : qAsConst(comPorts))
        box->setChecked(stored.contains(box->portName()));
    ui->cbTime->setChecked(settings.sendTime());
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

void DialogPreferences::on_preferencesButtonRefresh_clicked()
{
    const QStringList ticked = checkedPorts();
    comPorts.clear();
    while (ui->formLayout->rowCount() > 0)
        ui->formLayout->removeRow(0);

    const QList<PortEnumeration::Port> ports = PortEnumeration::offeredPorts();
    for (const PortEnumeration::Port &port : ports) {
        const QString details = PortEnumeration::details(port);
        auto *label = new QLabel(port.name, ui->scrollAreaWidgetContents);
        label->setToolTip(details);
        auto *box = new CheckBoxComPort(ui->scrollAreaWidgetContents, port.name);
        box->setToolTip(details);
        box->setChecked(ticked.contains(port.name));
        ui->formLayout->addRow(label, box);
        comPorts << box;
    }
}

void DialogPreferences::on_preferencesButtonReset_clicked()
{
    for (CheckBoxComPort *box : qAsConst(comPorts))
        box->setChecked(false);
    ui->cbTime->setChecked(false);
}

void DialogPreferences::accept()
{
    ZelnorSettings settings;
    settings.setPorts(checkedPorts());
    settings.setSendTime(ui->cbTime->isChecked());
    QDialog::accept();
}
