#include "noiseinjector.h"

namespace {

const QByteArray lineEnd = "\r\n";
// Long enough that its line feed ends a line even for a program that has just
// opened the port and counts from a "#" it never saw.
constexpr int shortestGarbage = 3;
constexpr int longestGarbage = 16;
// A receiver turns a line feed that comes within three bytes of a "#" into
// digits instead of ending the line.
constexpr int firstCut = 4;

enum Fault { Garbage, TornLine, StrayLineFeed, FaultCount };

} // namespace

NoiseInjector::NoiseInjector(double rate, quint32 seed)
    : m_rate(rate)
    , m_random(seed)
{
}

QByteArray NoiseInjector::pass(const QByteArray &line, bool *whole)
{
    *whole = true;
    const int lastComma = line.lastIndexOf(',');
    if (m_random.generateDouble() >= m_rate || lastComma < firstCut)
        return line + lineEnd;

    switch (m_random.bounded(int(FaultCount))) {
    case Garbage:
        return garbage() + line + lineEnd;
    case TornLine:
        *whole = false;
        return line.left(cutPosition(line)) + lineEnd;
    default: {
        *whole = false;
        QByteArray split = line;
        return split.insert(cutPosition(line), '\n') + lineEnd;
    }
    }
}

// Random bytes, but no "#" or "!" that would start a line of their own and no
// line feed before the last byte.
QByteArray NoiseInjector::garbage()
{
    QByteArray bytes;
    const int length = m_random.bounded(shortestGarbage, longestGarbage + 1);
    while (bytes.size() < length) {
        const char byte = char(m_random.bounded(256));
        if (byte != '#' && byte != '!' && byte != '\n')
            bytes += byte;
    }
    return bytes + '\n';
}

int NoiseInjector::cutPosition(const QByteArray &line)
{
    return m_random.bounded(firstCut, line.lastIndexOf(',') + 1);
}
