#ifndef RUNWINDOW_H
#define RUNWINDOW_H

#include <QString>

class QObject;
class SerialReader;
class Zelnor3Data;

// The window a serial reader feeds with the records of one run.
class RunWindow
{
public:
    virtual ~RunWindow() = default;

    // The window as an object, so that a reader can tell when it is deleted:
    // the window's owner may delete it while the run goes on.
    virtual QObject *runWindowObject() = 0;

    virtual void setReader(SerialReader *serialReader) = 0;
    virtual void setPortName(const QString &port) = 0;
    // The reader lets go of the window, which keeps its records.
    virtual void detachReader() = 0;

    virtual void addData(Zelnor3Data &data) = 0;
    // The newest record, for the reader to complete in place.
    virtual Zelnor3Data &lastData() = 0;
    // Refreshes after the reader changed the cell resistances of lastData().
    virtual void updateRic() = 0;

protected:
    RunWindow() = default;
    Q_DISABLE_COPY(RunWindow)
};

#endif // RUNWINDOW_H
