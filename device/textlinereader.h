#ifndef TEXTLINEREADER_H
#define TEXTLINEREADER_H

#include "lineframer.h"

#include <QString>

class QTextStream;

// Reads the lines of a text stream with a bound on their length. A longer line
// is passed over piece by piece, never held whole, so that a file of one endless
// line costs no more memory than one of short lines.
class TextLineReader
{
public:
    // The longest line a device sends, as the serial reader bounds it.
    static constexpr int MaxLineLength = LineFramer::MaxLineLength;

    explicit TextLineReader(QTextStream &stream);

    // The next line without its line end; false (and an empty line) at the end
    // of the text. Of a line longer than the bound only its first MaxLineLength
    // characters come back, and tooLong() tells so.
    bool readLine(QString *line);
    // The next line, empty at the end of the text.
    QString readLine();
    // The line last read was longer than the bound.
    bool tooLong() const { return m_tooLong; }

private:
    QTextStream &m_stream;
    bool m_tooLong = false;
};

#endif // TEXTLINEREADER_H
