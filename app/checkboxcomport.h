#ifndef CHECKBOXCOMPORT_H
#define CHECKBOXCOMPORT_H

#include <QCheckBox>
#include <QString>

// The tick of one serial port in the preferences. It shows no text: the port's
// name stands in a label beside it.
class CheckBoxComPort : public QCheckBox
{
    Q_OBJECT

public:
    CheckBoxComPort(QWidget *parent, const QString &portName);

    QString portName() const { return m_portName; }

private:
    QString m_portName;
};

#endif // CHECKBOXCOMPORT_H
