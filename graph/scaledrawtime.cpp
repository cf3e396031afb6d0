#include "scaledrawtime.h"

#include "mdigraphchild.h"

QwtText ScaleDrawTime::label(double value) const
{
    if (value < 0)
        return QwtText(QStringLiteral(" "), QwtText::PlainText);
    return QwtText(MdiGraphChild::timeToString(value), QwtText::PlainText);
}
