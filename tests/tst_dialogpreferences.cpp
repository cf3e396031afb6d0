// The preferences dialog over a port list that the test chooses.
#include "alarmcheck.h"
#include "checkboxcomport.h"
#include "diagnostics.h"
#include "dialogpreferences.h"
#include "listedports.h"
#include "modalanswerer.h"
#include "testsupport.h"
#include "zelnorsettings.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

PortEnumeration::Port usbPort(const QString &name, const QString &serialNumber)
{
    PortEnumeration::Port port;
    port.name = name;
    port.description = QStringLiteral("USB-Serial Controller");
    port.manufacturer = QStringLiteral("Prolific");
    port.serialNumber = serialNumber;
    port.hasUsbIds = true;
    port.vendorId = 0x067b;
    port.productId = 0x2303;
    return port;
}

QStringList tickedPorts(const DialogPreferences &dialog)
{
    QStringList names;
    for (const CheckBoxComPort *box : TestSupport::portBoxes(dialog)) {
        if (box->isChecked())
            names << box->portName();
    }
    return names;
}

// The port names as the labels of the form show them, top to bottom.
QStringList labelTexts(const DialogPreferences &dialog)
{
    const auto *form = dialog.findChild<QFormLayout *>(QStringLiteral("formLayout"));
    QStringList texts;
    for (int row = 0; row < form->rowCount(); ++row) {
        QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole);
        texts << qobject_cast<QLabel *>(item->widget())->text();
    }
    return texts;
}

QCheckBox *portBox(const DialogPreferences &dialog, const QString &name)
{
    for (CheckBoxComPort *box : TestSupport::portBoxes(dialog)) {
        if (box->portName() == name)
            return box;
    }
    return nullptr;
}

// One alarm limit as the dialog shows it: its box ticked, the spin box's value,
// and whether the spin box takes input.
QString shownLimit(const DialogPreferences &dialog, const char *name)
{
    const auto *box = dialog.findChild<QCheckBox *>(QLatin1String("cbAlarm") + name);
    const auto *spin = dialog.findChild<QSpinBox *>(QLatin1String("sbAlarm") + name);
    return QStringLiteral("%1 %2%3")
        .arg(box->isChecked() ? "on" : "off")
        .arg(spin->value())
        .arg(spin->isEnabled() ? "" : " (disabled)");
}

void click(const DialogPreferences &dialog, const char *buttonName)
{
    dialog.findChild<QPushButton *>(QLatin1String(buttonName))->click();
}

} // namespace

Q_DECLARE_METATYPE(PortEnumeration::Port)
Q_DECLARE_METATYPE(AlarmLimits)

class tst_DialogPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void form_data();
    void form();
    void portsListedSorted();
    void okStoresTickedPresentPorts_data();
    void okStoresTickedPresentPorts();
    void refreshKeepsTicks();
    void resetWritesNothingUntilOk_data();
    void resetWritesNothingUntilOk();
    void alarmLimitsShownAndStored_data();
    void alarmLimitsShownAndStored();
    void alarmChoiceStoredOnOk();
    void alarmLimitsOfferedAreThoseTheSettingsHold_data();
    void alarmLimitsOfferedAreThoseTheSettingsHold();
    void toolTipsTellAdaptersApart_data();
    void toolTipsTellAdaptersApart();
    void addDevicePath_data();
    void addDevicePath();
    void returnInPathFieldAddsWithoutClosing();
    void storedDevicePathListedWhileItsFileExists();

private:
    ListedPorts listedPorts;
    // Holds the device files of the path tests: "device", and "link" to it.
    QTemporaryDir devices;
};

void tst_DialogPreferences::initTestCase()
{
    TestSupport::prepareApplication();
    // The debug lines are off unless asked for, as --verbose does.
    QLoggingCategory::setFilterRules(Diagnostics::verboseRules());
}

void tst_DialogPreferences::init()
{
    TestSupport::clearSettings();
    listedPorts.set(QStringList{});
    const QString device = devices.filePath(QStringLiteral("device"));
    QVERIFY(TestSupport::writeFile(device, QByteArray()));
    QFile::remove(devices.filePath(QStringLiteral("link")));
    QVERIFY(QFile::link(device, devices.filePath(QStringLiteral("link"))));
}

void tst_DialogPreferences::form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    QTest::newRow("scroll area") << "scrollArea" << QRect(20, 10, 381, 161) << QString();
    QTest::newRow("device path") << "preferencesPortPath" << QRect(20, 178, 291, 23) << QString();
    QTest::newRow("Add") << "preferencesButtonAdd" << QRect(320, 178, 81, 23) << "Add";
    QTest::newRow("clock box") << "cbTime" << QRect(20, 210, 355, 20)
                               << "Set zelnor3's time while starting";
    QTest::newRow("alarm group") << "preferencesAlarms" << QRect(20, 240, 381, 90) << QString();
    QTest::newRow("OK") << "preferencesButtonOK" << QRect(20, 342, 120, 23) << "OK";
    QTest::newRow("Cancel") << "preferencesButtonCancel" << QRect(150, 342, 120, 23) << "Cancel";
    QTest::newRow("Refresh") << "preferencesButtonRefresh" << QRect(280, 342, 120, 23) << "Refresh";
    QTest::newRow("reset label") << "label" << QRect(20, 372, 251, 20)
                                 << "Reset all settings to default:";
    QTest::newRow("Reset") << "preferencesButtonReset" << QRect(280, 372, 120, 23) << "Reset";
}

void tst_DialogPreferences::form()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    DialogPreferences dialog(nullptr);
    QCOMPARE(dialog.size(), QSize(425, 404));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Zelnor - preferences"));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    // The form's placeholder row is gone.
    QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("label_2")));
    QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("checkBox")));

    const auto *widget = dialog.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    if (!text.isEmpty())
        QCOMPARE(widget->property("text").toString(), text);
}

void tst_DialogPreferences::portsListedSorted()
{
    listedPorts.set(QStringList{"COM2", "COM10", "COM1"});
    QTest::ignoreMessage(QtDebugMsg, R"(List of ports: ("COM1", "COM10", "COM2"))");

    DialogPreferences dialog(nullptr);

    const QStringList sorted{"COM1", "COM10", "COM2"};
    QCOMPARE(labelTexts(dialog), sorted);
    QStringList boxPorts;
    for (const CheckBoxComPort *box : TestSupport::portBoxes(dialog)) {
        boxPorts << box->portName();
        QVERIFY(box->text().isEmpty());
    }
    QCOMPARE(boxPorts, sorted);
}

void tst_DialogPreferences::okStoresTickedPresentPorts_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("ticked");

    QTest::newRow("stored port gone") << QStringList{"COM7", "COM9"} << QStringList{"COM3", "COM7"}
                                      << QStringList{"COM7"};
    QTest::newRow("two stored, in display order")
        << QStringList{"COM9", "COM7"} << QStringList{"COM9", "COM7"}
        << QStringList{"COM7", "COM9"};
    QTest::newRow("no port present") << QStringList{} << QStringList{"COM1"} << QStringList{};
}

void tst_DialogPreferences::okStoresTickedPresentPorts()
{
    QFETCH(QStringList, listed);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, ticked);
    listedPorts.set(listed);
    ZelnorSettings().setPorts(stored);
    ZelnorSettings().setSendTime(true);

    DialogPreferences dialog(nullptr);
    QCOMPARE(tickedPorts(dialog), ticked);
    QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("cbTime"))->isChecked());

    click(dialog, "preferencesButtonOK");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(ZelnorSettings().ports(), ticked);
    QVERIFY(ZelnorSettings().sendTime());
}

void tst_DialogPreferences::refreshKeepsTicks()
{
    listedPorts.set(QStringList{"COM1", "COM2"});
    ZelnorSettings().setPorts({"COM1"});
    DialogPreferences dialog(nullptr);
    portBox(dialog, "COM2")->setChecked(true);

    listedPorts.set(QStringList{"COM3", "COM2", "COM1"});
    click(dialog, "preferencesButtonRefresh");
    QCOMPARE(labelTexts(dialog), (QStringList{"COM1", "COM2", "COM3"}));
    QCOMPARE(tickedPorts(dialog), (QStringList{"COM1", "COM2"}));

    // A port that went loses its row and its tick.
    listedPorts.set(QStringList{"COM2", "COM3"});
    click(dialog, "preferencesButtonRefresh");
    QCOMPARE(labelTexts(dialog), (QStringList{"COM2", "COM3"}));
    QCOMPARE(tickedPorts(dialog), QStringList{"COM2"});
    QCOMPARE(dialog.findChildren<CheckBoxComPort *>().size(), 2);

    click(dialog, "preferencesButtonOK");
    QCOMPARE(ZelnorSettings().ports(), QStringList{"COM2"});
}

void tst_DialogPreferences::resetWritesNothingUntilOk_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("written");

    QTest::newRow("Cancel") << QByteArray("preferencesButtonCancel") << false;
    QTest::newRow("OK") << QByteArray("preferencesButtonOK") << true;
}

void tst_DialogPreferences::resetWritesNothingUntilOk()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, written);
    listedPorts.set(QStringList{"COM1", "COM2"});
    ZelnorSettings().setPorts({"COM1", "COM2"});
    ZelnorSettings().setSendTime(true);
    ZelnorSettings().setAlarmLimits({0, 70});
    QFile file(ZelnorSettings().fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    DialogPreferences dialog(nullptr);
    click(dialog, "preferencesButtonReset");
    QCOMPARE(tickedPorts(dialog), QStringList());
    QVERIFY(!dialog.findChild<QCheckBox *>(QStringLiteral("cbTime"))->isChecked());
    QCOMPARE(shownLimit(dialog, "CellSpread"), QStringLiteral("on 100"));
    QCOMPARE(shownLimit(dialog, "Temperature"), QStringLiteral("on 55"));
    click(dialog, button.constData());

    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll() != before, written);
    QCOMPARE(ZelnorSettings().ports(), written ? QStringList() : (QStringList{"COM1", "COM2"}));
    QCOMPARE(ZelnorSettings().sendTime(), !written);
    const AlarmLimits limits = ZelnorSettings().alarmLimits();
    QCOMPARE(limits.cellSpread, written ? 100 : 0);
    QCOMPARE(limits.temperature, written ? 55 : 70);
}

void tst_DialogPreferences::alarmLimitsShownAndStored_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<AlarmLimits>("limits");
    QTest::addColumn<QString>("spread");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<AlarmLimits>("storedOnOk");

    QTest::newRow("nothing stored: both on by default")
        << false << AlarmLimits() << "on 100" << "on 55" << AlarmLimits{100, 55};
    QTest::newRow("limits of the user") << true << AlarmLimits{80, 45} << "on 80" << "on 45"
                                        << AlarmLimits{80, 45};
    QTest::newRow("spread off") << true << AlarmLimits{0, 60} << "off 100 (disabled)" << "on 60"
                                << AlarmLimits{0, 60};
    QTest::newRow("both off") << true << AlarmLimits{0, 0} << "off 100 (disabled)"
                              << "off 55 (disabled)" << AlarmLimits{0, 0};
    QTest::newRow("edited past the highest") << true << AlarmLimits{5000, 500} << "on 1000"
                                             << "on 120" << AlarmLimits{1000, 120};
}

void tst_DialogPreferences::alarmLimitsShownAndStored()
{
    QFETCH(bool, stored);
    QFETCH(AlarmLimits, limits);
    QFETCH(QString, spread);
    QFETCH(QString, temperature);
    QFETCH(AlarmLimits, storedOnOk);
    if (stored)
        ZelnorSettings().setAlarmLimits(limits);

    DialogPreferences dialog(nullptr);
    QCOMPARE(shownLimit(dialog, "CellSpread"), spread);
    QCOMPARE(shownLimit(dialog, "Temperature"), temperature);

    click(dialog, "preferencesButtonOK");
    const AlarmLimits written = ZelnorSettings().alarmLimits();
    QCOMPARE(written.cellSpread, storedOnOk.cellSpread);
    QCOMPARE(written.temperature, storedOnOk.temperature);
}

void tst_DialogPreferences::alarmChoiceStoredOnOk()
{
    DialogPreferences dialog(nullptr);
    dialog.findChild<QCheckBox *>(QStringLiteral("cbAlarmCellSpread"))->setChecked(false);
    dialog.findChild<QSpinBox *>(QStringLiteral("sbAlarmTemperature"))->setValue(70);
    QCOMPARE(shownLimit(dialog, "CellSpread"), QStringLiteral("off 100 (disabled)"));
    // Ticked again, the box takes input once more.
    auto *temperatureBox = dialog.findChild<QCheckBox *>(QStringLiteral("cbAlarmTemperature"));
    temperatureBox->setChecked(false);
    temperatureBox->setChecked(true);
    QCOMPARE(shownLimit(dialog, "Temperature"), QStringLiteral("on 70"));

    click(dialog, "preferencesButtonOK");
    const AlarmLimits written = ZelnorSettings().alarmLimits();
    QCOMPARE(written.cellSpread, 0);
    QCOMPARE(written.temperature, 70);
}

void tst_DialogPreferences::alarmLimitsOfferedAreThoseTheSettingsHold_data()
{
    QTest::addColumn<QString>("spinBox");
    QTest::addColumn<int>("highest");

    QTest::newRow("cell spread") << "sbAlarmCellSpread" << AlarmLimits::MaxCellSpread;
    QTest::newRow("temperature") << "sbAlarmTemperature" << AlarmLimits::MaxTemperature;
}

void tst_DialogPreferences::alarmLimitsOfferedAreThoseTheSettingsHold()
{
    QFETCH(QString, spinBox);
    QFETCH(int, highest);
    const DialogPreferences dialog(nullptr);
    const auto *spin = dialog.findChild<QSpinBox *>(spinBox);
    QVERIFY(spin);
    // 0 is the box left unticked.
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), highest);
}

void tst_DialogPreferences::toolTipsTellAdaptersApart_data()
{
    QTest::addColumn<PortEnumeration::Port>("port");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("USB adapter") << usbPort("ttyUSB0", "A1B2")
                                 << "ttyUSB0\nDescription: USB-Serial Controller\n"
                                    "Manufacturer: Prolific\nSerial number: A1B2\nUSB id: 067b:2303";
    QTest::newRow("same adapter, other serial number")
        << usbPort("ttyUSB1", "C3D4")
        << "ttyUSB1\nDescription: USB-Serial Controller\n"
           "Manufacturer: Prolific\nSerial number: C3D4\nUSB id: 067b:2303";
    PortEnumeration::Port builtIn;
    builtIn.name = QStringLiteral("ttyS0");
    builtIn.description = QStringLiteral("16550A");
    QTest::newRow("built-in port") << builtIn << "ttyS0\nDescription: 16550A";
    PortEnumeration::Port bare;
    bare.name = QStringLiteral("ttyS1");
    QTest::newRow("nothing known") << bare << "ttyS1: the system tells nothing more of this port.";
}

void tst_DialogPreferences::toolTipsTellAdaptersApart()
{
    QFETCH(PortEnumeration::Port, port);
    QFETCH(QString, toolTip);
    listedPorts.set(QList<PortEnumeration::Port>{port});

    DialogPreferences dialog(nullptr);

    QCOMPARE(TestSupport::portBoxes(dialog).size(), 1);
    QCOMPARE(TestSupport::portBoxes(dialog).first()->toolTip(), toolTip);
    const auto *form = dialog.findChild<QFormLayout *>(QStringLiteral("formLayout"));
    QCOMPARE(form->itemAt(0, QFormLayout::LabelRole)->widget()->toolTip(), toolTip);
}

void tst_DialogPreferences::addDevicePath_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("warning");

    // {dir} stands for the folder of the device files.
    QTest::newRow("device file") << QStringList{"ttyS0"} << "  {dir}/device "
                                 << QStringList{"ttyS0", "{dir}/device"} << QString();
    QTest::newRow("symbolic link") << QStringList{} << "{dir}/link" << QStringList{"{dir}/link"}
                                   << QString();
    QTest::newRow("path the system lists already")
        << QStringList{"{dir}/device", "ttyS0"} << "{dir}/device"
        << QStringList{"{dir}/device", "ttyS0"} << QString();
    QTest::newRow("no such device") << QStringList{"ttyS0"} << "{dir}/rfcomm0"
                                    << QStringList{"ttyS0"}
                                    << "There is no device at {dir}/rfcomm0.";
    QTest::newRow("not a full path")
        << QStringList{} << "rfcomm0" << QStringList{}
        << "Give the full path of the device, such as /dev/rfcomm0.";
}

void tst_DialogPreferences::addDevicePath()
{
    QFETCH(QStringList, listed);
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    QFETCH(QString, warning);
    const auto expand = [this](QString text) {
        return text.replace(QLatin1String("{dir}"), devices.path());
    };
    QStringList listedPaths;
    for (const QString &name : listed)
        listedPaths << expand(name);
    listedPorts.set(listedPaths);
    QStringList warnings;
    ModalAnswerer answerer([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            warnings << box->text();
        ModalAnswerer::reject(modal);
    });

    DialogPreferences dialog(nullptr);
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("preferencesPortPath"));
    auto *add = dialog.findChild<QPushButton *>(QStringLiteral("preferencesButtonAdd"));
    QVERIFY(!add->isEnabled());
    field->setText(expand(typed));
    QVERIFY(add->isEnabled());
    add->click();

    QStringList expectedRows;
    for (const QString &row : rows)
        expectedRows << expand(row);
    QCOMPARE(labelTexts(dialog), expectedRows);
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{expand(warning)});
    // A refused path stays to be mended; an added one is listed ticked.
    QCOMPARE(field->text().isEmpty(), warning.isEmpty());
    const QStringList stored = warning.isEmpty() ? QStringList{expand(typed).trimmed()}
                                                 : QStringList();
    QCOMPARE(tickedPorts(dialog), stored);

    click(dialog, "preferencesButtonOK");
    QCOMPARE(ZelnorSettings().ports(), stored);
}

void tst_DialogPreferences::returnInPathFieldAddsWithoutClosing()
{
    const QString path = devices.filePath(QStringLiteral("device"));
    DialogPreferences dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("preferencesPortPath"));
    field->setFocus();
    QTest::keyClicks(field, path);
    QTest::keyClick(field, Qt::Key_Return);

    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(tickedPorts(dialog), QStringList{path});
    QVERIFY(ZelnorSettings().ports().isEmpty());
}

void tst_DialogPreferences::storedDevicePathListedWhileItsFileExists()
{
    const QString device = devices.filePath(QStringLiteral("device"));
    const QString gone = devices.filePath(QStringLiteral("rfcomm0"));
    listedPorts.set(QStringList{"ttyS0"});
    ZelnorSettings().setPorts({gone, device});

    DialogPreferences dialog(nullptr);
    QCOMPARE(labelTexts(dialog), (QStringList{"ttyS0", device}));
    QCOMPARE(tickedPorts(dialog), QStringList{device});
    QCOMPARE(portBox(dialog, device)->toolTip(),
             device + QLatin1String("\nDescription: Added by its device path"));

    // Its row goes with its file, and comes back unticked with it.
    QVERIFY(QFile::remove(device));
    click(dialog, "preferencesButtonRefresh");
    QCOMPARE(labelTexts(dialog), QStringList{"ttyS0"});
    QVERIFY(TestSupport::writeFile(device, QByteArray()));
    click(dialog, "preferencesButtonRefresh");
    QCOMPARE(labelTexts(dialog), (QStringList{"ttyS0", device}));
    QCOMPARE(tickedPorts(dialog), QStringList());
}

QTEST_MAIN(tst_DialogPreferences)
#include "tst_dialogpreferences.moc"
