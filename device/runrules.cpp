#include "runrules.h"

#include "zelnor3data.h"

namespace {
bool sendsTime(const Zelnor3Data &record)
{
    return record.device != Zelnor3Data::Balvex;
}
} // namespace

bool RunRules::restarts(const Zelnor3Data &before, const Zelnor3Data &record)
{
    return sendsTime(record) && record.time == 0 && record.cellCount > 0 && before.time > 0;
}

bool RunRules::changes(const Zelnor3Data &before, const Zelnor3Data &record)
{
    if (record.cellCount != before.cellCount || record.cellType != before.cellType)
        return true;
    return sendsTime(record) && (record.time < before.time || record.mode != before.mode);
}

bool RunRules::continues(const Zelnor3Data &last, const Zelnor3Data &record)
{
    return record.device == last.device && record.mode == last.mode
           && record.cellCount == last.cellCount && record.cellType == last.cellType
           && (!sendsTime(record) || record.time >= last.time);
}
