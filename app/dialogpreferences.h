#ifndef DIALOGPREFERENCES_H
#define DIALOGPREFERENCES_H

#include <QDialog>
#include <QList>

#include <memory>

class CheckBoxComPort;

namespace Ui {
class DialogPreferences;
}

// Chooses the serial ports to listen on and whether device clocks are set when
// a run starts. Writes the choice to the settings on OK, and nothing otherwise.
class DialogPreferences : public QDialog
{
    Q_OBJECT

public:
    explicit DialogPreferences(QWidget *parent);
    ~DialogPreferences() override;

    // The ports' boxes as shown, top to bottom.
    QList<CheckBoxComPort *> portBoxes() const { return comPorts; }

public slots:
    void accept() override;

private slots:
    // Lists the ports present now; the ports still present keep their ticks.
    void on_preferencesButtonRefresh_clicked();
    // Clears every tick; nothing is stored until OK.
    void on_preferencesButtonReset_clicked();

private:
    QStringList checkedPorts() const;

    std::unique_ptr<Ui::DialogPreferences> ui;
    QList<CheckBoxComPort *> comPorts;
};

#endif // DIALOGPREFERENCES_H
