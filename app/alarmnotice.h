#ifndef ALARMNOTICE_H
#define ALARMNOTICE_H

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class Run;

// Tells the person at the bench about the alarms of one live run and offers to
// stop its device. It is no modal dialog: live data keep coming and other
// alerts still show while it is open. It deletes itself when closed and closes
// when the run goes.
class AlarmNotice : public QDialog
{
    Q_OBJECT

public:
    AlarmNotice(Run *run, QWidget *parent);

    Run *run() const;
    // Adds one alarm's line below those shown already.
    void addAlarm(const QString &line);

private slots:
    // Sends the stop command through the run's reader, as the Stop action does.
    void stopProcess();

private:
    QPointer<Run> m_run;
    QLabel *alarmLines;
    QLabel *outcome;
    QPushButton *stopButton;
};

#endif // ALARMNOTICE_H
