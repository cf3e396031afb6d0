#include "replaysource.h"

#include "datafile.h"

ReplaySource::ReplaySource(double gapSeconds)
    : m_gapSeconds(gapSeconds)
{
}

bool ReplaySource::load(const QString &fileName)
{
    DataFile file(fileName);
    if (!file.read()) {
        m_error = tr("%1: %2").arg(fileName, file.statusMessage());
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
