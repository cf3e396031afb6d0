#ifndef DATAFILE_H
#define DATAFILE_H

#include "balancechargeaccumulator.h"
#include "outcome.h"
#include "recordlist.h"
#include "zelnor3data.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <utility>

class QFile;
class TextLineReader;

// Reads the records of a data file and writes records to a telemetry file.
//
// Three kinds are read: the program's own telemetry file (one device line per
// record, possibly mixed with cell-resistance lines and other text), the older
// Zelnor 2 table file and the Balvex table file (".zbv"). Table rows are rebuilt
// into the line the device would have sent and decoded like a live line.
class DataFile
{
public:
    explicit DataFile(const QString &fileName);
    // A reader that puts the records into `records`, which records() is then.
    DataFile(const QString &fileName, RecordList &records);
    Q_DISABLE_COPY(DataFile)

    // Has handler(record) called with each record that the file's later lines
    // no longer change, in file order, while it is still whole: just before it
    // is stored compact. The last record has no successor to settle it; its
    // reader takes it from records() once the file is read.
    void onRecordSettled(std::function<void(Zelnor3Data &record)> handler)
    {
        m_recordSettled = std::move(handler);
    }

    // Reads the file; done when it held at least two records. After a format
    // error records() is empty: what was read before it is not used. A file
    // whose records do not fit in memory is refused the same way. A table row
    // whose values no device line carries is left out, and the outcome counts
    // those.
    Outcome read();
    // Writes the records as a telemetry file, each record that carries cell
    // resistances followed by its resistance line. A failed save (CannotWrite)
    // leaves the file that was there before untouched.
    Outcome write(const RecordList &records);
    // The lines that write() gives one record, each ending in a line feed.
    static QString recordLines(const Zelnor3Data &record);

    QString fileName() const { return m_fileName; }
    // The records read, with the balancing charge of balancer records summed up.
    const RecordList &records() const { return m_records; }
    // Hands the records over to their new owner; records() is empty afterwards.
    RecordList takeRecords() { return std::exchange(m_records, RecordList()); }
    const BalanceChargeAccumulator &balanceCharge() const { return m_balanceCharge; }

private:
    // Tells the kind of file by its name and first line and reads it: no
    // failure, HeaderError or DataError.
    Outcome::Failure readKind(QFile &file);
    Outcome::Failure readTelemetryFile(TextLineReader &lines, const QString &firstLine);
    // A line as QStringView or, of ASCII text, as its bytes (QLatin1String).
    template<typename View>
    void readTelemetryLine(View line);
    Outcome::Failure readZelnor2Table(TextLineReader &lines, const QString &firstLine);
    Outcome::Failure readBalvexTable(TextLineReader &lines);
    template<typename View>
    bool appendRecord(View line);
    // appendRecord for a table row, which counts as left out when it is dropped.
    bool appendTableRow(const QString &line);

    QString m_fileName;
    RecordList m_ownRecords;
    RecordList &m_records;
    std::function<void(Zelnor3Data &)> m_recordSettled;
    BalanceChargeAccumulator m_balanceCharge;
    int m_droppedRows = 0; // table rows read but left out
};

#endif // DATAFILE_H
