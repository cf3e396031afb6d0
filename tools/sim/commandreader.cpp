#include "commandreader.h"

#include <QRegularExpression>

namespace {

// The clock's two-digit year lies in 2000..2099; QDateTime::fromString would
// put it in the 1900s, where 29 February 2000 does not exist.
QDateTime clockFrom(const QByteArray &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d):(\\d\\d):(\\d\\d):(\\d\\d)$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(text));
    if (!match.hasMatch())
        return QDateTime();
    const auto field = [&](int n) { return match.captured(n).toInt(); };
    const QDate date(2000 + field(6), field(5), field(4));
    const QTime time(field(3), field(2), field(1));
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

} // namespace

void CommandReader::feed(const QByteArray &bytes)
{
    m_buffer += bytes;
    int lineEnd;
    while ((lineEnd = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray command = m_buffer.left(lineEnd + 1);
        m_buffer.remove(0, lineEnd + 1);
        handle(command);
    }
    if (m_buffer.size() > MaxCommandLength) {
        emit malformedCommand(m_buffer);
        m_buffer.clear();
    }
}

void CommandReader::handle(const QByteArray &command)
{
    static const QByteArray stop = "#STOP\r\n";
    static const QByteArray timePrefix = "#TIME!";
    static const QByteArray crlf = "\r\n";

    if (command == stop) {
        emit stopReceived();
        return;
    }
    if (command.startsWith(timePrefix) && command.endsWith(crlf)) {
        const QByteArray clockText =
            command.mid(timePrefix.size(), command.size() - timePrefix.size() - crlf.size());
        const QDateTime clock = clockFrom(clockText);
        if (clock.isValid()) {
            emit clockReceived(clock);
            return;
        }
    }
    emit malformedCommand(command);
}
