// Waiting for lost ports: which ports are tried at each retry, and which are
// still waited for afterwards. The opener stands in for opening a reader.
#include "portreconnector.h"

#include <QtTest>

#include <memory>

namespace {

const QString portA = QStringLiteral("/dev/ttyUSB0");
const QString portB = QStringLiteral("/dev/ttyUSB1");

} // namespace

class tst_PortReconnector : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void portForgottenDuringAnOpeningIsNotTried();
    void reconnectedPortIsNoLongerWaitedFor();

private:
    QStringList reconnectedPorts() const;

    // The ports the opener was asked to open, in order.
    QStringList tried;
    std::unique_ptr<QSignalSpy> reconnected;
};

void tst_PortReconnector::init()
{
    tried.clear();
    reconnected.reset();
}

QStringList tst_PortReconnector::reconnectedPorts() const
{
    QStringList ports;
    for (const QList<QVariant> &arguments : qAsConst(*reconnected))
        ports << arguments.at(0).toString();
    return ports;
}

void tst_PortReconnector::portForgottenDuringAnOpeningIsNotTried()
{
    PortReconnector *reconnector = nullptr;
    PortReconnector waiting([&](const QString &port) {
        tried << port;
        // Opening A runs the event loop, in which the user stops waiting for B.
        reconnector->forget(portB);
        return port == portA;
    });
    reconnector = &waiting;
    reconnected = std::make_unique<QSignalSpy>(&waiting, &PortReconnector::reconnected);
    waiting.watch(portA);
    waiting.watch(portB);

    QTRY_VERIFY_WITH_TIMEOUT(!tried.isEmpty(), 4 * PortReconnector::RetryIntervalMs);
    QCOMPARE(tried, QStringList{portA});
    QCOMPARE(reconnectedPorts(), QStringList{portA});
    QCOMPARE(waiting.waitingPorts(), QStringList());
}

void tst_PortReconnector::reconnectedPortIsNoLongerWaitedFor()
{
    // A comes back at once, B stays away.
    PortReconnector waiting([this](const QString &port) {
        tried << port;
        return port == portA;
    });
    reconnected = std::make_unique<QSignalSpy>(&waiting, &PortReconnector::reconnected);
    waiting.watch(portA);
    waiting.watch(portB);

    QTRY_VERIFY_WITH_TIMEOUT(tried.count(portB) >= 2, 6 * PortReconnector::RetryIntervalMs);
    QCOMPARE(tried.count(portA), 1);
    QCOMPARE(reconnectedPorts(), QStringList{portA});
    QVERIFY(!waiting.isWaitingFor(portA));
    QCOMPARE(waiting.waitingPorts(), QStringList{portB});
}

QTEST_MAIN(tst_PortReconnector)
#include "tst_portreconnector.moc"
