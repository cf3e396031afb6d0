#ifndef TELEMETRYLINE_H
#define TELEMETRYLINE_H

#include "zelnor3data.h"

#include <QByteArray>

// A Zelnor 3 telemetry line as the device sends it, at `time` seconds into the
// run: charge current 2000 mA, 16800 mV, every cell 4200 mV. By default a
// charge of four LiPo cells, enough to start a run on a reader.
inline QByteArray zelnor3Line(int time, char flag3 = '_', char mode = 'C', int cellCount = 4,
                              int cellType = Zelnor3Data::LiPo)
{
    const auto twoDigits = [](int value) {
        return QByteArray::number(value).rightJustified(2, '0');
    };
    QByteArray line =
        "#" + twoDigits(cellCount) + mode + twoDigits(cellType) + "__" + flag3 + "_B2";
    line += "," + QByteArray::number(time) + ",16800,2000,235,1500,45";
    for (int i = 0; i < Zelnor3Data::MaxCells; ++i)
        line += ",4200,1";
    return line + "\n";
}

#endif // TELEMETRYLINE_H
