#include "endofrunnote.h"

#include "runsummary.h"

QString EndOfRunNote::text(int windowNumber, const QString &portName, const RunSummary &summary)
{
    // Tenths of a degree with one decimal, in the user's notation.
    const QString degrees =
        QStringLiteral("%L1").arg(summary.highestTemperature() / 10.0, 0, 'f', 1);
    const QString charge = QStringLiteral("%L1").arg(summary.chargeMoved());
    // A whole sentence for each case, so that translators see it whole.
    if (summary.hasCellSpread())
        return tr("Window %1, port %2: %3, %4 mAh moved, highest temperature %5 °C, "
                  "largest cell spread %6 mV.")
            .arg(QString::number(windowNumber), portName, durationText(summary.duration()), charge,
                 degrees, QString::number(summary.largestCellSpread()));
    return tr("Window %1, port %2: %3, %4 mAh moved, highest temperature %5 °C.")
        .arg(QString::number(windowNumber), portName, durationText(summary.duration()), charge,
             degrees);
}

QString EndOfRunNote::durationText(int seconds)
{
    const auto twoDigits = [](int value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    return QStringLiteral("%1:%2:%3")
        .arg(QString::number(seconds / 3600), twoDigits(seconds / 60 % 60),
             twoDigits(seconds % 60));
}
