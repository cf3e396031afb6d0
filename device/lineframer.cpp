#include "lineframer.h"

#include "diagnostics.h"

#include <QChar>
#include <QDebug>

LineFramer::LineFramer(const QString &source)
    : m_source(source)
{
}

void LineFramer::clear()
{
    buffer.clear();
    sinceHash = 0;
    discardingLine = false;
}

std::optional<QString> LineFramer::append(char byte)
{
    const signed char b = static_cast<signed char>(byte);
    if (b == '#') {
        sinceHash = 0;
        discardingLine = false;
        buffer.append('#');
    } else if (discardingLine) {
        return std::nullopt;
    } else if (std::optional<QString> line = appendFramed(b)) {
        return line;
    }

    if (buffer.size() > MaxLineLength) {
        qCDebug(lcSerial).noquote() << "Line longer than" << MaxLineLength << "bytes dropped on" << m_source;
        buffer.clear();
        discardingLine = true;
    }
    return std::nullopt;
}

std::optional<QString> LineFramer::appendFramed(signed char b)
{
    const int n = ++sinceHash;
    if (b == '\n') {
        if (n <= 3) {
            buffer.append("10");
        } else {
            const QString line = QString::fromUtf8(buffer);
            buffer.clear();
            return line;
        }
    } else if (b < 32 && n <= 3) {
        // Right after "#" the devices send raw binary values; keep them as digits.
        buffer.append(QString::fromLatin1("%1").arg(int(b), 2, 10, QLatin1Char('0')).toLatin1());
    } else if (QChar(static_cast<uchar>(b)).isPrint()) {
        buffer.append(char(b));
    }
    return std::nullopt;
}
