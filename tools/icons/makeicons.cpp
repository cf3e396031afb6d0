// Draws every icon of ZelnorGraph in one flat style and writes them as PNG files
// (plus the Zelnor.ico family icon, and the family icon in the hicolor theme's
// folders below hicolor/) into the folder named on the command line.
//
// Each picture is drawn on a small design canvas and scaled to its file size, so
// strokes of width 1 on a 16 unit canvas land on whole pixels of a 16x16 icon.

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <QVector>

#include <cmath>
#include <functional>

namespace {

namespace Colour {
// One palette for all pictures. An outlined shape often takes the Dark partner of its fill as its
// edge, such as blue with blueDark.
const QColor ink(0x2b, 0x33, 0x3e);
const QColor paper(0xff, 0xff, 0xff);
const QColor blue(0x3a, 0x78, 0xc2);
const QColor blueDark(0x1f, 0x4c, 0x85);
const QColor yellow(0xf7, 0xcb, 0x55);
const QColor yellowDark(0xe0, 0xa0, 0x2a);
const QColor brown(0x8a, 0x5a, 0x12);
const QColor red(0xd9, 0x3b, 0x3b);
const QColor redDark(0x9e, 0x20, 0x20);
const QColor green(0x3b, 0xa5, 0x5c);
const QColor greenDark(0x23, 0x73, 0x3b);
const QColor orange(0xf0, 0x8c, 0x1e);
const QColor orangeDark(0xb8, 0x62, 0x0c);
const QColor grey(0x7d, 0x8b, 0x99);
const QColor greyDark(0x3e, 0x49, 0x55);
const QColor greyLight(0xd8, 0xde, 0xe6);
const QColor slate(0x43, 0x4d, 0x59);
const QColor slateDark(0x20, 0x26, 0x2e);
const QColor panel(0x1f, 0x26, 0x30);
const QColor lcdLit(0x5c, 0xe0, 0x7a);
const QColor screen(0x1c, 0x3b, 0x5a);
const QColor screenGrid(0x2b, 0x55, 0x7c);
const QColor trace(0x7f, 0xe0, 0xff);
const QColor wood(0xb0, 0x6a, 0x2c);
const QColor woodDark(0x6b, 0x3e, 0x16);
const QColor gold(0xf7, 0xc9, 0x48);
const QColor goldDark(0xb8, 0x86, 0x0b);
}

// Widths are in canvas units and scale with the painter. The round caps reach half the width
// beyond each end point, so a line of width 7 is 3.5 units longer at both ends.
QPen outline(const QColor& colour, qreal width = 1.0)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Only sets brush and pen; the caller draws the shape afterwards. An invalid edge colour,
// QColor(), means no outline. Both settings stay on the painter until something replaces them.
void fillShape(QPainter& p, const QColor& fill, const QColor& edge, qreal edgeWidth = 1.0)
{
    p.setBrush(fill);
    p.setPen(edge.isValid() ? outline(edge, edgeWidth) : QPen(Qt::NoPen));
}

// --- shared pieces -------------------------------------------------------------

// A small application window: white client area under a blue title bar.
void drawWindow(QPainter& p, const QRectF& frame)
{
    fillShape(p, Colour::paper, QColor());
    p.drawRect(frame);
    fillShape(p, Colour::blue, QColor());
    // With the frame's top at 1.5 the bar ends at 4.0. The outline drawn later covers 1.0 to 2.0,
    // which leaves two full rows of blue.
    p.drawRect(QRectF(frame.left(), frame.top(), frame.width(), 2.5));
    // The brush must go before the outline is drawn, or the last rectangle would paint the whole
    // window blue.
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(Colour::ink));
    p.drawRect(frame);
}

// A floppy disk filling body; the parts keep their proportions at any size.
void drawFloppy(QPainter& p, const QRectF& body)
{
    const qreal w = body.width();
    const qreal h = body.height();
    // Turns fractions of the body into canvas points: for a body 13 wide starting at 1.5, fx =
    // 0.54 gives 1.5 + 7.02 = 8.52.
    auto at = [&](qreal fx, qreal fy) { return QPointF(body.left() + fx * w, body.top() + fy * h); };
    // The same length is cut off along the top and down the right side, so the corner is cut at 45
    // degrees when the body is square.
    const qreal notch = 0.2 * w;
    fillShape(p, Colour::blue, Colour::blueDark);
    p.drawPolygon(QPolygonF({body.topLeft(), {body.right() - notch, body.top()},
                             {body.right(), body.top() + notch}, body.bottomRight(), body.bottomLeft()}));

    fillShape(p, Colour::greyLight, QColor());
    p.drawRect(QRectF(at(0.23, 0.04), at(0.73, 0.35)));
    fillShape(p, Colour::blueDark, QColor());
    p.drawRect(QRectF(at(0.54, 0.08), at(0.65, 0.31)));

    fillShape(p, Colour::paper, QColor());
    p.drawRect(QRectF(at(0.15, 0.54), at(0.85, 0.94)));
}

void drawSave(QPainter& p)
{
    // The body's edges lie on half units, so the outline of width 1 covers whole pixels. The two
    // grey lines fall inside the white label, which spans 8.52 to 13.72 from top to bottom here.
    drawFloppy(p, QRectF(1.5, 1.5, 13.0, 13.0));
    p.setPen(outline(Colour::grey, 0.8));
    p.drawLine(QPointF(5.0, 10.5), QPointF(11.0, 10.5));
    p.drawLine(QPointF(5.0, 12.3), QPointF(11.0, 12.3));
}

// One seven-segment digit inside box, lighting the segments listed ("abcdefg").
void drawSevenSegment(QPainter& p, const QRectF& box, const QString& segments, qreal thickness,
                      const QColor& colour)
{
    // The lines are moved in by half the thickness, so that the strokes stay inside the box. For a
    // box from x = 3.0 to 9.5 and a thickness of 1.6, l is 3.8 and r is 8.7; with a gap of 0.56
    // the top segment runs from 4.36 to 8.14.
    const qreal h = thickness / 2.0;
    const qreal gap = thickness * 0.35;
    const qreal l = box.left() + h;
    const qreal r = box.right() - h;
    const qreal t = box.top() + h;
    const qreal b = box.bottom() - h;
    const qreal m = box.center().y();
    const struct { QChar name; QLineF line; } all[] = {
        {'a', {l + gap, t, r - gap, t}},
        {'b', {r, t + gap, r, m - gap}},
        {'c', {r, m + gap, r, b - gap}},
        {'d', {l + gap, b, r - gap, b}},
        {'e', {l, m + gap, l, b - gap}},
        {'f', {l, t + gap, l, m - gap}},
        {'g', {l + gap, m, r - gap, m}},
    };
    QPen pen(colour, thickness);
    // Flat caps stop each stroke at the end of its line. Round or square ones would add 0.8 at a
    // thickness of 1.6, more than the gap of 0.56, and run into the notches between the segments.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    for (const auto& segment : all)
        if (segments.contains(segment.name))
            p.drawLine(segment.line);
}

// Chart axes along the left and bottom edge of a 20x17 canvas.
void drawAxes(QPainter& p)
{
    QPen pen(Colour::ink, 1.0);
    // Square caps fill the corner pixel where the two axes meet at (1.5, 15.5).
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(QPointF(1.5, 1.0), QPointF(1.5, 15.5));
    p.drawLine(QPointF(1.5, 15.5), QPointF(19.0, 15.5));
}

// A round badge with a white symbol, on a 64 unit canvas.
void drawBadge(QPainter& p, const QColor& fill, const QColor& edge)
{
    // The radius of 29 plus half the edge width reaches 30, which leaves 2 units free to the
    // border of the canvas.
    fillShape(p, fill, edge, 2.0);
    p.drawEllipse(QPointF(32, 32), 29, 29);
}

QPen symbolPen(qreal width)
{
    return outline(Colour::paper, width);
}

// Right pointing arrow on a 16 unit canvas.
void drawArrowRight(QPainter& p)
{
    const QPolygonF arrow({{1.5, 6.0}, {8.0, 6.0}, {8.0, 2.0}, {14.5, 8.0},
                           {8.0, 14.0}, {8.0, 10.0}, {1.5, 10.0}});
    fillShape(p, Colour::blue, Colour::blueDark);
    p.drawPolygon(arrow);
}

// --- the icons -----------------------------------------------------------------

void drawOpen(QPainter& p)
{
    const QPolygonF back({{1.5, 3.0}, {6.0, 3.0}, {7.5, 4.5}, {13.5, 4.5}, {13.5, 13.5}, {1.5, 13.5}});
    // The back goes first, as the front panel covers its lower part. Both share the bottom
    // corners, and the front leans to the right like an opened folder.
    fillShape(p, Colour::yellowDark, Colour::brown);
    p.drawPolygon(back);
    const QPolygonF front({{4.0, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}});
    fillShape(p, Colour::yellow, Colour::brown);
    p.drawPolygon(front);
}

void drawSaveAll(QPainter& p)
{
    // The upper right disk comes first, so the second one overlaps it and appears in front.
    drawFloppy(p, QRectF(5.5, 0.5, 10.0, 10.0));
    drawFloppy(p, QRectF(0.5, 5.5, 10.0, 10.0));
}

void drawPreferences(QPainter& p)
{
    const QPointF centre(16, 16);
    QPainterPath gear;
    gear.addEllipse(centre, 10.5, 10.5);
    // Each tooth is built pointing up around the origin, then turned by a multiple of 45 degrees
    // and moved to the centre. It starts 7.5 units from the centre, well inside the disc of radius
    // 10.5, so no gap opens at its base.
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(-3.0, -14.5, 6.0, 7.0), 1.0, 1.0);
        QTransform placement;
        // The call made last acts on the points first: the tooth is rotated around the origin and
        // only then moved. In the other order it would swing around the canvas corner.
        placement.translate(centre.x(), centre.y());
        placement.rotate(i * 45.0);
        // Merging the shapes into one path makes the outline follow the gear's rim and not cross
        // it at the base of each tooth.
        gear = gear.united(placement.map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(centre, 4.5, 4.5);
    fillShape(p, Colour::grey, Colour::greyDark);
    // The hole is cut out of the path, not painted over, so the background shows through it.
    p.drawPath(gear.subtracted(hole));
}

void drawExit(QPainter& p)
{
    // Door frame opening onto darkness, the door swung open towards the viewer.
    fillShape(p, Colour::greyDark, Colour::ink);
    p.drawRect(QRectF(3.5, 3.5, 16.0, 25.0));
    const QPolygonF door({{3.5, 3.5}, {12.0, 6.5}, {12.0, 31.0}, {3.5, 28.5}});
    fillShape(p, Colour::wood, Colour::woodDark);
    p.drawPolygon(door);
    fillShape(p, Colour::gold, QColor());
    p.drawEllipse(QPointF(10.0, 18.0), 1.0, 1.0);

    // Drawn last, so that the arrow lies over the right side of the frame at x = 19.5 and leads
    // out of it.
    const QPolygonF arrow({{13.5, 13.5}, {22.5, 13.5}, {22.5, 9.0}, {30.5, 16.0},
                           {22.5, 23.0}, {22.5, 18.5}, {13.5, 18.5}});
    fillShape(p, Colour::green, Colour::greenDark);
    p.drawPolygon(arrow);
}

void drawTile(QPainter& p)
{
    // Windows of 6 units starting at 1.5 and 8.5 span 1.5 to 7.5 and 8.5 to 14.5, so their
    // outlines touch but do not overlap.
    for (const qreal x : {1.5, 8.5})
        for (const qreal y : {1.5, 8.5})
            drawWindow(p, QRectF(x, y, 6.0, 6.0));
}

void drawTile2(QPainter& p)
{
    drawWindow(p, QRectF(1.5, 1.5, 6.0, 13.0));
    drawWindow(p, QRectF(8.5, 1.5, 6.0, 13.0));
}

void drawStack(QPainter& p)
{
    // Later windows cover earlier ones. Each starts 3 units lower, so its outline begins just
    // where the title bar behind it ends: at 4.0 for the first pair.
    for (const QPointF corner : {QPointF(1.5, 1.5), QPointF(3.5, 4.5), QPointF(5.5, 7.5)})
        drawWindow(p, QRectF(corner, QSizeF(10.0, 8.0)));
}

void drawStack2(QPainter& p)
{
    drawWindow(p, QRectF(1.5, 1.5, 10.0, 9.0));
    drawWindow(p, QRectF(4.5, 5.5, 10.0, 9.0));
}

void drawRecord(QPainter& p)
{
    fillShape(p, Colour::greyLight, Colour::grey);
    p.drawEllipse(QPointF(16, 16), 14.5, 14.5);
    fillShape(p, Colour::red, Colour::redDark, 1.5);
    p.drawEllipse(QPointF(16, 16), 9.5, 9.5);
}

void drawClock(QPainter& p)
{
    const QPointF centre(24, 24);
    fillShape(p, Colour::paper, Colour::ink, 3.0);
    p.drawEllipse(centre, 21.0, 21.0);

    for (int hour = 0; hour < 12; ++hour) {
        const bool quarter = hour % 3 == 0;
        // Angles run clockwise from twelve o'clock. The cosine is negated because y grows
        // downwards: hour 0 gives (0, -1), straight up, and hour 3 gives (1, 0).
        const qreal angle = hour * M_PI / 6.0;
        const QPointF direction(std::sin(angle), -std::cos(angle));
        p.setPen(outline(quarter ? Colour::ink : Colour::grey, quarter ? 2.5 : 1.5));
        // All marks end at the same radius, 17.5; those at the quarters start further in and so
        // are longer.
        p.drawLine(centre + direction * (quarter ? 13.5 : 15.5), centre + direction * 17.5);
    }

    // Ten past ten, the friendly hand position.
    auto hand = [&](qreal minutes, qreal length, const QPen& pen) {
        // A full turn is 60 units for every hand, the hour hand included, so its position has to
        // be converted to minutes first.
        const qreal angle = minutes * M_PI / 30.0;
        p.setPen(pen);
        p.drawLine(centre, centre + QPointF(std::sin(angle), -std::cos(angle)) * length);
    };
    // Ten past ten puts the hour hand at (10 + 10/60) * 5, about 50.8 on the minute scale.
    hand(50.8, 10.0, outline(Colour::ink, 3.5));
    hand(10.0, 15.0, outline(Colour::ink, 2.5));
    hand(35.0, 16.0, outline(Colour::red, 1.2));
    fillShape(p, Colour::red, Colour::ink, 1.0);
    // The hub comes last and covers the point where the three hands meet.
    p.drawEllipse(centre, 2.0, 2.0);
}

void drawData(QPainter& p)
{
    fillShape(p, Colour::panel, Colour::slateDark);
    p.drawRoundedRect(QRectF(0.5, 4.5, 23.0, 15.0), 2.5, 2.5);
    // Leaving out "g", the middle bar, makes both digits a zero.
    drawSevenSegment(p, QRectF(3.0, 7.0, 6.5, 10.0), "abcdef", 1.6, Colour::lcdLit);
    drawSevenSegment(p, QRectF(14.0, 7.0, 6.5, 10.0), "abcdef", 1.6, Colour::lcdLit);
    fillShape(p, Colour::lcdLit, QColor());
    // The dot sits midway between the digits: the first ends at 9.5 and the second starts at 14.0.
    p.drawEllipse(QPointF(11.75, 16.1), 0.9, 0.9);
}

void drawGraph(QPainter& p)
{
    drawAxes(p);
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(Colour::red, 1.4));
    p.drawPolyline(QPolygonF({{3.5, 10.5}, {7.0, 8.0}, {11.0, 9.5}, {14.5, 5.5}, {18.5, 6.5}}));
    p.setPen(outline(Colour::blue, 1.4));
    p.drawPolyline(QPolygonF({{3.5, 13.0}, {7.0, 10.5}, {10.5, 12.0}, {14.0, 6.0}, {18.5, 2.5}}));
}

void drawBarGraph(QPainter& p)
{
    drawAxes(p);
    const qreal heights[] = {6.0, 10.0, 7.5, 12.5};
    for (int i = 0; i < 4; ++i) {
        fillShape(p, i % 2 ? Colour::green : Colour::blue, i % 2 ? Colour::greenDark : Colour::blueDark);
        // Bars of width 3 start every 4 units, at 3.5, 7.5, 11.5 and 15.5. The last one ends at
        // 18.5, just short of the axis end, so a fifth bar would not fit.
        const qreal left = 3.5 + i * 4.0;
        p.drawRect(QRectF(left, 15.0 - heights[i], 3.0, heights[i]));
    }
}

QPolygonF octagon(const QPointF& centre, qreal radius)
{
    QPolygonF corners;
    for (int i = 0; i < 8; ++i) {
        const qreal angle = (22.5 + i * 45.0) * M_PI / 180.0;
        corners << centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
    }
    return corners;
}

void drawStopSign(QPainter& p)
{
    const QPointF centre(12, 12);
    // Three filled octagons on top of each other make the rings: each smaller one leaves a rim of
    // the one below, so the order from large to small matters.
    fillShape(p, Colour::redDark, QColor());
    p.drawPolygon(octagon(centre, 12.0));
    fillShape(p, Colour::paper, QColor());
    p.drawPolygon(octagon(centre, 11.0));
    fillShape(p, Colour::red, QColor());
    p.drawPolygon(octagon(centre, 9.8));
    fillShape(p, Colour::paper, QColor());
    p.drawRect(QRectF(6.0, 10.0, 12.0, 4.0));
}

void drawFinish(QPainter& p)
{
    drawBadge(p, Colour::green, Colour::greenDark);
    // Has to follow drawBadge(), which leaves its own pen and brush on the painter.
    p.setPen(symbolPen(7.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{18.0, 33.0}, {28.0, 43.0}, {46.0, 22.0}}));
}

void drawCancel(QPainter& p)
{
    drawBadge(p, Colour::orange, Colour::orangeDark);
    p.setPen(symbolPen(7.0));
    p.drawLine(QPointF(22, 22), QPointF(42, 42));
    p.drawLine(QPointF(42, 22), QPointF(22, 42));
}

void drawError(QPainter& p)
{
    drawBadge(p, Colour::red, Colour::redDark);
    p.setPen(symbolPen(7.0));
    // With its round cap the stroke ends at 39.5 and the dot begins at 42.3, so the two parts of
    // the mark stay apart.
    p.drawLine(QPointF(32, 16), QPointF(32, 36));
    fillShape(p, Colour::paper, QColor());
    p.drawEllipse(QPointF(32, 46.5), 4.2, 4.2);
}

// The charger seen from the front: a display showing a charge curve, keys,
// the balancer port and the two output sockets.
void drawCharger(QPainter& p)
{
    fillShape(p, Colour::slate, Colour::slateDark, 2.0);
    p.drawRoundedRect(QRectF(3, 6, 176, 114), 10, 10);
    fillShape(p, Colour::panel, QColor());
    p.drawRoundedRect(QRectF(10, 13, 162, 100), 6, 6);

    const QRectF display(18, 21, 98, 64);
    fillShape(p, Colour::screen, Colour::slateDark, 2.0);
    p.drawRoundedRect(display, 3, 3);
    // The plot area is the display less 6 units on each side: 86 by 52 units, from (24, 27) to
    // (110, 79).
    const QRectF plot = display.adjusted(6, 6, -6, -6);
    p.setPen(QPen(Colour::screenGrid, 1.0));
    // Draws the three inner grid lines each way, at a quarter, half and three quarters; the
    // borders of the plot get none.
    for (int i = 1; i < 4; ++i) {
        const qreal x = plot.left() + plot.width() * i / 4.0;
        const qreal y = plot.top() + plot.height() * i / 4.0;
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    // Constant current then constant voltage: the voltage climbs and levels out
    // while the current holds and then tails off.
    QPolygonF voltage;
    QPolygonF current;
    for (int i = 0; i <= 40; ++i) {
        // s runs from 0 to 1 across the plot, in 41 points.
        const qreal s = i / 40.0;
        // Climbs from 0.25 of the plot height to about 0.83, fast at first and then ever slower.
        const qreal v = 0.25 + 0.6 * (1.0 - std::exp(-3.5 * s));
        // Both branches give 0.55 at s = 0.6, so the curve has no jump there; it then falls to
        // about 0.06 at the right edge.
        const qreal c = s < 0.6 ? 0.55 : 0.05 + 0.5 * std::exp(-9.0 * (s - 0.6));
        // Heights are taken from the bottom because y grows downwards: a voltage of 0.25 lies at y
        // = 79 - 13 = 66.
        voltage << QPointF(plot.left() + s * plot.width(), plot.bottom() - v * plot.height());
        current << QPointF(plot.left() + s * plot.width(), plot.bottom() - c * plot.height());
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(Colour::gold, 2.0));
    p.drawPolyline(current);
    p.setPen(outline(Colour::trace, 2.0));
    p.drawPolyline(voltage);

    // Status light and keys.
    fillShape(p, Colour::lcdLit, QColor());
    p.drawEllipse(QPointF(126, 25), 2.5, 2.5);
    const struct { QPointF centre; QColor fill; } keys[] = {
        {{137, 42}, Colour::greyLight}, {{159, 42}, Colour::greyLight},
        {{137, 66}, Colour::green},     {{159, 66}, Colour::red},
    };
    for (const auto& key : keys) {
        fillShape(p, key.fill, Colour::slateDark, 1.5);
        p.drawEllipse(key.centre, 7.5, 7.5);
    }

    // Balancer port: a strip of pin holes.
    fillShape(p, Colour::paper.darker(108), Colour::slateDark);
    p.drawRoundedRect(QRectF(18, 93, 64, 11), 2, 2);
    fillShape(p, Colour::ink, QColor());
    // Seven holes, 8.5 units apart, run from 22.5 to 77.5 and leave 4.5 units at both ends of the
    // strip.
    for (int pin = 0; pin < 7; ++pin)
        p.drawRect(QRectF(22.5 + pin * 8.5, 96.5, 4, 4));

    // Output sockets.
    const struct { QPointF centre; QColor fill; } sockets[] = {
        {{137, 97}, Colour::red}, {{159, 97}, Colour::ink},
    };
    for (const auto& socket : sockets) {
        fillShape(p, socket.fill, Colour::grey, 1.5);
        p.drawEllipse(socket.centre, 7.5, 7.5);
        fillShape(p, Colour::slateDark, QColor());
        p.drawEllipse(socket.centre, 2.5, 2.5);
    }
}

void drawControlRight(QPainter& p)
{
    drawArrowRight(p);
}

void drawControlLeft(QPainter& p)
{
    // Together the two calls turn x into 16 - x, so the arrow's tip moves from 14.5 to 1.5. The
    // translation has to come first, or it would be mirrored as well and push the arrow off the
    // canvas. The change stays on the painter, which render() creates anew for each picture.
    p.translate(16, 0);
    p.scale(-1, 1);
    drawArrowRight(p);
}

void drawCell(QPainter& p)
{
    fillShape(p, Colour::paper, Colour::ink);
    p.drawRoundedRect(QRectF(1.5, 3.5, 14.0, 9.0), 1.5, 1.5);
    fillShape(p, Colour::ink, QColor());
    p.drawRect(QRectF(15.5, 6.0, 2.5, 4.0));
    fillShape(p, Colour::green, QColor());
    // The green bar stops at 11.0 while the body reaches 15.5, so the cell looks partly charged.
    p.drawRect(QRectF(3.0, 5.0, 8.0, 6.0));
}

// The family icon: a battery with a lightning bolt.
void drawZelnor(QPainter& p)
{
    // The terminal is drawn first, so the top of the battery covers its lower end. This one
    // drawing serves sizes from 16 to 256 pixels.
    fillShape(p, Colour::ink, QColor());
    p.drawRoundedRect(QRectF(12.0, 1.5, 8.0, 4.0), 1.0, 1.0);
    fillShape(p, Colour::blue, Colour::blueDark, 1.5);
    p.drawRoundedRect(QRectF(6.5, 4.5, 19.0, 26.0), 3.0, 3.0);
    const QPolygonF bolt({{19.0, 7.5}, {10.5, 19.0}, {15.5, 19.0}, {13.5, 28.0},
                          {22.0, 15.5}, {17.0, 15.5}});
    fillShape(p, Colour::gold, Colour::goldDark);
    p.drawPolygon(bolt);
}

void drawRemoteControl(QPainter& p)
{
    // Signal waves above the handset.
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(Colour::blue, 1.5));
    for (const qreal radius : {3.5, 6.5}) {
        const QRectF arc(16.0 - radius, 9.0 - radius, 2 * radius, 2 * radius);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc starts at 50 degrees and spans 80, so it ends at 130 and is centred on the top.
        p.drawArc(arc, 50 * 16, 80 * 16);
    }
    fillShape(p, Colour::slate, Colour::slateDark);
    p.drawRoundedRect(QRectF(10.5, 9.5, 11.0, 21.0), 3.0, 3.0);
    fillShape(p, Colour::red, QColor());
    p.drawEllipse(QPointF(16.0, 13.5), 2.0, 2.0);
    fillShape(p, Colour::greyLight, QColor());
    for (const qreal y : {18.5, 22.0, 25.5})
        for (const qreal x : {13.75, 18.25})
            p.drawEllipse(QPointF(x, y), 1.2, 1.2);
}

using Painting = std::function<void(QPainter&)>;

// One row of the icon table: what to draw, and the file and pixel size it ends up in.
struct Icon {
    QString fileName;
    QSize size;
    // The coordinate range that paint works in. Keep its proportions equal to those of size, or
    // the picture is stretched.
    QSizeF canvas;
    Painting paint;
};

const QVector<Icon>& icons()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A new icon needs a drawing function and a row here. In each row the canvas matches
    // the pixel size, so these pictures are drawn at scale 1.
    static const QVector<Icon> all = {
        {"zelnor.png", {32, 32}, {32, 32}, drawZelnor},
        {"open.png", {16, 16}, {16, 16}, drawOpen},
        {"save.png", {16, 16}, {16, 16}, drawSave},
        {"saveAll.png", {16, 16}, {16, 16}, drawSaveAll},
        {"preferences.png", {32, 32}, {32, 32}, drawPreferences},
        {"exit.png", {32, 32}, {32, 32}, drawExit},
        {"tile.png", {16, 16}, {16, 16}, drawTile},
        {"tile2.png", {16, 16}, {16, 16}, drawTile2},
        {"stack.png", {16, 16}, {16, 16}, drawStack},
        {"stack2.png", {16, 16}, {16, 16}, drawStack2},
        {"record.png", {32, 32}, {32, 32}, drawRecord},
        {"clock-icon.png", {48, 48}, {48, 48}, drawClock},
        {"data.png", {24, 24}, {24, 24}, drawData},
        {"wyk.png", {20, 17}, {20, 17}, drawGraph},
        {"wykbar.png", {20, 17}, {20, 17}, drawBarGraph},
        {"stop_sign.png", {24, 24}, {24, 24}, drawStopSign},
        {"finish.png", {64, 64}, {64, 64}, drawFinish},
        {"cancel.png", {64, 64}, {64, 64}, drawCancel},
        {"error.png", {64, 64}, {64, 64}, drawError},
        {"z2p.png", {182, 125}, {182, 125}, drawCharger},
        {"control-left.png", {16, 16}, {16, 16}, drawControlLeft},
        {"control-right.png", {16, 16}, {16, 16}, drawControlRight},
        {"cell.png", {19, 16}, {19, 16}, drawCell},
        {"remote-control-icon.png", {32, 32}, {32, 32}, drawRemoteControl},
    };
    return all;
}

// Draws one picture into a new transparent image. The canvas must not be zero in either direction,
// as the scale divides by it.
QImage render(const QSize& size, const QSizeF& canvas, const Painting& paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Lets the drawing code use canvas units at any file size: 16 pixels for a 32 unit canvas give
    // a scale of 0.5, and 256 pixels give 8.
    painter.scale(size.width() / canvas.width(), size.height() / canvas.height());
    paint(painter);
    // Drawing has to be finished before the image is converted and handed on.
    painter.end();
    // Back to plain colour values, not multiplied by alpha, which is how PNG and the icon bitmaps
    // hold them.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Writes an icon file with one 32 bit bitmap per image. Qt's own ico writer
// stores only a single image, but Windows picks the size it needs from several.
bool writeIco(const QString& path, const QVector<QImage>& images)
{
    // The file is written front to back: a 6 byte header, one 16 byte entry per image, then the
    // bitmaps in the same order. The entries hold sizes and offsets of data that follows later, so
    // these are worked out beforehand.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // QDataStream writes big endian by default, while the ico format is little endian.
    out.setByteOrder(QDataStream::LittleEndian);

    // A mask row has one bit per pixel and is padded to a multiple of 4 bytes: widths 16 and 32
    // take 4 bytes, width 48 takes 8.
    auto maskRowBytes = [](int width) { return ((width + 31) / 32) * 4; };
    auto bitmapBytes = [&](const QImage& image) {
        // Header, colour pixels and mask: 40 + 4096 + 128 = 4264 bytes for 32x32, and 40 + 1024 +
        // 64 = 1128 for 16x16.
        return 40 + image.width() * image.height() * 4 + maskRowBytes(image.width()) * image.height();
    };

    const int count = images.size();
    out << quint16(0) << quint16(1) << quint16(count);
    // With two images the first bitmap starts at 6 + 32 = 38; after a 32x32 one the second starts
    // at 38 + 4264 = 4302.
    quint32 offset = 6 + 16 * count;
    for (const QImage& image : images) {
        // Width and height have one byte each, and the format uses 0 for 256, which the remainder
        // yields. Images must be no larger than that per side.
        out << quint8(image.width() % 256) << quint8(image.height() % 256) << quint8(0) << quint8(0)
            << quint16(1) << quint16(32) << quint32(bitmapBytes(image)) << offset;
        offset += bitmapBytes(image);
    }

    // This loop must keep the order of the one above and write exactly bitmapBytes() per image, or
    // the offsets already written point to the wrong place.
    for (const QImage& source : images) {
        // The loops below read each scan line as QRgb values, which requires this 32 bit format.
        const QImage image = source.convertToFormat(QImage::Format_ARGB32);
        const int width = image.width();
        const int height = image.height();
        // The bitmap header counts the colour rows and the mask rows together.
        out << quint32(40) << qint32(width) << qint32(2 * height) << quint16(1) << quint16(32)
            << quint32(0) << quint32(bitmapBytes(image) - 40) << qint32(0) << qint32(0)
            << quint32(0) << quint32(0);
        // Bitmaps with a positive height are stored from the bottom row up, each pixel as blue,
        // green, red, alpha.
        for (int y = height - 1; y >= 0; --y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x)
                out << quint8(qBlue(line[x])) << quint8(qGreen(line[x])) << quint8(qRed(line[x]))
                    << quint8(qAlpha(line[x]));
        }
        // The mask marks fully transparent pixels for readers that ignore alpha.
        for (int y = height - 1; y >= 0; --y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            // Starts as all zeros at the padded length, so opaque pixels and padding need no
            // further work.
            QByteArray row(maskRowBytes(width), '\0');
            // The leftmost pixel is the highest bit of its byte: pixel 10 goes into byte 1 with
            // the bit 0x80 >> 2 = 0x20.
            for (int x = 0; x < width; ++x)
                if (qAlpha(line[x]) == 0)
                    row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            // Writes the bare bytes; the stream operator for QByteArray would put a length in
            // front of them.
            out.writeRawData(row.constData(), row.size());
        }
    }
    // The flush pushes out what QFile still buffers, so a write that fails only then is reported
    // too.
    return out.status() == QDataStream::Ok && file.flush();
}

} // namespace

// Returns 0 on success, 1 when a folder or file cannot be written, and 2 for a wrong command line.
// It stops at the first failure and leaves the files written so far.
int main(int argc, char* argv[])
{
    // Drawing into images needs no screen; this lets the tool run headless too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reads the platform variable while it is constructed, so the variable has to be set before
    // this line.
    QGuiApplication app(argc, argv);

    const QStringList arguments = app.arguments();
    // The program name counts as the first argument, so exactly one folder makes two.
    if (arguments.size() != 2) {
        qCritical("usage: makeicons <output folder>");
        return 2;
    }
    const QDir folder(arguments.at(1));
    // Creates the folder together with missing parents, and also succeeds when it already exists.
    if (!folder.mkpath(".")) {
        qCritical("cannot create %s", qPrintable(folder.path()));
        return 1;
    }

    for (const Icon& icon : icons()) {
        const QString path = folder.filePath(icon.fileName);
        if (!render(icon.size, icon.canvas, icon.paint).save(path, "PNG")) {
            qCritical("cannot write %s", qPrintable(path));
            return 1;
        }
    }

    // The family icon for the desktop's hicolor theme, in the sizes it looks for.
    for (const int size : {48, 64, 128, 256}) {
        // The one arg() call fills both places of %1, giving for example hicolor/48x48/apps.
        const QString apps = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        const QString path = folder.filePath(apps + "/zelnorgraph.png");
        // The folder has to be made first, because saving an image does not create one. Each size
        // is drawn afresh from the 32 unit canvas, at a scale of 1.5 for 48 pixels, and so stays
        // sharp.
        if (!folder.mkpath(apps) || !render({size, size}, {32, 32}, drawZelnor).save(path, "PNG")) {
            qCritical("cannot write %s", qPrintable(path));
            return 1;
        }
    }

    const QString icoPath = folder.filePath("Zelnor.ico");
    // The 16 pixel image is also drawn from the shapes, at half scale, and not shrunk from the
    // larger one.
    const QVector<QImage> familySizes = {render({32, 32}, {32, 32}, drawZelnor),
                                         render({16, 16}, {32, 32}, drawZelnor)};
    if (!writeIco(icoPath, familySizes)) {
        qCritical("cannot write %s", qPrintable(icoPath));
        return 1;
    }
    return 0;
}
