#ifndef DIALOGPREFERENCES_H
#define DIALOGPREFERENCES_H

#include <QDialog>
#include <QList>
#include <QStringList>

#include <memory>

struct AlarmLimits;
class CheckBoxComPort;

namespace Ui {
class DialogPreferences;
}

// Chooses the serial ports to listen on, whether device clocks are set when
// a run starts, and the alarm limits of live runs. Besides the ports the system lists, it offers ports added by
// their device path, for as long as the device file exists. Writes the choice
// to the settings on OK, and nothing otherwise.
class DialogPreferences : public QDialog
{
    Q_OBJECT

public:
    explicit DialogPreferences(QWidget *parent);
    ~DialogPreferences() override;

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // Lists the ports present now; the ports still present keep their ticks.
    void on_preferencesButtonRefresh_clicked();
    // Clears every tick and brings the alarm limits back to their defaults;
    // nothing is stored until OK.
    void on_preferencesButtonReset_clicked();
    // Lists the device whose path was typed in, ticked.
    void on_preferencesButtonAdd_clicked();
    void on_preferencesPortPath_textChanged(const QString &text);

private:
    QStringList checkedPorts() const;
    CheckBoxComPort *portBox(const QString &name) const;
    CheckBoxComPort *addPortRow(const QString &name, const QString &details);
    void showAlarmLimits(const AlarmLimits &limits);
    AlarmLimits shownAlarmLimits() const;

    std::unique_ptr<Ui::DialogPreferences> ui;
    QList<CheckBoxComPort *> comPorts;
    // Ports named by their device path, stored or added here, in that order;
    // listed while their file exists.
    QStringList devicePaths;
};

#endif // DIALOGPREFERENCES_H
