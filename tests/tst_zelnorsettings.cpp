/*
 * Tests the settings class against a real ini file. Most tests store a value through one
 * ZelnorSettings object and read it back through a second one. Objects on the same file share a
 * cache within one process, so a matching read alone does not prove that anything reached the
 * disk; some tests therefore also open the file and look at its text. The rest check defaults, the
 * limits put on stored alarm values, and which stored ports count as present.
 */
#include "alarmcheck.h"
#include "listedports.h"
#include "testsupport.h"
#include "zelnorsettings.h"

#include <QFile>
#include <QSerialPortInfo>
#include <QTemporaryDir>
#include <QtTest>

class TstZelnorSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void locationFollowsApplicationIdentity();
    void defaultsWhenNothingStored();
    void portsWrittenByOneAreReadByTheNext();
    void setPortsWritesToDiskAtOnce();
    void sendTimeWrittenByOneIsReadByTheNext_data();
    void sendTimeWrittenByOneIsReadByTheNext();
    void plainKeyWrittenByOneIsReadByTheNext();
    void alarmLimitsRead_data();
    void alarmLimitsRead();
    void alarmLimitsWrittenByOneAreReadByTheNext();
    void presentAmong_data();
    void presentAmong();
    void presentPortsKeepsOnlyAttachedPorts();
    void presentPortsKeepDevicePathsWhileTheirFileExists();
};

// Runs once, ahead of init() and the first test, so the application is prepared before a
// ZelnorSettings is built.
void TstZelnorSettings::initTestCase()
{
    TestSupport::prepareApplication();
}

void TstZelnorSettings::init()
{
    // Qt Test calls init() before each test function and again before each data row, so one row's
    // stored values do not leak into the next.
    TestSupport::clearSettings();
}

void TstZelnorSettings::locationFollowsApplicationIdentity()
{
    ZelnorSettings settings;
    QCOMPARE(settings.format(), QSettings::IniFormat);
    QCOMPARE(settings.scope(), QSettings::UserScope);
    QCOMPARE(settings.organizationName(), QStringLiteral("Dunmar"));
    QCOMPARE(settings.applicationName(), QStringLiteral("ZelnorGraph"));
    // Only the tail of the path is compared, since the folders in front of it differ between
    // machines.
    QVERIFY2(settings.fileName().endsWith(QStringLiteral("/Dunmar/ZelnorGraph.ini")),
             qPrintable(settings.fileName()));
}

void TstZelnorSettings::defaultsWhenNothingStored()
{
    ZelnorSettings settings;
    QVERIFY(settings.ports().isEmpty());
    QCOMPARE(settings.sendTime(), false);
}

void TstZelnorSettings::portsWrittenByOneAreReadByTheNext()
{
    // COM7 stands before COM3 on purpose: the comparison fails if the list comes back sorted.
    const QStringList ports{QStringLiteral("COM7"), QStringLiteral("COM3")};
    ZelnorSettings().setPorts(ports);
    QCOMPARE(ZelnorSettings().ports(), ports);
}

void TstZelnorSettings::setPortsWritesToDiskAtOnce()
{
    ZelnorSettings settings;
    settings.setPorts({QStringLiteral("COM12")});

    // The writing object is still alive here, so its destructor cannot have saved the value;
    // setPorts() itself must have.
    QFile file(settings.fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("COM12"));
}

void TstZelnorSettings::sendTimeWrittenByOneIsReadByTheNext_data()
{
    QTest::addColumn<bool>("sendTime");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TstZelnorSettings::sendTimeWrittenByOneIsReadByTheNext()
{
    QFETCH(bool, sendTime);
    // Stores the opposite first, so that the wanted value is a real change. In the "off" row a
    // setter that did nothing would otherwise go unnoticed by the last comparison, because false
    // is also the default.
    ZelnorSettings().setSendTime(!sendTime);
    {
        ZelnorSettings settings;
        settings.setSendTime(sendTime);
        QFile file(settings.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(sendTime ? "sendTime=true" : "sendTime=false"));
    }
    QCOMPARE(ZelnorSettings().sendTime(), sendTime);
}

void TstZelnorSettings::plainKeyWrittenByOneIsReadByTheNext()
{
    ZelnorSettings().setValue("capacitydisplay/pos", QPoint(40, 50));
    QCOMPARE(ZelnorSettings().value("capacitydisplay/pos").toPoint(), QPoint(40, 50));
}

void TstZelnorSettings::alarmLimitsRead_data()
{
    // An invalid QVariant in the first two columns means that the key is not stored at all.
    QTest::addColumn<QVariant>("cellSpread");
    QTest::addColumn<QVariant>("temperature");
    QTest::addColumn<int>("readSpread");
    QTest::addColumn<int>("readTemperature");

    QTest::newRow("absent") << QVariant() << QVariant() << 100 << 55;
    QTest::newRow("stored") << QVariant(80) << QVariant(45) << 80 << 45;
    QTest::newRow("both off") << QVariant(0) << QVariant(0) << 0 << 0;
    // Values parsed from an ini file come back as text, so digits in a string must count as a
    // number.
    QTest::newRow("text as the file has it") << QVariant("150") << QVariant("60") << 150 << 60;
    // Text that is no number gives the defaults, 100 and 55.
    QTest::newRow("no number") << QVariant("many") << QVariant("hot") << 100 << 55;
    // Negative values give the defaults and not 0, because 0 is a valid stored value, as the "both
    // off" row shows.
    QTest::newRow("negative") << QVariant(-5) << QVariant(-1) << 100 << 55;
    // Held to the highest limits the preferences offer.
    QTest::newRow("the highest") << QVariant(1000) << QVariant(120) << 1000 << 120;
    QTest::newRow("just above the highest") << QVariant(1001) << QVariant(121) << 1000 << 120;
    // 214748365 still fits a 32 bit int, but ten times that is 2147483650, just above the maximum
    // of 2147483647. The limit has to be applied before any such multiplication.
    QTest::newRow("tenths past the int range")
        << QVariant("214748365") << QVariant("214748365") << 1000 << 120;
    // Too big for a 32 bit int, yet still a number: it must end at the highest limit and not at
    // the default.
    QTest::newRow("past the int range")
        << QVariant("9000000000") << QVariant("9000000000") << 1000 << 120;
}

void TstZelnorSettings::alarmLimitsRead()
{
    QFETCH(QVariant, cellSpread);
    QFETCH(QVariant, temperature);
    QFETCH(int, readSpread);
    QFETCH(int, readTemperature);
    {
        ZelnorSettings settings;
        if (cellSpread.isValid())
            settings.setValue("alarm/cellSpread", cellSpread);
        if (temperature.isValid())
            settings.setValue("alarm/temperature", temperature);
    }

    const AlarmLimits limits = ZelnorSettings().alarmLimits();
    QCOMPARE(limits.cellSpread, readSpread);
    QCOMPARE(limits.temperature, readTemperature);
}

void TstZelnorSettings::alarmLimitsWrittenByOneAreReadByTheNext()
{
    ZelnorSettings settings;
    settings.setAlarmLimits({120, 0});

    QFile file(settings.fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    // Expects both keys next to each other under one group, with the 0 written out and not left
    // away.
    QVERIFY(contents.contains("[alarm]\ncellSpread=120\ntemperature=0\n"));
    const AlarmLimits limits = ZelnorSettings().alarmLimits();
    QCOMPARE(limits.cellSpread, 120);
    QCOMPARE(limits.temperature, 0);
}

void TstZelnorSettings::presentAmong_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("present");

    // COM3 is stored but not attached and COM9 is attached but not stored, so both drop out.
    QTest::newRow("one of two attached")
        << QStringList{"COM3", "COM7"} << QStringList{"COM7", "COM9"} << QStringList{"COM7"};
    QTest::newRow("enumeration order wins")
        << QStringList{"COM7", "COM3"} << QStringList{"COM3", "COM5", "COM7"}
        << QStringList{"COM3", "COM7"};
    QTest::newRow("nothing stored") << QStringList{} << QStringList{"COM1"} << QStringList{};
    QTest::newRow("nothing attached") << QStringList{"COM1"} << QStringList{} << QStringList{};
    QTest::newRow("names compared exactly")
        << QStringList{"com1", "ttyUSB0"} << QStringList{"COM1", "ttyUSB0"}
        << QStringList{"ttyUSB0"};
}

void TstZelnorSettings::presentAmong()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, available);
    QFETCH(QStringList, present);
    QCOMPARE(ZelnorSettings::presentAmong(stored, available), present);
}

void TstZelnorSettings::presentPortsKeepsOnlyAttachedPorts()
{
    // The expected list comes from the machine running the test and may be empty; then only the
    // invented name is stored and nothing may remain.
    QStringList attached;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        attached << info.portName();
    // The invented name is appended to a copy, so attached stays usable as the expected result.
    ZelnorSettings().setPorts(QStringList(attached) << QStringLiteral("NOT-A-PORT-9"));

    QCOMPARE(ZelnorSettings().presentPorts(), attached);
}

void TstZelnorSettings::presentPortsKeepDevicePathsWhileTheirFileExists()
{
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("rfcomm0"));
    const QString link = dir.filePath(QStringLiteral("zelnor"));
    const QString gone = dir.filePath(QStringLiteral("rfcomm1"));
    QVERIFY(TestSupport::writeFile(device, QByteArray()));
    QVERIFY(QFile::link(device, link));
    const ListedPorts listed(QStringList{"ttyUSB1", "ttyUSB0"});
    // The link is stored ahead of the device and gone is never created, so the result shows both
    // the order of the paths and the check for their file.
    ZelnorSettings().setPorts({gone, link, "ttyUSB0", "rfcomm2", device, "ttyUSB1"});

    // Listed ports in the system's order, then the paths in stored order; a
    // plain name the system does not list is no path.
    QCOMPARE(ZelnorSettings().presentPorts(), (QStringList{"ttyUSB1", "ttyUSB0", link, device}));

    // Without its target the link counts as missing too, so removing one file takes both paths out
    // of the result.
    QVERIFY(QFile::remove(device));
    QCOMPARE(ZelnorSettings().presentPorts(), (QStringList{"ttyUSB1", "ttyUSB0"}));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstZelnorSettings)
#include "tst_zelnorsettings.moc"
