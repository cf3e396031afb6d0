// The background's colours: the shades the curves and labels take on it.
#include "graphpalette.h"

#include <QtTest>

class TstGraphPalette : public QObject
{
    Q_OBJECT

private slots:
    void ink_data();
    void ink();
};

void TstGraphPalette::ink_data()
{
    QTest::addColumn<bool>("black");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("drawn");
    // Pale colours fade on white: a darker shade of the same hue.
    QTest::newRow("yellow on white") << false << QColor(255, 255, 0) << QColor(110, 110, 0);
    QTest::newRow("gold on white") << false << QColor(255, 215, 0) << QColor(125, 105, 0);
    QTest::newRow("cyan on white") << false << QColor(0, 255, 255) << QColor(0, 130, 130);
    QTest::newRow("light green on white") << false << QColor(0, 255, 0) << QColor(0, 143, 0);
    QTest::newRow("white on white") << false << QColor(255, 255, 255) << QColor(102, 102, 102);
    // Colours dark enough already stay.
    QTest::newRow("red on white") << false << QColor(255, 0, 0) << QColor(255, 0, 0);
    QTest::newRow("blue on white") << false << QColor(0, 0, 255) << QColor(0, 0, 255);
    QTest::newRow("magenta on white") << false << QColor(0xC7, 0x15, 0x85)
                                      << QColor(0xC7, 0x15, 0x85);
    // Black shows every colour as it is.
    QTest::newRow("yellow on black") << true << QColor(255, 255, 0) << QColor(255, 255, 0);
    QTest::newRow("white on black") << true << QColor(255, 255, 255) << QColor(255, 255, 255);
}

void TstGraphPalette::ink()
{
    QFETCH(bool, black);
    QFETCH(QColor, color);
    QFETCH(QColor, drawn);
    QCOMPARE(GraphPalette::forBackground(black).ink(color).rgb(), drawn.rgb());
}

QTEST_APPLESS_MAIN(TstGraphPalette)
#include "tst_graphpalette.moc"
