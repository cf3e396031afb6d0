#ifndef CSVEXPORT_H
#define CSVEXPORT_H

#include "outcome.h"

#include <QString>
#include <QStringList>

class GraphStore;

// A run's records as a CSV table (RFC 4180) for spreadsheets and
// scripts: a header row naming each column with its unit, then one row per
// record. Numbers are written with a decimal point and no digit grouping,
// whatever the locale; a field without a value is left empty.
//
// Columns: time_s, voltage_V, current_A, temperature_C (empty without a
// reading), charge_mAh, resistance_mOhm (empty when 0), slope_mV_min (empty
// while the slope settles), and for balancer data, for every cell the run has,
// cellN_V, cellN_level_pct and cellN_resistance_mOhm (empty when not measured).
class CsvExport
{
public:
    explicit CsvExport(const GraphStore &store);

    QStringList header() const;
    // The fields of the row of record index, 0 <= index < sampleCount().
    QStringList row(int index) const;

    // Writes the table to the file. The file appears, or replaces the one
    // there, only once it is complete; on failure nothing is left behind.
    Outcome save(const QString &fileName) const;

    // A field as the table carries it: in double quotes, with its own quotes
    // doubled, when it holds a comma, a quote or a line break.
    static QString quoted(const QString &field);

private:
    static void appendLine(QString *text, const QStringList &fields);

    const GraphStore &store;
};

#endif // CSVEXPORT_H
