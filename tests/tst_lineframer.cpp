// Framing of a device byte stream into lines, without a port.
#include "diagnostics.h"
#include "lineframer.h"

#include <QtTest>

namespace {

const QString source = QStringLiteral("COM7");
const QByteArray droppedMessage = "Line longer than 4096 bytes dropped on COM7";

QStringList frame(LineFramer &framer, const QByteArray &bytes)
{
    QStringList lines;
    for (const char byte : bytes) {
        if (const std::optional<QString> line = framer.append(byte))
            lines << *line;
    }
    return lines;
}

// A line of `length` bytes before its line feed.
QByteArray lineOfLength(int length, char fill = 'x')
{
    return "#ABC" + QByteArray(length - 4, fill) + "\n";
}

} // namespace

class tst_LineFramer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lines_data();
    void lines();
    void clearForgetsThePartialLine_data();
    void clearForgetsThePartialLine();
};

void tst_LineFramer::initTestCase()
{
    // The debug lines are off unless asked for, as --verbose does.
    QLoggingCategory::setFilterRules(Diagnostics::verboseRules());
}

void tst_LineFramer::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("dropped");

    const QString atBound = QString::fromLatin1(lineOfLength(LineFramer::MaxLineLength).chopped(1));

    QTest::newRow("nothing without a line feed") << QByteArray("#ABCDEFGHIJ") << QStringList() << 0;
    QTest::newRow("device line with carriage return")
        << QByteArray("#04C05____B2,3600,16800\r\n") << QStringList{"#04C05____B2,3600,16800"} << 0;
    QTest::newRow("several lines in one chunk, short and long")
        << QByteArray("#ABC\n#ABCDEFGHIJKL\n!35,35\n")
        << QStringList{"#ABC", "#ABCDEFGHIJKL", "!35,35"} << 0;
    QTest::newRow("first bytes of the stream count as after a hash")
        << QByteArray("\n\n\n\n") << QStringList{"101010"} << 0;
    QTest::newRow("a hash within a line does not end it")
        << QByteArray("#ABCDE#\x05\nH\n") << QStringList{"#ABCDE#0510H"} << 0;
    QTest::newRow("line at the bound")
        << lineOfLength(LineFramer::MaxLineLength) << QStringList{atBound} << 0;
    QTest::newRow("line past the bound, then the next line")
        << lineOfLength(LineFramer::MaxLineLength + 1) + "#ABCDEFGHIJ\n"
        << QStringList{"#ABCDEFGHIJ"} << 1;
    // The hash that tips the line over the bound goes with it, and so does the
    // rest up to the following hash.
    QTest::newRow("hash past the bound goes with the line")
        << "#" + QByteArray(LineFramer::MaxLineLength - 1, 'x') + "#ABCDEFGHIJ\n#KLMNOPQRST\n"
        << QStringList{"#KLMNOPQRST"} << 1;
    QTest::newRow("dropped bytes do not count towards the next line")
        << lineOfLength(LineFramer::MaxLineLength + 1) + "\n\n#" + QByteArray(4000, 'y') + "\n"
        << QStringList{"#" + QString(4000, QLatin1Char('y'))} << 1;
    QTest::newRow("two over-long lines")
        << lineOfLength(3 * LineFramer::MaxLineLength) + lineOfLength(LineFramer::MaxLineLength + 1)
               + "#ABCDEFGHIJ\n"
        << QStringList{"#ABCDEFGHIJ"} << 2;
}

void tst_LineFramer::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(int, dropped);

    for (int i = 0; i < dropped; ++i)
        QTest::ignoreMessage(QtDebugMsg, droppedMessage.constData());
    LineFramer framer(source);
    QCOMPARE(frame(framer, bytes), lines);
}

void tst_LineFramer::clearForgetsThePartialLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("dropped");

    QTest::newRow("part of a line") << QByteArray("#ABCDEFG") << 0;
    QTest::newRow("a hash just received") << QByteArray("xyz#") << 0;
    QTest::newRow("an over-long line being dropped")
        << "#" + QByteArray(LineFramer::MaxLineLength + 10, 'x') << 1;
}

void tst_LineFramer::clearForgetsThePartialLine()
{
    QFETCH(QByteArray, before);
    QFETCH(int, dropped);

    for (int i = 0; i < dropped; ++i)
        QTest::ignoreMessage(QtDebugMsg, droppedMessage.constData());
    LineFramer framer(source);
    QCOMPARE(frame(framer, before), QStringList());
    framer.clear();

    // Counted from the clear, the first three bytes are past the hash: the line
    // feed as fourth byte ends the line.
    QCOMPARE(frame(framer, "\x01" "BC\nDEFGHIJKLM\n"), (QStringList{"01BC", "DEFGHIJKLM"}));
}

QTEST_APPLESS_MAIN(tst_LineFramer)
#include "tst_lineframer.moc"
