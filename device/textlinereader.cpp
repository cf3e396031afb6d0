#include "textlinereader.h"

#include <QIODevice>
#include <QTextCodec>

#include <algorithm>
#include <cstring>

namespace {

constexpr int Latin1Mib = 4;
constexpr int Utf8Mib = 106;

// Where the character first stands from `from` on, or -1. Qt seeks a byte
// one by one; the C library's search is many times faster over long text.
int indexOf(const QByteArray &text, char c, int from)
{
    const char *begin = text.constData();
    const void *found = std::memchr(begin + from, c, std::size_t(text.size() - from));
    return found ? int(static_cast<const char *>(found) - begin) : -1;
}

int indexOf(const QString &text, QLatin1Char c, int from)
{
    return text.indexOf(c, from);
}

// Drops every carriage return from the text from `from` on, as QTextStream does
// on a device in text mode.
template<typename Text, typename Char>
void dropCarriageReturns(Text &text, int from, Char carriageReturn)
{
    int kept = indexOf(text, carriageReturn, from);
    if (kept < 0)
        return;
    auto *chars = text.data();
    const int size = text.size();
    for (int next = kept + 1; next < size;) {
        int stop = indexOf(text, carriageReturn, next);
        if (stop < 0)
            stop = size;
        std::memmove(chars + kept, chars + next, std::size_t(stop - next) * sizeof(*chars));
        kept += stop - next;
        next = stop + 1;
    }
    text.truncate(kept);
}

bool isAscii(const char *bytes, int size)
{
    uchar allBits = 0;
    for (int i = 0; i < size; ++i)
        allBits |= uchar(bytes[i]);
    return allBits < 0x80;
}

} // namespace

TextLineReader::TextLineReader(QIODevice &device)
    : m_device(device)
{
}

TextLineReader::~TextLineReader() = default;

bool TextLineReader::readLine(Line *line)
{
    m_tooLong = false;
    int searchFrom = m_position;
    for (;;) {
        const int end = lineFeedFrom(searchFrom);
        if ((end < 0 ? textSize() : end) - m_position > MaxLineLength)
            m_tooLong = true;
        if (end >= 0) {
            *line = lineAt(m_position, std::min(end - m_position, MaxLineLength));
            m_position = end + 1;
            return true;
        }
        // Of a line too long only its beginning is kept while the rest is passed over.
        if (m_tooLong) {
            if (m_isAscii)
                m_ascii.truncate(m_position + MaxLineLength);
            else
                m_text.truncate(m_position + MaxLineLength);
        }
        const int searched = textSize() - m_position;
        if (!readText())
            break;
        searchFrom = m_position + searched;
    }
    // The text ends without a line end.
    const int rest = textSize() - m_position;
    if (rest == 0) {
        *line = Line();
        return false;
    }
    *line = lineAt(m_position, std::min(rest, MaxLineLength));
    m_position = textSize();
    return true;
}

bool TextLineReader::readLine(QStringView *line)
{
    Line read;
    const bool more = readLine(&read);
    *line = read.read([this](auto text) { return asText(text); });
    return more;
}

bool TextLineReader::readLine(QString *line)
{
    QStringView view;
    if (!readLine(&view)) {
        line->clear();
        return false;
    }
    line->setUnicode(view.data(), int(view.size()));
    return true;
}

QString TextLineReader::readLine()
{
    QString line;
    readLine(&line);
    return line;
}

int TextLineReader::lineFeedFrom(int from) const
{
    return m_isAscii ? indexOf(m_ascii, '\n', from) : indexOf(m_text, QLatin1Char('\n'), from);
}

QStringView TextLineReader::asText(QLatin1String ascii)
{
    m_lineText.resize(ascii.size());
    QChar *text = m_lineText.data();
    for (int i = 0; i < ascii.size(); ++i)
        text[i] = QLatin1Char(ascii.data()[i]);
    return m_lineText;
}

bool TextLineReader::readText()
{
    if (m_isAscii)
        return readAscii();
    m_text.remove(0, m_position);
    m_position = 0;
    if (m_bytes.isEmpty())
        m_bytes.resize(PieceSize);
    const qint64 size = m_device.read(m_bytes.data(), PieceSize);
    if (size <= 0)
        return false;
    const int decodedFrom = m_text.size();
    if (decode(m_bytes.constData(), int(size)))
        dropCarriageReturns(m_text, decodedFrom, QLatin1Char('\r'));
    return true;
}

bool TextLineReader::readAscii()
{
    m_ascii.remove(0, m_position);
    m_position = 0;
    const int start = m_ascii.size();
    m_ascii.resize(start + PieceSize);
    const qint64 size = m_device.read(m_ascii.data() + start, PieceSize);
    m_ascii.truncate(start + int(std::max<qint64>(size, 0)));
    if (size <= 0)
        return false;

    const char *bytes = m_ascii.constData() + start;
    const bool firstPiece = !m_decoder;
    const QString firstText = firstPiece ? startDecoding(bytes, int(size)) : QString();
    if (m_isAscii && isAscii(bytes, int(size))) {
        dropCarriageReturns(m_ascii, start, '\r');
        return true;
    }
    // From here on the text is decoded; what was read before these bytes is ASCII.
    const QByteArray piece(bytes, int(size));
    m_text = QString::fromLatin1(m_ascii.constData(), start);
    m_ascii = QByteArray();
    m_isAscii = false;
    if (firstPiece)
        m_text += firstText;
    if (firstPiece || decode(piece.constData(), piece.size()))
        dropCarriageReturns(m_text, start, QLatin1Char('\r'));
    return true;
}

QString TextLineReader::startDecoding(const char *bytes, int size)
{
    // The first bytes name the encoding, as QTextStream reads them.
    QTextCodec *codec = QTextCodec::codecForUtfText(QByteArray::fromRawData(bytes, size),
                                                    QTextCodec::codecForLocale());
    m_decoder.reset(codec->makeDecoder());
    m_decodesUtf8 = codec->mibEnum() == Utf8Mib;
    m_isAscii = m_decodesUtf8 || codec->mibEnum() == Latin1Mib;
    // The decoder takes the first bytes in any case: how it reads later ones
    // may depend on them.
    return m_decoder->toUnicode(bytes, size);
}

bool TextLineReader::decode(const char *bytes, int size)
{
    // In UTF-8, ASCII is one character a byte, unless a character before it
    // is still waiting for its last bytes. The devices' text is all ASCII.
    if (m_decodesUtf8 && !m_decoder->needsMoreData()) {
        const int start = m_text.size();
        m_text.resize(start + size);
        QChar *text = m_text.data() + start;
        uchar allBits = 0;
        uchar carriageReturns = 0;
        for (int i = 0; i < size; ++i) {
            allBits |= uchar(bytes[i]);
            carriageReturns |= uchar(bytes[i] == '\r');
            text[i] = QLatin1Char(bytes[i]);
        }
        if (allBits < 0x80)
            return carriageReturns;
        m_text.truncate(start);
    }
    m_text += m_decoder->toUnicode(bytes, size);
    return true;
}
