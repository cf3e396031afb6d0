#ifndef SPLITTINGPARSER_H
#define SPLITTINGPARSER_H

#include "zelnor3data.h"

#include <QString>

// The telemetry decoder as the program first had it: the line is split into a
// list of fields, and each dialect reads its fields from that list. The tests
// hold the program's scanning decoder against it, record for record.
namespace SplittingParser {

// Decodes the line into the record by the same rules as Zelnor3Data::parse.
bool parse(Zelnor3Data &record, const QString &line);
// Applies a cell-resistance line by the same rules as Zelnor3Data::parseResistances.
bool parseResistances(Zelnor3Data &record, const QString &line);

} // namespace SplittingParser

#endif // SPLITTINGPARSER_H
