#include "checkboxcomport.h"

CheckBoxComPort::CheckBoxComPort(QWidget *parent, const QString &portName)
    : QCheckBox(parent)
    , m_portName(portName)
{
}
