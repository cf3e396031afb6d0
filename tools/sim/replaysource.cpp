#include "replaysource.h"

#include "datafile.h"

namespace {

// The simulator's own words for a file it cannot play.
QString failureText(const Outcome &outcome)
{
    switch (outcome.failure()) {
    case Outcome::HeaderError:
    case Outcome::DataError:
        return ReplaySource::tr("Format error in %1").arg(outcome.subject());
    case Outcome::NoData:
        return ReplaySource::tr("No data in file.");
    case Outcome::OutOfMemory:
        return ReplaySource::tr("Not enough memory to open file %1").arg(outcome.subject());
    default:
        return ReplaySource::tr("Can not open file %1: %2")
            .arg(outcome.subject(), outcome.systemReason());
    }
}

} // namespace

ReplaySource::ReplaySource(double gapSeconds)
    : m_gapSeconds(gapSeconds)
{
}

bool ReplaySource::load(const QString &fileName)
{
    DataFile file(fileName);
    const Outcome read = file.read();
    if (!read) {
        m_error = tr("%1: %2").arg(fileName, failureText(read));
        return false;
    }
    m_records = file.takeRecords();
    m_next = 0;
    return true;
}

TelemetryLineMaker::Dialect ReplaySource::dialect() const
{
    return TelemetryLineMaker::dialectOfDevice(m_records.isEmpty() ? Zelnor3Data::Zelnor3
                                                                   : m_records.first().device);
}

double ReplaySource::secondsToNext() const
{
    if (m_next == 0 || atEnd())
        return 0.0;
    const int gap = m_records[m_next].time - m_records[m_next - 1].time;
    return gap > 0 ? gap : m_gapSeconds;
}

void ReplaySource::moveToNext()
{
    if (!atEnd())
        ++m_next;
}

Zelnor3Data ReplaySource::current() const
{
    return m_next > 0 ? m_records[m_next - 1] : Zelnor3Data();
}
