// The serial framing: any byte stream goes through the line framer as the reader
// feeds it from a port, and every line is handed on as the reader does it:
// telemetry decoded into a copy of the working record and taken only when it
// decodes, cell-resistance lines applied to the last record.
#include "fuzzcheck.h"
#include "lineframer.h"
#include "zelnor3data.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {

QtMessageHandler standardHandler = nullptr;

// Every dropped over-long line is logged; the fuzzer makes millions of them.
void dropDebugLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg)
        standardHandler(type, context, message);
}

QStringList frame(LineFramer &framer, const uint8_t *data, size_t size)
{
    QStringList lines;
    for (size_t i = 0; i < size; ++i) {
        if (const std::optional<QString> line = framer.append(char(data[i])))
            lines << *line;
    }
    return lines;
}

// What framing lets through: no more than the bound, and no control character,
// so no carriage return, tab or line feed either.
void checkLine(const QString &line)
{
    FUZZ_CHECK(line.size() <= LineFramer::MaxLineLength);
    for (const QChar c : line)
        FUZZ_CHECK(c.category() != QChar::Other_Control);
}

void handOn(const QString &line, Zelnor3Data &working)
{
    // Shorter lines are the reader's control lines and reach no decoder.
    if (line.size() <= 9)
        return;
    if (line.at(0) == QLatin1Char('!')) {
        working.parseResistances(line);
    } else if (line.at(0) == QLatin1Char('#')) {
        Zelnor3Data decoded = working;
        if (decoded.parse(line))
            working = decoded;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    standardHandler = qInstallMessageHandler(dropDebugLines);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LineFramer framer;
    Zelnor3Data working;
    const QStringList lines = frame(framer, data, size);
    for (const QString &line : lines) {
        checkLine(line);
        handOn(line, working);
    }

    // After clear() the framer is as good as new, whatever it was in the middle of.
    const size_t half = size / 2;
    LineFramer cleared;
    frame(cleared, data, half);
    cleared.clear();
    LineFramer fresh;
    FUZZ_CHECK(frame(cleared, data + half, size - half) == frame(fresh, data + half, size - half));
    return 0;
}
