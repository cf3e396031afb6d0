#ifndef TEXTLINEREADER_H
#define TEXTLINEREADER_H

#include "lineframer.h"

#include <QByteArray>
#include <QLatin1String>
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
// the lines. While the text is ASCII in an encoding whose ASCII is its own,
// as the devices write it, the lines are kept as the file's bytes, which are
// then their characters.
class TextLineReader
{
public:
    // A line as the reader holds it: its bytes while the text is ASCII, else
    // its decoded text; either refers into the reader's text.
    class Line
    {
    public:
        Line() = default;
        explicit Line(QLatin1String ascii) : m_ascii(ascii), m_isAscii(true) {}
        explicit Line(QStringView text) : m_text(text) {}

        // Calls read(QLatin1String) or read(QStringView) with the line.
        template<typename Read>
        auto read(Read read) const { return m_isAscii ? read(m_ascii) : read(m_text); }

    private:
        QLatin1String m_ascii;
        QStringView m_text;
        bool m_isAscii = false;
    };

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
    bool readLine(Line *line);
    // The next line, empty at the end of the text.
    QString readLine();
    // The line last read was longer than the bound.
    bool tooLong() const { return m_tooLong; }

private:
    // Appends the text of the next bytes of the device to the text not yet
    // read, from which it first drops what was read; false at the end.
    bool readText();
    // Appends the next bytes, which extend the ASCII text if they are ASCII
    // too; else the text read so far becomes decoded text, and so does theirs.
    bool readAscii();
    // Appends the text of the bytes; false when it holds no carriage return.
    bool decode(const char *bytes, int size);
    // Chooses the decoder by the first bytes of the device and returns their text.
    QString startDecoding(const char *bytes, int size);
    // The line as text that the next read ends.
    QStringView asText(QLatin1String ascii);
    static QStringView asText(QStringView text) { return text; }

    int textSize() const { return m_isAscii ? m_ascii.size() : m_text.size(); }
    int lineFeedFrom(int from) const;
    Line lineAt(int from, int size) const
    {
        return m_isAscii ? Line(QLatin1String(m_ascii.constData() + from, size))
                         : Line(QStringView(m_text).mid(from, size));
    }

    QIODevice &m_device;
    std::unique_ptr<QTextDecoder> m_decoder;
    bool m_decodesUtf8 = false;
    bool m_isAscii = true; // the text is in m_ascii, else in m_text
    QByteArray m_bytes;
    QByteArray m_ascii;
    QString m_text;
    QString m_lineText; // a line of m_ascii handed out as text
    int m_position = 0; // where the next line starts in the text
    bool m_tooLong = false;
};

#endif // TEXTLINEREADER_H
