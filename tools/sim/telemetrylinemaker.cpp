#include "telemetrylinemaker.h"

#include <QStringList>

namespace {

constexpr int BalvexCells = 12;

const char *const dialectNames[] = {"z3", "z2plus", "z2", "balvex"};

QString zeroPadded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QChar levelCharacter(int level)
{
    return QChar('0' + level / 10);
}

// Chemistry codes of the balancer, which knows four lithium kinds.
int balvexChemistryCode(int cellType)
{
    switch (cellType) {
    case Zelnor3Data::LiIo:
        return 5;
    case Zelnor3Data::LiPo:
        return 6;
    case Zelnor3Data::LiFe:
        return 7;
    case Zelnor3Data::LiHV:
        return 8;
    default:
        return 0;
    }
}

QChar balvexCurrentLetter(int current)
{
    switch (current) {
    case 250:
        return QLatin1Char('B');
    case 500:
        return QLatin1Char('C');
    case 750:
        return QLatin1Char('D');
    default:
        return QLatin1Char('A'); // no balancing current
    }
}

// The older dialects know charge and discharge; the sign of the current
// repeats the direction.
QString olderMode(const Zelnor3Data &record)
{
    return QLatin1String(record.mode == Zelnor3Data::Charge ? "C" : "D");
}

QString olderSign(const Zelnor3Data &record)
{
    return QLatin1String(record.mode == Zelnor3Data::Charge ? "+" : "-");
}

// Field 0 of both older dialects: mode, cells, chemistry code (one above the
// program's), a blank and the time.
QString olderHead(const Zelnor3Data &record)
{
    return QStringLiteral("#%1%2%3 %4")
        .arg(olderMode(record), zeroPadded(record.cellCount, 2), zeroPadded(record.cellType + 1, 2),
             zeroPadded(record.time, 5));
}

// The values after the head: the Zelnor 2+ packs the voltage and the signed
// current into one field of 5 + 1 + 5 characters, the Zelnor 2 gives the
// signed current a field of its own with 4 digits.
QByteArray olderLine(const Zelnor3Data &record, bool zelnor2Plus)
{
    return QStringLiteral("%1,%2%3%4%5,%6,%7")
        .arg(olderHead(record), zeroPadded(record.voltage, 5),
             zelnor2Plus ? QString() : QStringLiteral(","), olderSign(record),
             zeroPadded(record.current, zelnor2Plus ? 5 : 4), zeroPadded(record.temperature, 3),
             QString::number(record.energy))
        .toLatin1();
}

// Every one of the balancer's 12 cell slots is sent; those past the pack empty.
QByteArray balvexLine(const Zelnor3Data &record)
{
    QStringList cells;
    for (int i = 0; i < BalvexCells; ++i) {
        const bool counted = i < record.cellCount;
        cells << zeroPadded(counted ? record.cells[i].voltage : 0, 4)
              << QString(levelCharacter(counted ? record.cells[i].balanceLevel : 0));
    }
    return QStringLiteral("# %1%2%3%4")
        .arg(zeroPadded(record.cellCount, 2), zeroPadded(balvexChemistryCode(record.cellType), 2),
             QString(balvexCurrentLetter(record.ballansingCurrent)), cells.join(QLatin1Char(',')))
        .toLatin1();
}

} // namespace

QString TelemetryLineMaker::dialectName(Dialect dialect)
{
    return QLatin1String(dialectNames[dialect]);
}

bool TelemetryLineMaker::dialectFromName(const QString &name, Dialect *dialect)
{
    for (int d = Zelnor3; d <= Balvex; ++d) {
        if (name == QLatin1String(dialectNames[d])) {
            *dialect = Dialect(d);
            return true;
        }
    }
    return false;
}

TelemetryLineMaker::Dialect TelemetryLineMaker::dialectOfDevice(int device)
{
    switch (device) {
    case Zelnor3Data::Zelnor2:
        return Zelnor2;
    case Zelnor3Data::Zelnor2Plus:
        return Zelnor2Plus;
    case Zelnor3Data::Balvex:
        return Balvex;
    default:
        return Zelnor3;
    }
}

bool TelemetryLineMaker::carries(Dialect dialect, int mode, int cellType, int cellCount)
{
    switch (dialect) {
    case Zelnor3:
        return true;
    case Zelnor2Plus:
    case Zelnor2:
        return mode == Zelnor3Data::Charge || mode == Zelnor3Data::Discharge;
    case Balvex:
        return mode == Zelnor3Data::Balancing && balvexChemistryCode(cellType) != 0
            && cellCount <= BalvexCells;
    }
    return false;
}

QByteArray TelemetryLineMaker::telemetryLine(Dialect dialect, const Zelnor3Data &record)
{
    switch (dialect) {
    case Zelnor3:
        // The program's own data files keep exactly this layout.
        return record.toFileLine().toLatin1();
    case Zelnor2Plus:
        return olderLine(record, true);
    case Zelnor2:
        return olderLine(record, false);
    case Balvex:
        return balvexLine(record);
    }
    return QByteArray();
}

QByteArray TelemetryLineMaker::resistanceLine(const Zelnor3Data &record)
{
    QStringList tenths;
    for (int i = 0; i < Zelnor3Data::MaxCells; ++i)
        tenths << QString::number(i < record.cellCount ? qRound(record.cells[i].resistance * 10.0)
                                                       : 0);
    return '!' + tenths.join(QLatin1Char(',')).toLatin1();
}
