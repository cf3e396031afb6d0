#ifndef RUNMEASUREMENT_H
#define RUNMEASUREMENT_H

class GraphStore;

// What a run did between two moments: how long it took, how far the pack
// voltage moved, the charge that flowed and its mean current. The moments
// are the samples that bound the stretch: the first at or after the earlier
// time and the last at or before the later one, whichever order the times
// come in.
class RunMeasurement
{
public:
    RunMeasurement(const GraphStore &store, double from, double to);

    // False when no sample lies between the two times.
    bool isValid() const { return m_valid; }
    double startTime() const { return m_startTime; } // s
    double duration() const { return m_duration; } // s
    double voltageChange() const { return m_voltageChange; } // V, the later less the earlier
    // The current integrated over the stretch, sample to sample.
    double charge() const { return m_charge; } // mAh
    // The charge over the duration; 0 over no time.
    double meanCurrent() const; // A

private:
    bool m_valid = false;
    double m_startTime = 0.0;
    double m_duration = 0.0;
    double m_voltageChange = 0.0;
    double m_charge = 0.0;
};

#endif // RUNMEASUREMENT_H
