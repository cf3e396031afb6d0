#ifndef SIMULATORSESSION_H
#define SIMULATORSESSION_H

#include "noiseinjector.h"
#include "telemetrylinemaker.h"
#include "telemetrysource.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QFileDevice;

// Plays one run to a port: sends each record of its source in the session's
// dialect when the record is due, simulated time running `speed` times as
// fast as real time, with cell-resistance lines where the dialect has them.
// After the last record, or a stop, the session stays idle.
class SimulatorSession : public QObject
{
    Q_OBJECT

public:
    // `send` puts bytes on the line and returns false when they could not go
    // out at all.
    using Sender = std::function<bool(const QByteArray &bytes)>;

    SimulatorSession(std::unique_ptr<TelemetrySource> source, TelemetryLineMaker::Dialect dialect,
                     double speed, Sender send, QObject *parent = nullptr);

    void setNoise(std::unique_ptr<NoiseInjector> noise);
    // Every line that goes out whole is written to `log`, one per line.
    void setLog(QFileDevice *log);

    bool isRunning() const { return m_running; }

public slots:
    void start();
    // The device's stop: the run ends at once, in the newest dialect with the
    // status letter of a process aborted by the user.
    void stop();

signals:
    void runEnded(bool completed);

private:
    void sendNext();
    void scheduleNext();
    void sendRecord(const Zelnor3Data &record);
    void sendLine(const QByteArray &line);
    void end(bool completed);

    std::unique_ptr<TelemetrySource> m_source;
    TelemetryLineMaker::Dialect m_dialect;
    double m_speed;
    Sender m_send;
    std::unique_ptr<NoiseInjector> m_noise;
    QFileDevice *m_log = nullptr;
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_dueMs = 0.0; // when the next record is due, on m_clock
    bool m_running = false;
    bool m_sentRecord = false;
};

#endif // SIMULATORSESSION_H
