#ifndef TEXTLINEREADER_H
#define TEXTLINEREADER_H

#include "lineframer.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>

class QIODevice;
class QTextDecoder;

// Reads the lines of a text file with a bound on their length. A longer line
// is passed over piece by piece, never held whole, so that a file of one endless
// line costs no more memory than one of short lines.
//
// The device's bytes are read as QTextStream reads a file opened in text mode:
// decoded in the encoding their byte order mark names, else in the locale's,
// with the carriage returns dropped wherever they stand and line feeds ending
// the lines.
class TextLineReader
{
public:
    // The longest line a device sends, as the serial reader bounds it.
    static constexpr int MaxLineLength = LineFramer::MaxLineLength;
    // Bytes read from the device at a time.
    static constexpr int PieceSize = 1 << 16;

    explicit TextLineReader(QIODevice &device);
    ~TextLineReader();

    // The next line without its line end; false (and an empty line) at the end
    // of the text. Of a line longer than the bound only its first MaxLineLength
    // characters come back, and tooLong() tells so.
    bool readLine(QString *line);
    // The same, as a view of the reader's text that the next read ends.
    bool readLine(QStringView *line);
    // The next line, empty at the end of the text.
    QString readLine();
    // The line last read was longer than the bound.
    bool tooLong() const { return m_tooLong; }

private:
    // Appends the text of the next bytes of the device to the text not yet
    // read, from which it first drops what was read; false at the end.
    bool readText();
    // Appends the text of the bytes; false when it holds no carriage return.
    bool decode(const char *bytes, int size);

    QIODevice &m_device;
    std::unique_ptr<QTextDecoder> m_decoder;
    bool m_decodesUtf8 = false;
    QByteArray m_bytes;
    QString m_text;
    int m_position = 0; // where the next line starts in m_text
    bool m_tooLong = false;
};

#endif // TEXTLINEREADER_H
