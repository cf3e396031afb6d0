#ifndef TELEMETRYLINEMAKER_H
#define TELEMETRYLINEMAKER_H

#include "zelnor3data.h"

#include <QByteArray>
#include <QString>

// Writes records as the devices send them, in any of the four dialects, and
// the cell-resistance lines of the newest one. Lines come without their line
// end.
//
// A dialect carries only part of a record: the two older ones a charge or a
// discharge without cells, the balancer its cells alone. The record must be
// one the dialect can carry (see carries()).
class TelemetryLineMaker
{
public:
    enum Dialect { Zelnor3, Zelnor2Plus, Zelnor2, Balvex };

    // The command-line names: "z3", "z2plus", "z2", "balvex".
    static QString dialectName(Dialect dialect);
    static bool dialectFromName(const QString &name, Dialect *dialect);
    // The dialect a record read from a data file came in.
    static Dialect dialectOfDevice(int device);

    // Whether the dialect can carry a run in `mode` of `cellCount` cells of
    // `cellType`.
    static bool carries(Dialect dialect, int mode, int cellType, int cellCount);
    // Only the newest dialect has a status letter, which tells how a run
    // ended, and cell-resistance lines.
    static bool hasStatusLetter(Dialect dialect) { return dialect == Zelnor3; }
    static bool hasResistanceLines(Dialect dialect) { return dialect == Zelnor3; }

    static QByteArray telemetryLine(Dialect dialect, const Zelnor3Data &record);
    // The record's 16 cell resistances in tenths of a milliohm.
    static QByteArray resistanceLine(const Zelnor3Data &record);
};

#endif // TELEMETRYLINEMAKER_H
