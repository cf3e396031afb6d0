#ifndef ALARMCHECK_H
#define ALARMCHECK_H

#include <QVector>

class Zelnor3Data;

// The limits a live run is watched against; 0 switches a limit off.
struct AlarmLimits
{
    // The highest limits the user can choose.
    static constexpr int MaxCellSpread = 1000;
    static constexpr int MaxTemperature = 120;

    int cellSpread = 100; // mV between the highest and the lowest cell
    int temperature = 55; // degrees Celsius
};

// Watches the records of one run for a pack that needs the user at once: cells
// drifting apart, or a pack heating up. A condition raises its alarm once it
// has held for HoldRecords records in a row, so that one noisy line raises
// nothing, and raises it again only after it has been clear for ClearRecords
// records. A record that does not carry a quantity (no cells, no temperature
// reading) leaves that quantity's condition as it was.
class AlarmCheck
{
public:
    enum Kind { CellSpread, Temperature };

    struct Alarm
    {
        Kind kind;
        // The record's: mV for the spread, tenths of a degree for the
        // temperature; wide enough for the spread of any two cell readings.
        qint64 value;
        int limit; // mV or degrees Celsius, as AlarmLimits has it
    };

    static constexpr int HoldRecords = 3;
    static constexpr int ClearRecords = 30;

    // The alarms that the next record of the run raises, in the order of Kind.
    QVector<Alarm> check(const Zelnor3Data &record, const AlarmLimits &limits);

private:
    struct Condition
    {
        // Counts one more reading; true when it raises the alarm.
        bool observe(bool holds);

        int heldFor = 0;
        int clearFor = 0;
        bool raised = false;
    };

    Condition spread;
    Condition temperature;
};

#endif // ALARMCHECK_H
