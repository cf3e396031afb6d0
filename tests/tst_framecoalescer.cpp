// Work done at most once a frame, however often it is asked for.
#include "framecoalescer.h"

#include <QElapsedTimer>
#include <QtTest>

class TstFrameCoalescer : public QObject
{
    Q_OBJECT

private slots:
    void burstRunsOnce();
    void steadyRequestsDoNotPutTheWorkOff();
    void requestAfterTheFrameRunsAgain();
};

void TstFrameCoalescer::burstRunsOnce()
{
    int runs = 0;
    QObject owner;
    FrameCoalescer frame([&runs] { ++runs; }, &owner);
    for (int i = 0; i < 100; ++i)
        frame.request();
    QCOMPARE(runs, 0);
    QTRY_COMPARE(runs, 1);
    QTest::qWait(5 * FrameCoalescer::FrameMs);
    QCOMPARE(runs, 1);
}

// Requests that come more often than frames still see the work done, frame
// after frame.
void TstFrameCoalescer::steadyRequestsDoNotPutTheWorkOff()
{
    int runs = 0;
    QObject owner;
    FrameCoalescer frame([&runs] { ++runs; }, &owner);
    QElapsedTimer elapsed;
    elapsed.start();
    while (runs < 3) {
        QVERIFY2(elapsed.elapsed() < 10000, "the work never came round");
        frame.request();
        QTest::qWait(FrameCoalescer::FrameMs / 4);
    }
}

void TstFrameCoalescer::requestAfterTheFrameRunsAgain()
{
    int runs = 0;
    QObject owner;
    FrameCoalescer frame([&runs] { ++runs; }, &owner);
    frame.request();
    QTRY_COMPARE(runs, 1);
    frame.request();
    QTRY_COMPARE(runs, 2);
}

QTEST_MAIN(TstFrameCoalescer)
#include "tst_framecoalescer.moc"
