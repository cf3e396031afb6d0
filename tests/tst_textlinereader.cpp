// Lines of a data file as the readers see them: the lines a text stream reads
// from the file opened in text mode, each cut at the longest line a device sends.
#include "textlinereader.h"

#include <QTemporaryFile>
#include <QTextCodec>
#include <QTextStream>
#include <QtTest>

#include <type_traits>

namespace {

const int Piece = TextLineReader::PieceSize;

// Lines of 99 characters up to `end` bytes into the file; the last one makes
// up the rest.
QByteArray shortLinesUpTo(int end)
{
    QByteArray lines;
    while (end - lines.size() > 100)
        lines += QByteArray(99, 'x') + '\n';
    return lines + QByteArray(end - lines.size() - 1, 'y') + '\n';
}

struct Lines
{
    QStringList text;
    QVector<bool> tooLong;
};

QString textOf(QStringView line)
{
    return line.toString();
}

QString textOf(QLatin1String line)
{
    return QString(line);
}

// The lines the reader gives of the file as lines that hold either bytes or
// text; whether any came as bytes in asAscii.
Lines readLines(QFile &file, bool *asAscii)
{
    Lines read;
    *asAscii = false;
    TextLineReader lines(file);
    TextLineReader::Line line;
    while (lines.readLine(&line)) {
        read.text << line.read([](auto text) { return textOf(text); });
        read.tooLong << lines.tooLong();
        *asAscii = *asAscii || line.read([](auto text) {
            return std::is_same<decltype(text), QLatin1String>::value;
        });
    }
    return read;
}

} // namespace

class TstTextLineReader : public QObject
{
    Q_OBJECT

private slots:
    void linesAsATextStreamReadsThem_data();
    void linesAsATextStreamReadsThem();
    void asciiLinesComeAsBytes_data();
    void asciiLinesComeAsBytes();
};

void TstTextLineReader::linesAsATextStreamReadsThem_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("line feeds") << QByteArray("#ab\ncd\n");
    QTest::newRow("no line end at the end") << QByteArray("#ab\ncd");
    QTest::newRow("empty lines") << QByteArray("\n\n#ab\n\n");
    QTest::newRow("carriage returns and line feeds") << QByteArray("#ab\r\ncd\r\n");
    QTest::newRow("carriage returns alone") << QByteArray("#a\rb\r\rc\nd\r");
    QTest::newRow("NUL bytes") << QByteArray("#a\0b\n\0\n", 7);
    QTest::newRow("UTF-8") << QByteArray("za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\n#x\n");
    QTest::newRow("UTF-8 byte order mark") << QByteArray("\xef\xbb\xbf#ab\ncd\n");
    QTest::newRow("invalid UTF-8") << QByteArray("#a\xff\xfe b\n\xc3\n\xe2\x82\n");
    QTest::newRow("a carriage return inside a character") << QByteArray("#\xc3\r\xa9\n");
    QTest::newRow("UTF-16 with a byte order mark")
            << QTextCodec::codecForName("UTF-16LE")->fromUnicode(QStringLiteral("\ufeff#ab\ncd\n"));

    // Where one read of the file ends and the next begins.
    QTest::newRow("a character across two reads")
            << shortLinesUpTo(Piece - 40) + QByteArray(39, 'z') + "\xc3\xa9\n#x\n";
    QTest::newRow("a character cut short at the end of a read")
            << shortLinesUpTo(Piece - 40) + QByteArray(39, 'z') + "\xc3#x\n#y\n";
    QTest::newRow("a line end across two reads")
            << shortLinesUpTo(Piece - 40) + QByteArray(39, 'z') + "\r\n#x\n";
    QTest::newRow("non-ASCII text after ASCII reads")
            << shortLinesUpTo(2 * Piece + 7) + "\xc3\xa9\n";

    // Lines longer than a device sends.
    const int longest = TextLineReader::MaxLineLength;
    QTest::newRow("a line at the bound") << "#a\n" + QByteArray(longest, 'l') + "\n#b\n";
    QTest::newRow("a line past the bound") << "#a\n" + QByteArray(longest + 1, 'l') + "\n#b\n";
    QTest::newRow("a long line ends the text") << "#a\n" + QByteArray(longest + 1, 'l');
    QTest::newRow("a long line across two reads")
            << shortLinesUpTo(Piece - 100) + QByteArray(2 * longest, 'l') + "\n#b\n";
    QTest::newRow("a line past the bound across a read's end")
            << shortLinesUpTo(Piece - longest) + QByteArray(longest, 'l') + "\n#b\n";
    QTest::newRow("a line over several reads")
            << "#a\n" + QByteArray(3 * Piece + 5, ',') + "\n#b\n";
    QTest::newRow("an endless line") << QByteArray(3 * Piece, 'l');
    QTest::newRow("a long line of carriage returns")
            << "#a\n" + QByteArray(longest, 'l') + QByteArray(Piece, '\r') + "\n#b\n";
}

void TstTextLineReader::linesAsATextStreamReadsThem()
{
    QFETCH(QByteArray, bytes);
    QTemporaryFile file;
    QVERIFY(file.open());
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();

    Lines expected;
    QVERIFY(file.open());
    file.setTextModeEnabled(true);
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        expected.text << line.left(TextLineReader::MaxLineLength);
        expected.tooLong << (line.size() > TextLineReader::MaxLineLength);
    }
    file.close();

    Lines read;
    QVERIFY(file.open());
    TextLineReader lines(file);
    while (lines.readLine(&line)) {
        read.text << line;
        read.tooLong << lines.tooLong();
    }
    QVERIFY(line.isEmpty());
    QVERIFY(!lines.readLine(&line));

    QCOMPARE(read.text, expected.text);
    QCOMPARE(read.tooLong, expected.tooLong);
    file.close();

    QVERIFY(file.open());
    bool asAscii = false;
    const Lines viewed = readLines(file, &asAscii);
    QCOMPARE(viewed.text, expected.text);
    QCOMPARE(viewed.tooLong, expected.tooLong);
}

// Lines of ASCII text, as the devices send, are handed out as their bytes
// wherever the text stays ASCII.
void TstTextLineReader::asciiLinesComeAsBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("asAscii");
    QTest::newRow("ASCII") << QByteArray("#ab\r\ncd\n") << true;
    QTest::newRow("ASCII over several reads") << shortLinesUpTo(3 * Piece + 7) << true;
    QTest::newRow("UTF-8 in the first read") << QByteArray("za\xc5\xbc\n#x\n") << false;
    QTest::newRow("UTF-8 byte order mark") << QByteArray("\xef\xbb\xbf#ab\ncd\n") << false;
}

void TstTextLineReader::asciiLinesComeAsBytes()
{
    QFETCH(QByteArray, bytes);
    if (QTextCodec::codecForLocale()->mibEnum() != 106)
        QSKIP("The locale's encoding is not UTF-8.");
    QTemporaryFile file;
    QVERIFY(file.open());
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();
    QVERIFY(file.open());
    bool asAscii = false;
    readLines(file, &asAscii);
    QTEST(asAscii, "asAscii");
}

QTEST_GUILESS_MAIN(TstTextLineReader)
#include "tst_textlinereader.moc"
