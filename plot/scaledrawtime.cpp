#include "scaledrawtime.h"

#include "timeaxis.h"

QwtText ScaleDrawTime::label(double value) const
{
    if (value < 0)
        return QwtText(QStringLiteral(" "), QwtText::PlainText);
    return QwtText(timeToString(value), QwtText::PlainText);
}
