#include "textlinereader.h"

#include <QIODevice>
#include <QTextCodec>

#include <algorithm>
#include <cstring>

namespace {

constexpr int Utf8Mib = 106;

// Drops every carriage return from the text from `from` on, as QTextStream does
// on a device in text mode.
void dropCarriageReturns(QString &text, int from)
{
    int kept = text.indexOf(QLatin1Char('\r'), from);
    if (kept < 0)
        return;
    QChar *chars = text.data();
    const int size = text.size();
    for (int next = kept + 1; next < size;) {
        int stop = text.indexOf(QLatin1Char('\r'), next);
        if (stop < 0)
            stop = size;
        std::memmove(chars + kept, chars + next, std::size_t(stop - next) * sizeof(QChar));
        kept += stop - next;
        next = stop + 1;
    }
    text.truncate(kept);
}

} // namespace

TextLineReader::TextLineReader(QIODevice &device)
    : m_device(device)
    , m_bytes(PieceSize, Qt::Uninitialized)
{
}

TextLineReader::~TextLineReader() = default;

bool TextLineReader::readLine(QStringView *line)
{
    m_tooLong = false;
    int searchFrom = m_position;
    for (;;) {
        const int end = m_text.indexOf(QLatin1Char('\n'), searchFrom);
        if ((end < 0 ? m_text.size() : end) - m_position > MaxLineLength)
            m_tooLong = true;
        if (end >= 0) {
            *line = QStringView(m_text).mid(m_position, std::min(end - m_position, MaxLineLength));
            m_position = end + 1;
            return true;
        }
        // Of a line too long only its beginning is kept while the rest is passed over.
        if (m_tooLong)
            m_text.truncate(m_position + MaxLineLength);
        const int searched = m_text.size() - m_position;
        if (!readText())
            break;
        searchFrom = m_position + searched;
    }
    // The text ends without a line end.
    const int rest = m_text.size() - m_position;
    if (rest == 0) {
        *line = QStringView();
        return false;
    }
    *line = QStringView(m_text).mid(m_position, std::min(rest, MaxLineLength));
    m_position = m_text.size();
    return true;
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

bool TextLineReader::readText()
{
    m_text.remove(0, m_position);
    m_position = 0;
    const qint64 size = m_device.read(m_bytes.data(), PieceSize);
    if (size <= 0)
        return false;
    const int decodedFrom = m_text.size();
    if (decode(m_bytes.constData(), int(size)))
        dropCarriageReturns(m_text, decodedFrom);
    return true;
}

bool TextLineReader::decode(const char *bytes, int size)
{
    if (!m_decoder) {
        // The first bytes name the encoding, as QTextStream reads them.
        QTextCodec *codec = QTextCodec::codecForUtfText(QByteArray::fromRawData(bytes, size),
                                                        QTextCodec::codecForLocale());
        m_decoder.reset(codec->makeDecoder());
        m_decodesUtf8 = codec->mibEnum() == Utf8Mib;
        m_text += m_decoder->toUnicode(bytes, size);
        return true;
    }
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
