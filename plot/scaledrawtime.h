#ifndef SCALEDRAWTIME_H
#define SCALEDRAWTIME_H

#include <qwt_scale_draw.h>

// Time axis labelled as hours:minutes:seconds; negative times get no label.
class ScaleDrawTime : public QwtScaleDraw
{
public:
    QwtText label(double value) const override;
};

#endif // SCALEDRAWTIME_H
