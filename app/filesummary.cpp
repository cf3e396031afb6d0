#include "filesummary.h"

#include "zelnor3data.h"

#include <QFile>
#include <QTextStream>

#include <initializer_list>

namespace {

const int BalvexMaxCells = 12;

// A header value of a table file and the text it stands for.
struct Label
{
    int value;
    const char *text;
};

QString labelOf(int value, std::initializer_list<Label> labels)
{
    for (const Label &label : labels) {
        if (label.value == value)
            return QLatin1String(label.text);
    }
    return QString();
}

bool toNumber(const QString &line, int *number)
{
    bool ok = false;
    *number = line.trimmed().toInt(&ok);
    return ok;
}

bool readNumber(QTextStream &in, int *number)
{
    return toNumber(in.readLine(), number);
}

// The process letter that starts line 2 of both table layouts.
int readProcessLetter(QTextStream &in)
{
    const QString line = in.readLine();
    return line.isEmpty() ? 0 : line.at(0).unicode();
}

QString tableSummary(const QString &process, int cellCount, const QString &chemistry)
{
    return process + QString::number(cellCount) + QLatin1Char('x') + chemistry;
}

// Chemistry number, process letter, cell count of at most 12.
QString balvexSummary(QTextStream &in)
{
    int chemistry = 0;
    if (!readNumber(in, &chemistry))
        return QString();
    const QString process =
            labelOf(readProcessLetter(in), {{'t', " [Test "}, {'e', " [Balvex "}, {'f', " [Fast "}});
    int cellCount = 0;
    if (process.isEmpty() || !readNumber(in, &cellCount) || cellCount > BalvexMaxCells)
        return QString();
    return tableSummary(process, cellCount,
                        labelOf(chemistry, {{5, "LiIon]"}, {6, "LiPol]"}, {7, "LiPh]"}}));
}

// Chemistry number, process letter, cell count. The chemistry numbers are not
// those of the Balvex tables.
QString zelnor2Summary(QTextStream &in, const QString &firstLine)
{
    int chemistry = 0;
    if (!toNumber(firstLine, &chemistry))
        return QString();
    const QString process =
            labelOf(readProcessLetter(in), {{'c', " [Cha "}, {'d', " [Dis "}, {'f', " [For "}});
    int cellCount = 0;
    if (process.isEmpty() || !readNumber(in, &cellCount))
        return QString();
    return tableSummary(process, cellCount,
                        labelOf(chemistry, {{1, "NiCd]"}, {2, "NiMh]"}, {3, "Pb]"}, {4, "RAM]"},
                                            {5, "LiIon]"}, {6, "LiPol]"}, {7, "LiTa]"},
                                            {8, "LiPh]"}}));
}

// The first record of the file tells process, pack and chemistry.
QString telemetrySummary(const QString &firstLine)
{
    Zelnor3Data record;
    if (!record.parse(firstLine.trimmed()))
        return QString();
    QString process = labelOf(record.mode, {{Zelnor3Data::Charge, " [Cha "},
                                            {Zelnor3Data::Discharge, " [Dis "},
                                            {Zelnor3Data::Balancing, " [Bal "}});
    if (process.isEmpty())
        process = QStringLiteral(" [");
    return process
            + QStringLiteral("%1x%2]").arg(record.cellCount).arg(Zelnor3Data::cellTypeName(record.cellType));
}

} // namespace

QString readFileSummary(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    if (path.toLower().endsWith(QLatin1String(".zbv")))
        return balvexSummary(in);
    const QString firstLine = in.readLine();
    if (firstLine.startsWith(QLatin1Char('#')))
        return telemetrySummary(firstLine);
    return zelnor2Summary(in, firstLine);
}
