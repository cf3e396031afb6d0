#ifndef LINEFRAMER_H
#define LINEFRAMER_H

#include <QByteArray>
#include <QString>

#include <optional>

// Assembles the byte stream of a device into lines. A line ends with a line
// feed that comes at least four bytes after its last "#"; the first three bytes
// after a "#" are raw binary values and are kept as decimal digits. Needs no
// port, so that any byte stream can be framed.
class LineFramer
{
public:
    // A line that grows past this many bytes without a line end is dropped.
    static constexpr int MaxLineLength = 4096;

    // `source` names the stream in the debug line about a dropped line.
    explicit LineFramer(const QString &source = QString());

    // Takes the next byte; returns the line it completed, if it did.
    std::optional<QString> append(char byte);
    // Forgets the line being assembled.
    void clear();

private:
    // Any byte but "#"; returns the line that a line feed completed.
    std::optional<QString> appendFramed(signed char b);

    QString m_source;
    QByteArray buffer;
    int sinceHash = 0; // bytes received since the last "#"
    bool discardingLine = false; // an over-long line is skipped up to the next "#"
};

#endif // LINEFRAMER_H
