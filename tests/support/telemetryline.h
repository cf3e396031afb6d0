#ifndef TELEMETRYLINE_H
#define TELEMETRYLINE_H

#include <QByteArray>

// One Zelnor 3 charge line of a four-cell LiPo pack as the device sends it,
// at `time` seconds into the run; enough to start a run on a reader.
inline QByteArray zelnor3ChargeLine(int time)
{
    return "#04C05____B2," + QByteArray::number(time) + ",16800,2000,235,1500,45"
        + QByteArray(",4200,1").repeated(16) + '\n';
}

#endif // TELEMETRYLINE_H
