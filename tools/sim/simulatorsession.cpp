/*
 * Sends the records of a source one by one at their due times. start() sets the clock, then
 * scheduleNext() and sendNext() take turns through a single-shot timer until the source is at its
 * end or stop() cuts in; both ways finish in end().
 */
#include "simulatorsession.h"

#include <QFileDevice>

#include <cmath>

SimulatorSession::SimulatorSession(std::unique_ptr<TelemetrySource> source,
                                   TelemetryLineMaker::Dialect dialect, double speed, Sender send,
                                   QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_dialect(dialect)
    , m_speed(speed)
    , m_send(std::move(send))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SimulatorSession::sendNext);
}

void SimulatorSession::setNoise(std::unique_ptr<NoiseInjector> noise)
{
    m_noise = std::move(noise);
}

void SimulatorSession::setLog(QFileDevice *log)
{
    m_log = log;
}

void SimulatorSession::start()
{
    m_running = true;
    m_clock.start();
    m_dueMs = 0.0;
    scheduleNext();
}

void SimulatorSession::stop()
{
    if (!m_running)
        return;
    m_timer.stop();
    // Before the first record there is nothing to repeat as aborted, so a stop then sends no line.
    if (m_sentRecord && TelemetryLineMaker::hasStatusLetter(m_dialect)) {
        Zelnor3Data aborted = m_source->current();
        aborted.flag3 = 'M';
        aborted.resistancesValid = false; // the cells were reported already
        sendRecord(aborted);
    }
    end(false);
}

// The schedule keeps to the simulated clock: a late timer makes the next
// record come sooner, never the whole run later.
void SimulatorSession::scheduleNext()
{
    if (m_source->atEnd()) {
        end(true);
        return;
    }
    // Due times add up from the start: at 1 s and speed 10 the third record is due at 300 ms. If
    // the clock shows 230.4 ms, the wait of 69.6 is rounded up to 70 so as not to send early.
    m_dueMs += m_source->secondsToNext() * 1000.0 / m_speed;
    const double waitMs = m_dueMs - double(m_clock.nsecsElapsed()) / 1e6;
    m_timer.start(waitMs > 0 ? int(std::ceil(waitMs)) : 0);
}

void SimulatorSession::sendNext()
{
    m_source->moveToNext();
    sendRecord(m_source->current());
    scheduleNext();
}

void SimulatorSession::sendRecord(const Zelnor3Data &record)
{
    m_sentRecord = true;
    sendLine(TelemetryLineMaker::telemetryLine(m_dialect, record));
    if (record.resistancesValid && TelemetryLineMaker::hasResistanceLines(m_dialect))
        sendLine(TelemetryLineMaker::resistanceLine(record));
}

void SimulatorSession::sendLine(const QByteArray &line)
{
    bool whole = true;
    const QByteArray bytes = m_noise ? m_noise->pass(line, &whole) : line + "\r\n";
    // The log gets the line without noise or carriage return, and only if it was accepted whole.
    if (m_send(bytes) && whole && m_log) {
        m_log->write(line + '\n');
        // Whoever compares the log with what arrived may read it at any time.
        m_log->flush();
    }
}

void SimulatorSession::end(bool completed)
{
    // Cleared first, so slots of runEnded() already find the session idle.
    m_running = false;
    emit runEnded(completed);
}
