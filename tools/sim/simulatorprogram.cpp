/*
 * Builds one simulation from the options and runs it on the event loop. start() makes a telemetry
 * source, opens the port and the optional link and log, and hands the source and a way to send to
 * a session. Bytes from the port go to the command reader, whose signals come back here to be
 * reported; a stop command also ends the session's run. Losing the port ends the program, while
 * the end of a run does not.
 */
#include "simulatorprogram.h"

#include "faultinjector.h"
#include "noiseinjector.h"
#include "replaysource.h"
#include "runmodel.h"
#include "simulatoroptions.h"
#include "simulatorsession.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextStream>
#include <QTimer>

namespace {

// endl flushes, so whoever reads the output through a pipe sees the path and each event at once.
void say(const QString &line)
{
    static QTextStream out(stdout);
    out << line << Qt::endl;
}

void complain(const QString &line)
{
    static QTextStream err(stderr);
    err << QCoreApplication::applicationName() << ": " << line << Qt::endl;
}

// Control characters and bytes beyond ASCII in C escapes, so that a command
// full of garbage stays one readable line.
QString printable(const QByteArray &bytes)
{
    QString text;
    for (const char c : bytes) {
        // char may be signed, so the byte is compared as unsigned: 0x07 becomes \x07 and 0xE9
        // becomes \xe9.
        const uchar u = uchar(c);
        if (c == '\r')
            text += QLatin1String("\\r");
        else if (c == '\n')
            text += QLatin1String("\\n");
        else if (u < 32 || u > 126)
            text += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            text += QLatin1Char(c);
    }
    return text;
}

} // namespace

SimulatorProgram::SimulatorProgram(QObject *parent)
    : QObject(parent)
{
    connect(&m_port, &SimulatorPort::received, &m_commands, &CommandReader::feed);
    connect(&m_port, &SimulatorPort::lost, this, &SimulatorProgram::onPortLost);
    connect(&m_commands, &CommandReader::stopReceived, this, &SimulatorProgram::onStopReceived);
    connect(&m_commands, &CommandReader::clockReceived, this, &SimulatorProgram::onClockReceived);
    connect(&m_commands, &CommandReader::malformedCommand, this,
            &SimulatorProgram::onMalformedCommand);
    connect(&m_termination, &TerminationSignals::terminationRequested, qApp,
            &QCoreApplication::quit);
}

// Defined here, where SimulatorSession is a complete type, as the unique_ptr needs for deleting
// it.
SimulatorProgram::~SimulatorProgram() = default;

bool SimulatorProgram::fail(const QString &error)
{
    m_error = error;
    return false;
}

bool SimulatorProgram::start(const SimulatorOptions &options)
{
    std::unique_ptr<TelemetrySource> source;
    TelemetryLineMaker::Dialect dialect = options.dialect;
    // SimulatorOptions::read() leaves chemistry null for a replay, so only this branch may
    // dereference it. A replay file that fails to load returns before a port is opened.
    if (options.replayFile.isEmpty()) {
        source =
            RunModel::create(options.run, *options.chemistry, options.cellCount, options.interval);
        if (options.fault)
            source = std::make_unique<FaultInjector>(std::move(source), *options.fault);
    } else {
        auto replay = std::make_unique<ReplaySource>(options.interval);
        if (!replay->load(options.replayFile))
            return fail(replay->errorString());
        // The file decides the dialect, which is fetched before the move leaves replay empty.
        dialect = replay->dialect();
        source = std::move(replay);
    }

    if (!(options.port.isEmpty() ? m_port.openPseudoTerminal() : m_port.openDevice(options.port)))
        return fail(m_port.errorString());
    if (!options.link.isEmpty() && !m_link.create(options.link, m_port.path()))
        return fail(m_link.errorString());
    if (!options.logFile.isEmpty() && !openLog(options.logFile))
        return false;
    // Once the path is out, whoever reads it may use the link and the log.
    say(m_port.path());

    // The lambda uses m_port, which is declared before m_session and so outlives it.
    m_session = std::make_unique<SimulatorSession>(
        std::move(source), dialect, options.speed,
        [this](const QByteArray &bytes) { return m_port.send(bytes); });
    if (options.noiseRate > 0.0) {
        // A drawn seed is reported on standard error so that --seed can repeat the same noise.
        const quint32 seed =
            options.seedGiven ? options.seed : QRandomGenerator::global()->generate();
        if (!options.seedGiven)
            complain(tr("noise seed %1").arg(seed));
        m_session->setNoise(std::make_unique<NoiseInjector>(options.noiseRate, seed));
    }
    if (m_log.isOpen())
        m_session->setLog(&m_log);
    // Connected before the start, since a source with no records ends the run inside
    // SimulatorSession::start().
    connect(m_session.get(), &SimulatorSession::runEnded, this, &SimulatorProgram::onRunEnded);
    QTimer::singleShot(0, m_session.get(), &SimulatorSession::start);
    return true;
}

bool SimulatorProgram::openLog(const QString &fileName)
{
    m_log.setFileName(fileName);
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return fail(tr("Cannot write %1: %2").arg(fileName, m_log.errorString()));
    return true;
}

void SimulatorProgram::onClockReceived(const QDateTime &clock)
{
    say(tr("received #TIME, clock set to %1")
            .arg(clock.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
}

void SimulatorProgram::onStopReceived()
{
    // State and message both come before stop(), which clears the state and emits runEnded() at
    // once: "received #STOP" is thus printed ahead of "run aborted".
    const bool running = m_session->isRunning();
    say(running ? tr("received #STOP") : tr("received #STOP while idle"));
    m_session->stop();
}

void SimulatorProgram::onMalformedCommand(const QByteArray &command)
{
    complain(tr("malformed command ignored: \"%1\"").arg(printable(command)));
}

void SimulatorProgram::onRunEnded(bool completed)
{
    say(completed ? tr("run completed") : tr("run aborted"));
}

void SimulatorProgram::onPortLost(const QString &reason)
{
    complain(reason);
    QCoreApplication::exit(1);
}
