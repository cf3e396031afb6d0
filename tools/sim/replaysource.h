#ifndef REPLAYSOURCE_H
#define REPLAYSOURCE_H

#include "recordlist.h"
#include "telemetrylinemaker.h"
#include "telemetrysource.h"

#include <QCoreApplication>
#include <QString>

// Plays back the records of a data file at the pace of their own times.
class ReplaySource : public TelemetrySource
{
    Q_DECLARE_TR_FUNCTIONS(ReplaySource)

public:
    // `gapSeconds` stands in where the next record's time is not later than
    // the current one's, as where a file holds more than one run.
    explicit ReplaySource(double gapSeconds);

    // Reads the file; on failure errorString() tells why.
    bool load(const QString &fileName);
    QString errorString() const { return m_error; }
    // The dialect the file's records came in, in which they are sent again.
    TelemetryLineMaker::Dialect dialect() const;

    bool atEnd() const override { return m_next >= m_records.size(); }
    double secondsToNext() const override;
    void moveToNext() override;
    Zelnor3Data current() const override;

private:
    RecordList m_records;
    int m_next = 0; // the current record is the one before it
    double m_gapSeconds;
    QString m_error;
};

#endif // REPLAYSOURCE_H
