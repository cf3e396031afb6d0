#ifndef RUNRULES_H
#define RUNRULES_H

class Zelnor3Data;

// How the telemetry of one port is cut into runs, each shown in a window of
// its own. Each rule weighs a decoded record against the run's record before
// it, or against the last record of a run that was cut off.
class RunRules
{
public:
    // A device that sends its time began a new process: the record has time 0
    // and cells, and the record before had a later time. Repeated time 0
    // belongs to the process it began.
    static bool restarts(const Zelnor3Data &before, const Zelnor3Data &record);
    // The record goes on in the run, but shows that the device went on with
    // something else: for a charger another mode, cell count or chemistry, or
    // a time that went back; for a balancer, which sends no time and balances
    // only, another cell count or chemistry.
    static bool changes(const Zelnor3Data &before, const Zelnor3Data &record);
    // The record goes on with the run whose last record is `last`: the same
    // device kind, mode, cell count and chemistry, and for a charger a time
    // not earlier than the last one's.
    static bool continues(const Zelnor3Data &last, const Zelnor3Data &record);
};

#endif // RUNRULES_H
