#ifndef RUNSUMMARY_H
#define RUNSUMMARY_H

class RecordList;

// What a run came to, over the records it holds: how long it lasted, the
// charge it moved, its highest temperature and its largest cell spread.
class RunSummary
{
public:
    explicit RunSummary(const RecordList &records);

    bool isEmpty() const { return m_empty; }
    int duration() const { return m_duration; }                     // s
    int chargeMoved() const { return m_chargeMoved; }               // mAh
    int highestTemperature() const { return m_highestTemperature; } // tenths of a degree C
    // Only records with balancer data know their cells' spread.
    bool hasCellSpread() const { return m_hasCellSpread; }
    int largestCellSpread() const { return m_largestCellSpread; } // mV

private:
    bool m_empty = true;
    int m_duration = 0;
    int m_chargeMoved = 0;
    int m_highestTemperature = 0;
    bool m_hasCellSpread = false;
    int m_largestCellSpread = 0;
};

#endif // RUNSUMMARY_H
