#ifndef ALARMNOTICE_H
#define ALARMNOTICE_H

#include <QDialog>
#include <QPointer>

class MdiGraphChild;
class QLabel;
class QPushButton;

// Tells the person at the bench about the alarms of one live graph window and
// offers to stop its device. It is no modal dialog: live data keep coming and
// other alerts still show while it is open. It deletes itself when closed and
// closes when its graph window goes.
class AlarmNotice : public QDialog
{
    Q_OBJECT

public:
    AlarmNotice(MdiGraphChild *window, QWidget *parent);

    MdiGraphChild *graphWindow() const { return window; }
    // Adds one alarm's line below those shown already.
    void addAlarm(const QString &line);

private slots:
    // Sends the stop command through the graph window, as the Stop action does.
    void stopProcess();

private:
    QPointer<MdiGraphChild> window;
    QLabel *alarmLines;
    QLabel *outcome;
    QPushButton *stopButton;
};

#endif // ALARMNOTICE_H
