#include "datafile.h"

#include "diagnostics.h"
#include "textlinereader.h"
#include "wholefile.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <climits>
#include <new>

namespace {

const int WriteBlockSize = 64 * 1024; // characters
const int BalvexMaxCells = 12;
const int BalvexSampleStep = 5; // s between two rows of a Balvex table
const int BalvexMaxLevel = 100; // percent

// What the rebuilt device lines have room for. The Zelnor 2 line holds the time
// in five characters and the current's magnitude in four digits behind its sign;
// the Balvex line holds the first cell's voltage in four characters. The other
// values take a field of their own; the decoder judges them.
bool fitsFiveCharacters(int value)
{
    return value >= -9999 && value <= 99999;
}

bool fitsFourCharacters(int value)
{
    return value >= -999 && value <= 9999;
}

bool fitsFourDigits(int value)
{
    return value >= -9999 && value <= 9999;
}

QStringList tableColumns(const QString &row)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return row.split(whiteSpace, Qt::SkipEmptyParts);
}

// A table value in device units, truncated toward zero like the device does;
// false when it does not fit the line's integer field.
bool scaledToInt(double value, double factor, int *result)
{
    const double scaled = std::trunc(value * factor);
    if (!std::isfinite(scaled) || scaled < INT_MIN || scaled > INT_MAX)
        return false;
    *result = int(scaled);
    return true;
}

// The level character of the device lines: '0' + tenths of the level, so that
// 100 % becomes ':'.
QChar levelCharacter(int level)
{
    return QChar('0' + level / 10);
}

// The integers of a Balvex table row; false unless it holds 2 x cellCount.
bool readBalvexValues(const QStringList &columns, int cellCount, QVector<int> *values)
{
    if (columns.size() != 2 * cellCount)
        return false;
    values->resize(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        bool ok = false;
        (*values)[i] = columns[i].toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

// True when the device line has room for the row's values: levels from 0 to
// 100 % (the line keeps their tens) and a first cell voltage of four characters.
bool balvexLineCarries(const QVector<int> &values)
{
    for (int i = 1; i < values.size(); i += 2) {
        if (values[i] < 0 || values[i] > BalvexMaxLevel)
            return false;
    }
    return values.isEmpty() || fitsFourCharacters(values[0]);
}

// The Balvex device line of one table row's values: lineStart holds the header
// fields, the cells follow as voltage and level pairs, 12 cells always, those
// from cellCount on empty.
QString balvexLine(const QString &lineStart, const QVector<int> &values, int cellCount)
{
    QString line = lineStart;
    for (int cell = 0; cell < BalvexMaxCells; ++cell) {
        const int voltage = cell < cellCount ? values[2 * cell] : 0;
        const int level = cell < cellCount ? values[2 * cell + 1] : 0;
        if (cell > 0)
            line += QLatin1Char(',');
        line += QStringLiteral("%1,%2")
                .arg(voltage, 4, 10, QLatin1Char('0'))
                .arg(levelCharacter(level));
    }
    return line;
}

QString textOf(QStringView text)
{
    return text.toString();
}

QString textOf(QLatin1String text)
{
    return QString(text);
}

} // namespace

DataFile::DataFile(const QString &fileName)
    : DataFile(fileName, m_ownRecords)
{
}

DataFile::DataFile(const QString &fileName, RecordList &records)
    : m_fileName(fileName)
    , m_records(records)
{
}

Outcome DataFile::read()
{
    m_records.clear();
    m_balanceCharge.reset();
    m_droppedRows = 0;

    // The line reader drops the carriage returns itself.
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome::failed(Outcome::CannotOpen, m_fileName, file.errorString());

    Outcome::Failure failure;
    // A file larger than memory (or than a Qt container holds) must not end the
    // program and every other window with it: it is refused, nothing kept.
    try {
        failure = readKind(file);
    } catch (const std::bad_alloc &) {
        failure = Outcome::OutOfMemory;
    }
    file.close();

    if (failure != Outcome::NoFailure) {
        m_records.clear();
        m_balanceCharge.reset();
        return Outcome::failed(failure, m_fileName);
    }
    qCDebug(lcFiles, "Read %d records from the file %s", m_records.size(), qPrintable(m_fileName));
    if (m_records.size() < 2)
        return Outcome::failed(Outcome::NoData, m_fileName);
    return Outcome::done(m_droppedRows);
}

Outcome DataFile::write(const RecordList &records)
{
    // The new contents replace the old ones only once all of them are written.
    WholeFile file(m_fileName, QIODevice::Text);
    Outcome outcome = file.open();
    if (outcome) {
        // A long run goes out in blocks, never whole in memory twice.
        QString block;
        for (const Zelnor3Data &record : records) {
            block += recordLines(record);
            if (block.size() >= WriteBlockSize) {
                file.write(block.toLatin1());
                block.clear();
            }
        }
        file.write(block.toLatin1());
        outcome = file.commit();
    }
    if (outcome)
        return outcome;
    // Whether it would not open or not take the lines, the file was not written.
    return Outcome::failed(Outcome::CannotWrite, m_fileName, outcome.systemReason());
}

QString DataFile::recordLines(const Zelnor3Data &record)
{
    QString lines = record.toFileLine() + QLatin1Char('\n');
    // The reader applies a resistance line to the record before it.
    if (record.resistancesValid)
        lines += record.toResistanceLine() + QLatin1Char('\n');
    return lines;
}

Outcome::Failure DataFile::readKind(QFile &file)
{
    TextLineReader lines(file);
    if (m_fileName.toLower().endsWith(QLatin1String(".zbv"))) {
        qCDebug(lcFiles, "Balvex table file");
        return readBalvexTable(lines);
    }
    const QString firstLine = lines.readLine();
    if (firstLine.startsWith(QLatin1Char('#'))) {
        qCDebug(lcFiles, "Zelnor 3 telemetry file");
        return readTelemetryFile(lines, firstLine);
    }
    qCDebug(lcFiles, "Zelnor 2 table file");
    return readZelnor2Table(lines, firstLine);
}

// Device lines, optionally with cell-resistance lines and any other text between
// them; short lines, text and lines longer than any device sends are skipped.
Outcome::Failure DataFile::readTelemetryFile(TextLineReader &lines, const QString &firstLine)
{
    if (!lines.tooLong())
        readTelemetryLine(QStringView(firstLine));
    TextLineReader::Line line;
    while (lines.readLine(&line)) {
        if (!lines.tooLong())
            line.read([this](auto text) { readTelemetryLine(text); });
    }
    return Outcome::NoFailure;
}

template<typename View>
void DataFile::readTelemetryLine(View line)
{
    if (line.size() <= 9)
        return;
    if (line.startsWith(QLatin1Char('#'))) {
        if (appendRecord(line.trimmed()) && m_records.last().flag5 == 'B')
            m_balanceCharge.accumulate(m_records.last());
    } else if (line.startsWith(QLatin1Char('!')) && !m_records.isEmpty()) {
        m_records.last().parseResistances(textOf(line.trimmed()));
    }
}

// Header: chemistry code, mode letter, cell count; then rows of time (s),
// voltage (V), current (A), temperature (deg C) and energy (mAh).
Outcome::Failure DataFile::readZelnor2Table(TextLineReader &lines, const QString &firstLine)
{
    bool chemistryRead = false;
    bool cellCountRead = false;
    const int chemistry = firstLine.trimmed().toInt(&chemistryRead);
    const QString modeLine = lines.readLine();
    const QChar mode = modeLine.isEmpty() ? QChar() : modeLine.at(0);
    const int cellCount = lines.readLine().trimmed().toInt(&cellCountRead);
    const bool modeRead = mode == QLatin1Char('c') || mode == QLatin1Char('d') || mode == QLatin1Char('f');
    if (!chemistryRead || !modeRead || !cellCountRead)
        return Outcome::HeaderError;

    QString row;
    while (lines.readLine(&row)) {
        if (row.startsWith(QLatin1Char('#')))
            continue;
        if (lines.tooLong())
            return Outcome::DataError;
        const QStringList columns = tableColumns(row);
        if (columns.size() != 5)
            return Outcome::DataError;
        bool ok[5];
        const int time = columns[0].toInt(&ok[0]);
        const double volts = columns[1].toDouble(&ok[1]);
        const double amperes = columns[2].toDouble(&ok[2]);
        const double degrees = columns[3].toDouble(&ok[3]);
        const int energy = columns[4].toInt(&ok[4]);
        if (!(ok[0] && ok[1] && ok[2] && ok[3] && ok[4]))
            return Outcome::DataError;
        // A value the line has no room for would come back as another number;
        // its row is left out.
        int voltage = 0;
        int current = 0;
        int temperature = 0;
        if (!scaledToInt(volts, 1000.0, &voltage) || !scaledToInt(amperes, 1000.0, &current)
                || !scaledToInt(degrees, 10.0, &temperature) || !fitsFiveCharacters(time)
                || !fitsFourDigits(current)) {
            ++m_droppedRows;
            continue;
        }

        // The device line carries the current's sign in the first character of
        // its field, so only the four digits after it are decoded.
        appendTableRow(QStringLiteral("#%1%2%3D%4,%5,%6,%7,%8")
                       .arg(mode)
                       .arg(cellCount, 2, 10, QLatin1Char('0'))
                       .arg(chemistry, 2, 10, QLatin1Char('0'))
                       .arg(time, 5, 10, QLatin1Char('0'))
                       .arg(voltage, 5, 10, QLatin1Char('0'))
                       .arg(current, 5, 10, QLatin1Char('0'))
                       .arg(temperature, 3, 10, QLatin1Char('0'))
                       .arg(energy, 5, 10, QLatin1Char('0')));
    }
    return Outcome::NoFailure;
}

// Header: chemistry code, process letter, cell count and an optional balancing
// current code; then rows of voltage (mV) and balancing level (%) per cell. The
// rows carry no time: they are 5 s apart.
Outcome::Failure DataFile::readBalvexTable(TextLineReader &lines)
{
    bool chemistryRead = false;
    bool cellCountRead = false;
    const int chemistry = lines.readLine().trimmed().toInt(&chemistryRead);
    const QString processLine = lines.readLine();
    const QChar process = processLine.isEmpty() ? QChar() : processLine.at(0);
    const int cellCount = lines.readLine().trimmed().toInt(&cellCountRead);
    const bool processRead = process == QLatin1Char('e') || process == QLatin1Char('t') || process == QLatin1Char('f');
    if (!chemistryRead || !processRead || !cellCountRead || cellCount < 0 || cellCount > BalvexMaxCells)
        return Outcome::HeaderError;

    // Line 4 is either the balancing current code or already the first row.
    QString line4;
    const bool hasLine4 = lines.readLine(&line4);
    const bool line4TooLong = lines.tooLong();
    bool currentGiven = false;
    const int currentCode = line4.trimmed().toInt(&currentGiven);
    if (currentGiven && (currentCode < 1 || currentCode > 3))
        return Outcome::DataError;
    const char currentLetter = currentGiven ? "BCD"[currentCode - 1] : 'C';
    const QString lineStart = QStringLiteral("#%1%2%3%4")
            .arg(process)
            .arg(cellCount, 2, 10, QLatin1Char('0'))
            .arg(chemistry, 2, 10, QLatin1Char('0'))
            .arg(QLatin1Char(currentLetter));

    int clock = 0;
    int convertedRows = 0;
    const auto readRow = [&](const QString &row, bool tooLong) {
        if (row.startsWith(QLatin1Char('#')))
            return true;
        if (tooLong)
            return false;
        QVector<int> values;
        if (!readBalvexValues(tableColumns(row), cellCount, &values))
            return false;
        ++convertedRows;
        // A row whose values the line has no room for is left out, its time
        // step with it.
        if (!balvexLineCarries(values)) {
            ++m_droppedRows;
        } else if (appendTableRow(balvexLine(lineStart, values, cellCount))) {
            Zelnor3Data &record = m_records.last();
            record.setTime(clock);
            m_balanceCharge.accumulate(record);
        }
        clock += BalvexSampleStep;
        return true;
    };

    if (hasLine4 && !currentGiven && !readRow(line4, line4TooLong))
        return Outcome::DataError;
    QString row;
    while (lines.readLine(&row)) {
        if (!readRow(row, lines.tooLong()))
            return Outcome::DataError;
    }
    if (!currentGiven && convertedRows == 0)
        return Outcome::DataError;
    return Outcome::NoFailure;
}

// Decodes a device line into a new record; a line that does not decode is dropped.
// Only the newest record is still completed by the lines and rows that follow.
template<typename View>
bool DataFile::appendRecord(View line)
{
    if (!m_records.pending().parse(line))
        return false;
    if (m_recordSettled && !m_records.isEmpty())
        m_recordSettled(m_records.last());
    m_records.appendPending();
    return true;
}

bool DataFile::appendTableRow(const QString &line)
{
    if (appendRecord(QStringView(line)))
        return true;
    ++m_droppedRows;
    return false;
}
