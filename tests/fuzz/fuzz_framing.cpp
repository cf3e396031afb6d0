// The serial framing: any byte stream goes through the line framer as the reader
// feeds it from a port, and every line is handed on as the reader does it:
// telemetry decoded into a copy of the working record and taken only when it
// decodes, cell-resistance lines applied to the last record. The records taken
// are cut into runs by the reader's rules.
#include "fuzzcheck.h"
#include "lineframer.h"
#include "runrules.h"
#include "zelnor3data.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <optional>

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

bool isEndStatus(char status)
{
    return status == 'E' || status == 'M' || status == 'S';
}

// The runs that the reader cuts the stream into, for a stream that comes
// without a pause, every line well within the end delay of the one before:
// a run starts where none is open or where the device restarts, and a change
// ends it after the record that showed it.
class RunFollower
{
public:
    Zelnor3Data &working() { return m_working; }

    void take(const Zelnor3Data &decoded)
    {
        const bool endStatus = isEndStatus(decoded.flag3);
        if (!open && endStatus)
            return;
        noteBoundary(decoded);
        const bool starts = !open || RunRules::restarts(m_working, decoded);
        const bool changes = !starts && !endStatus && RunRules::changes(m_working, decoded);
        m_working = decoded;
        if (starts) {
            open = true;
            ++started;
        }
        if (changes) {
            open = false;
            m_working = Zelnor3Data();
        }
    }

    // Each run after the first starts where the device visibly went on with
    // something else: at the record that showed it, or right after it.
    void checkRuns() const { FUZZ_CHECK(started <= 1 + boundaries); }

private:
    void noteBoundary(const Zelnor3Data &decoded)
    {
        if (last
            && (decoded.device != last->device || decoded.mode != last->mode
                || decoded.cellCount != last->cellCount || decoded.cellType != last->cellType
                || decoded.time < last->time))
            ++boundaries;
        last = decoded;
    }

    Zelnor3Data m_working;
    bool open = false;
    int started = 0;
    // The record taken before, whether a run ended after it or not.
    std::optional<Zelnor3Data> last;
    int boundaries = 0;
};

void handOn(const QString &line, RunFollower &runs)
{
    // Shorter lines are the reader's control lines and reach no decoder.
    if (line.size() <= 9)
        return;
    if (line.at(0) == QLatin1Char('!')) {
        runs.working().parseResistances(line);
    } else if (line.at(0) == QLatin1Char('#')) {
        Zelnor3Data decoded = runs.working();
        if (decoded.parse(line))
            runs.take(decoded);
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
    RunFollower runs;
    const QStringList lines = frame(framer, data, size);
    for (const QString &line : lines) {
        checkLine(line);
        handOn(line, runs);
    }
    runs.checkRuns();

    // After clear() the framer is as good as new, whatever it was in the middle of.
    const size_t half = size / 2;
    LineFramer cleared;
    frame(cleared, data, half);
    cleared.clear();
    LineFramer fresh;
    FUZZ_CHECK(frame(cleared, data + half, size - half) == frame(fresh, data + half, size - half));
    return 0;
}
