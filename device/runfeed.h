#ifndef RUNFEED_H
#define RUNFEED_H

#include <QString>

class QObject;
class SerialReader;
class Zelnor3Data;

// What a serial reader feeds with the records of one run.
class RunFeed
{
public:
    virtual ~RunFeed() = default;

    // The feed as an object, so that a reader can tell when it is deleted:
    // its owner may delete it while the device goes on sending.
    virtual QObject *runFeedObject() = 0;

    virtual void setReader(SerialReader *serialReader) = 0;
    virtual void setPortName(const QString &port) = 0;
    // The reader lets go of the run, which keeps its records.
    virtual void detachReader() = 0;

    virtual void addData(Zelnor3Data &data) = 0;
    // The newest record, for the reader to complete in place.
    virtual Zelnor3Data &lastData() = 0;
    // Takes note that the reader changed the cell resistances of lastData().
    virtual void updateRic() = 0;

protected:
    RunFeed() = default;
    Q_DISABLE_COPY(RunFeed)
};

#endif // RUNFEED_H
