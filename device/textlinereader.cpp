#include "textlinereader.h"

#include <QTextStream>

TextLineReader::TextLineReader(QTextStream &stream)
    : m_stream(stream)
{
}

bool TextLineReader::readLine(QString *line)
{
    // One character more than the bound tells a line at the bound from a longer one.
    const int pieceLength = MaxLineLength + 1;
    m_tooLong = false;
    if (!m_stream.readLineInto(line, pieceLength)) {
        line->clear();
        return false;
    }
    if (line->size() <= MaxLineLength)
        return true;

    m_tooLong = true;
    line->truncate(MaxLineLength);
    // A piece shorter than a whole one ends the line (or the text).
    QString rest;
    while (m_stream.readLineInto(&rest, pieceLength) && rest.size() == pieceLength) {
    }
    return true;
}

QString TextLineReader::readLine()
{
    QString line;
    readLine(&line);
    return line;
}
