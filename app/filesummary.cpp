#include "filesummary.h"

#include "textlinereader.h"
#include "zelnor3data.h"

#include <QCoreApplication>
#include <QFile>
#include <QVector>

#include <climits>

namespace {

// A header value and the text it stands for.
struct Label
{
    int value;
    const char *text;
};

const char *labelOf(int value, const QVector<Label> &labels)
{
    for (const Label &label : labels) {
        if (label.value == value)
            return label.text;
    }
    return nullptr;
}

// The process words are translated; chemistry names are symbols and stay.
QString processOf(int value, const QVector<Label> &labels)
{
    const char *text = labelOf(value, labels);
    return text ? QCoreApplication::translate("FileSummary", text) : QString();
}

QString chemistryOf(int value, const QVector<Label> &labels)
{
    return QLatin1String(labelOf(value, labels));
}

// The header of both table layouts: the chemistry number, a line that starts
// with the process letter, and the cell count.
struct TableLayout
{
    QVector<Label> processes;
    QVector<Label> chemistries;
    int maxCells;
};

const TableLayout &balvexLayout()
{
    static const TableLayout layout{{{'t', QT_TRANSLATE_NOOP("FileSummary", " [Test ")},
                                     {'e', QT_TRANSLATE_NOOP("FileSummary", " [Balvex ")},
                                     {'f', QT_TRANSLATE_NOOP("FileSummary", " [Fast ")}},
                                    {{5, "LiIon]"}, {6, "LiPol]"}, {7, "LiPh]"}},
                                    12};
    return layout;
}

// The chemistry numbers are not those of the Balvex tables.
const TableLayout &zelnor2Layout()
{
    static const TableLayout layout{{{'c', QT_TRANSLATE_NOOP("FileSummary", " [Cha ")},
                                     {'d', QT_TRANSLATE_NOOP("FileSummary", " [Dis ")},
                                     {'f', QT_TRANSLATE_NOOP("FileSummary", " [For ")}},
                                    {{1, "NiCd]"}, {2, "NiMh]"}, {3, "Pb]"}, {4, "RAM]"},
                                     {5, "LiIon]"}, {6, "LiPol]"}, {7, "LiTa]"}, {8, "LiPh]"}},
                                    INT_MAX};
    return layout;
}

bool toNumber(const QString &line, int *number)
{
    bool ok = false;
    *number = line.trimmed().toInt(&ok);
    return ok;
}

QString tableSummary(const QString &firstLine, TextLineReader &in, const TableLayout &layout)
{
    int chemistry = 0;
    if (!toNumber(firstLine, &chemistry))
        return QString();
    const QString processLine = in.readLine();
    const QString process =
            processOf(processLine.isEmpty() ? 0 : processLine.at(0).unicode(), layout.processes);
    int cellCount = 0;
    if (process.isEmpty() || !toNumber(in.readLine(), &cellCount) || cellCount > layout.maxCells)
        return QString();
    return process + QString::number(cellCount) + QLatin1Char('x')
            + chemistryOf(chemistry, layout.chemistries);
}

// The first record of the file tells process, pack and chemistry.
QString telemetrySummary(const QString &firstLine)
{
    Zelnor3Data record;
    if (!record.parse(firstLine.trimmed()))
        return QString();
    static const QVector<Label> processes{
            {Zelnor3Data::Charge, QT_TRANSLATE_NOOP("FileSummary", " [Cha ")},
            {Zelnor3Data::Discharge, QT_TRANSLATE_NOOP("FileSummary", " [Dis ")},
            {Zelnor3Data::Balancing, QT_TRANSLATE_NOOP("FileSummary", " [Bal ")}};
    QString process = processOf(record.mode, processes);
    if (process.isEmpty())
        process = QStringLiteral(" [");
    return process + QStringLiteral("%1x%2]")
                             .arg(record.cellCount)
                             .arg(Zelnor3Data::cellTypeName(record.cellType));
}

} // namespace

QString readFileSummary(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // A file of one endless line must not be read whole just to list it.
    TextLineReader in(file);
    const QString firstLine = in.readLine();
    if (path.toLower().endsWith(QLatin1String(".zbv")))
        return tableSummary(firstLine, in, balvexLayout());
    if (firstLine.startsWith(QLatin1Char('#')))
        return telemetrySummary(firstLine);
    return tableSummary(firstLine, in, zelnor2Layout());
}
