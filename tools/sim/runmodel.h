#ifndef RUNMODEL_H
#define RUNMODEL_H

#include "simulatedpack.h"
#include "telemetrysource.h"

#include <QString>
#include <QVector>

#include <memory>

// A device process on a simulated pack, reported at a fixed interval: the
// physics of one kind of run lives in a subclass's step(). The last record of
// a run that ends by itself carries the status letter of a completed process.
class RunModel : public TelemetrySource
{
public:
    enum Kind { LithiumCharge, NimhCharge, Discharge, Balance };

    // The run's model, or null when the kind does not suit the chemistry or
    // the cell count (see supports()).
    static std::unique_ptr<RunModel> create(Kind kind, const CellChemistry &chemistry,
                                            int cellCount, double reportInterval);
    static bool supports(Kind kind, const CellChemistry &chemistry, int cellCount);
    // The process mode (Zelnor3Data::Mode) a device reports for the kind.
    static int modeOf(Kind kind);
    // The command-line names of the kinds: "liion-charge", "nimh-charge", ...
    static QString kindName(Kind kind);
    static bool kindFromName(const QString &name, Kind *kind);

    bool atEnd() const override { return m_finished; }
    double secondsToNext() const override { return m_reportInterval; }
    void moveToNext() override;
    Zelnor3Data current() const override;

protected:
    RunModel(Kind kind, const CellChemistry &chemistry, int cellCount, double stateOfCharge,
             double spread, double reportInterval);

    // Moves the run on by at most one second; calls finish() when the device
    // would end the process.
    virtual void step(double seconds) = 0;
    void finish() { m_finished = true; }
    // The charge moved so far grows by `current` over `seconds`.
    void countEnergy(double current, double seconds);
    // Lithium packs are reported with their cells and balancer.
    bool reportsCells() const { return m_pack.chemistry().lithium; }
    // The pack voltage as the device reports it: with cells, their sum.
    int reportedVoltage() const;

    SimulatedPack m_pack;
    double m_current = 0.0; // mA through the pack, positive charges
    int m_balancingCurrent = 0; // mA
    QVector<int> m_levels; // balancing level of each cell, percent

private:
    int reportedTime() const;

    int m_mode;
    double m_reportInterval;
    double m_time = 0.0;
    double m_energy = 0.0;
    bool m_finished = false;
    bool m_resistancesDue = false;
    int m_lastResistanceMinute = -1;
};

#endif // RUNMODEL_H
