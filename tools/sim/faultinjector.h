#ifndef FAULTINJECTOR_H
#define FAULTINJECTOR_H

#include "cellchemistry.h"
#include "telemetrylinemaker.h"
#include "telemetrysource.h"

#include <QString>

#include <memory>

// Plays a pack fault into the records of a run, growing with the run's time:
// the last cell drifting away from the others, or the pack heating up past
// 60 degrees Celsius. The run itself goes on as before; only what the device
// reports changes.
class FaultInjector : public TelemetrySource
{
public:
    enum Fault { Spread, Hot };

    static constexpr double SpreadDrift = 20.0; // mV per simulated minute
    static constexpr double MaxDrift = 500.0; // mV
    static constexpr double HeatingRate = 3.0; // degrees Celsius per simulated minute
    static constexpr double HotTemperature = 68.0; // degrees Celsius, where the heating stops

    // The fault of a command-line name: "spread", "hot".
    static bool faultFromName(const QString &name, Fault *fault);
    // Whether the records of a run in the dialect on the chemistry carry what
    // the fault changes: the cells for the spread, the temperature for the heat.
    static bool shows(Fault fault, TelemetryLineMaker::Dialect dialect,
                      const CellChemistry &chemistry);

    FaultInjector(std::unique_ptr<TelemetrySource> run, Fault fault);

    bool atEnd() const override { return m_run->atEnd(); }
    double secondsToNext() const override { return m_run->secondsToNext(); }
    void moveToNext() override { m_run->moveToNext(); }
    Zelnor3Data current() const override;

private:
    std::unique_ptr<TelemetrySource> m_run;
    Fault m_fault;
};

#endif // FAULTINJECTOR_H
