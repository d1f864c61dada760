/*
 * Paints the zone icons and the wiring pictures with QPainter and keeps each finished pixmap in a
 * static hash, so one key is painted once. A wiring picture grows from small helpers: terminals
 * first, then one loop per detector with its contacts and resistors, and last the two long
 * horizontal wires, whose ends the loops have reported. Positions are fixed pixels tied together
 * by a few constants, and the zones page lays its labels over them at matching places.
 */
#include "ui/pages/zones/zonepictures.h"

#include "lang/vocabulary.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kestrova {

namespace {

const QColor kWire(40, 40, 40);
const QColor kInk(20, 20, 20);
const QColor kPanel(224, 232, 240);
const QColor kDetector(250, 250, 236);
const QColor kResistor(196, 140, 60);

QFont pictureFont(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // A pixel size and not a point size: the text rectangles here are in pixels, and a point size
    // would grow with the screen's resolution setting.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// ---- zone icons ---------------------------------------------------------------------------

void drawBoard(QPainter& p, const QColor& board, const QColor& chip)
{
    p.setPen(QPen(board.darker(160), 1.5));
    p.setBrush(board);
    p.drawRoundedRect(QRectF(3, 7, 26, 18), 2, 2);
    p.setBrush(chip);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(11, 11, 10, 10));
    p.setPen(QPen(QColor(230, 200, 90), 1.5));
    for (int x : {6, 9, 23, 26})
        p.drawLine(QPointF(x, 25), QPointF(x, 29));
}

} // namespace

QPixmap zoneIconPixmap(ZoneIcon icon)
{
    // Keyed by the enum's number and filled on first use. QPixmap belongs to the GUI thread, and
    // the hash has no lock, so calls are expected from that thread.
    static QHash<int, QPixmap> cache;
    const auto it = cache.constFind(int(icon));
    if (it != cache.constEnd())
        return it.value();

    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
    case ZoneIcon::Board: drawBoard(p, QColor(46, 140, 70), QColor(30, 30, 30)); break;
    case ZoneIcon::ExpansionOn: drawBoard(p, QColor(40, 100, 200), QColor(120, 220, 120)); break;
    case ZoneIcon::ExpansionOff:
        drawBoard(p, QColor(165, 165, 165), QColor(110, 110, 110));
        p.setPen(QPen(QColor(200, 30, 30), 3));
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.drawLine(QPointF(24, 8), QPointF(8, 24));
        break;
    case ZoneIcon::Wireless: {
        p.setPen(QPen(QColor(30, 80, 170), 2.5));
        p.drawLine(QPointF(16, 14), QPointF(16, 29));
        p.setBrush(QColor(30, 80, 170));
        p.drawEllipse(QPointF(16, 13), 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
        // drawArc counts in sixteenths of a degree: start 30, span 120, so each wave runs from 30
        // to 150 degrees, straight above the mast. Both radii share the centre (16, 13) of the
        // dot.
        for (int r : {6, 11}) {
            p.drawArc(QRectF(16 - r, 13 - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
        }
        break;
    }
    case ZoneIcon::KeypadKey: {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(236, 236, 236));
        p.drawRoundedRect(QRectF(5, 2, 22, 28), 3, 3);
        p.setBrush(QColor(90, 150, 220));
        p.drawRect(QRectF(8, 5, 16, 6));
        p.setBrush(QColor(120, 120, 120));
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(8 + col * 6, 14 + row * 5, 4, 3));
        }
        break;
    }
    }
    // Painting ends before the pixmap goes into the cache, because Qt makes a full copy of a
    // pixmap while a painter is still active on it.
    p.end();
    cache.insert(int(icon), pm);
    return pm;
}

namespace {

// ---- wiring pictures ----------------------------------------------------------------------

// Where the detectors of a picture stand; the labels sit above the first two, below the third.
const QRectF kSpot1(150, 130, 110, 50);
const QRectF kSpot2(420, 130, 110, 50);
const QRectF kSpot3(290, 130, 110, 50);
const qreal kInY = 108;  // the input wire
const qreal kComY = 234; // the common wire, below the fourth label

void terminals(QPainter& p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPanel);
    p.drawRoundedRect(QRectF(6, 70, 56, 169), 4, 4);
    p.setFont(pictureFont(11, true));
    p.drawText(QRectF(6, 72, 56, 16), Qt::AlignCenter, QStringLiteral("PANEL"));
    for (const auto& [y, name] :
         {std::pair{kInY, QStringLiteral("Z")}, std::pair{kComY, QStringLiteral("COM")}}) {
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(QPointF(48, y), 5, 5);
        p.drawLine(QPointF(44, y - 4), QPointF(52, y + 4));
        p.setFont(pictureFont(10, true));
        p.drawText(QRectF(8, y - 8, 32, 16), Qt::AlignRight | Qt::AlignVCenter, name);
    }
}

void wire(QPainter& p, QPointF a, QPointF b)
{
    p.setPen(QPen(kWire, 2));
    p.drawLine(a, b);
}

// A resistor along a horizontal wire from x to x + 44 at height y, its value above or below.
void resistor(QPainter& p, qreal x, qreal y, const QString& value, bool valueBelow = false)
{
    // The two 8 pixel leads and the 28 pixel body add up to 44, the step by which loop moves on,
    // so resistors in series join without a gap.
    wire(p, QPointF(x, y), QPointF(x + 8, y));
    wire(p, QPointF(x + 36, y), QPointF(x + 44, y));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kResistor);
    p.drawRect(QRectF(x + 8, y - 6, 28, 12));
    p.setFont(pictureFont(11, true));
    const QRectF text(x - 8, valueBelow ? y + 7 : y - 22, 60, 15);
    p.drawText(text, Qt::AlignCenter, value);
}

// A normally closed contact between two points of a horizontal wire.
void contact(QPainter& p, qreal x, qreal y, const QString& name)
{
    p.setPen(QPen(kWire, 2));
    p.drawEllipse(QPointF(x + 3, y), 2.5, 2.5);
    p.drawEllipse(QPointF(x + 27, y), 2.5, 2.5);
    p.drawLine(QPointF(x + 5, y - 1), QPointF(x + 25, y - 1));
    p.setFont(pictureFont(9));
    p.setPen(kInk);
    p.drawText(QRectF(x - 10, y + 3, 50, 12), Qt::AlignCenter, name);
}

// A detector: its box with the alarm contact and the tamper contact; `loop` the wire through it.
void detector(QPainter& p, const QRectF& box, const QString& title)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kDetector);
    p.drawRoundedRect(box, 6, 6);
    p.setFont(pictureFont(10, true));
    p.drawText(box.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, title);
    // Both contacts are about 30 pixels wide and lie 12 pixels inside the box edges. In the first
    // box, x 150 to 260, they span 162 to 192 and 218 to 248 at y 158.
    const qreal y = box.top() + 28;
    contact(p, box.left() + 12, y, QStringLiteral("ALARMA"));
    contact(p, box.right() - 42, y, QStringLiteral("TAMPER"));
}

// Resistor values in a type name ("2Zonas-4.7K-8.2K" -> 4.7K, 8.2K).
QStringList resistorsOf(const QString& type)
{
    QStringList values;
    for (const QString& part : type.split(u'-')) {
        // A value must start with a digit and end in K, so "2Zonas" falls out by its last letter
        // and a lone T or K is dropped as well. The order in the name is kept, and callers pick
        // values by position.
        if (part.endsWith(u'K') && part.size() > 1 && part.at(0).isDigit())
            values << part;
    }
    return values;
}

// One zone loop: input wire to a detector and, through its resistors, back to the common.
qreal loop(QPainter& p, const QRectF& spot, const QStringList& resistors, const QString& title)
{
    // The wire enters 20 pixels inside the left edge. wiringPicture repeats this 20 to find the
    // end of the long input wire, so the two must change together.
    const qreal xIn = spot.left() + 20;
    const qreal xOut = spot.right() - 20;
    wire(p, QPointF(xIn, kInY), QPointF(xIn, spot.top()));
    detector(p, spot, title);
    const qreal ry = spot.bottom() + 12;
    wire(p, QPointF(xOut, spot.bottom()), QPointF(xOut, ry));
    // x is the running end of the series: for the first box it starts at 240, one resistor moves
    // it to 284, a second to 328. With no resistors the last wire just goes on down to the common.
    qreal x = xOut;
    for (const QString& value : resistors) {
        // Callers pass an empty string for a value the type name lacks; it takes no space.
        if (value.isEmpty())
            continue;
        resistor(p, x, ry, value, true);
        x += 44;
    }
    wire(p, QPointF(x, ry), QPointF(x, kComY));
    return x;
}

} // namespace

QString wiringPictureName(int t)
{
    return QStringLiteral("B") + QString::number(t);
}

QPixmap wiringPicture(int t)
{
    // Keyed by the position alone, so the type name painted on first use stays in the picture for
    // the rest of the run.
    static QHash<int, QPixmap> cache;
    const auto it = cache.constFind(t);
    if (it != cache.constEnd())
        return it.value();

    QPixmap pm(712, 240);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    terminals(p);
    const QString type = textAt(ZoneTypeNames(), t);
    p.setPen(kInk);
    p.setFont(pictureFont(14, true));
    p.drawText(QRectF(80, 8, 620, 22), Qt::AlignLeft | Qt::AlignVCenter, type);

    const QStringList r = resistorsOf(type);
    // Loops first; then the input wire to the farthest detector and the common wire to the
    // farthest resistor.
    qreal inEnd = 0;
    qreal comEnd = 0;
    auto zone = [&](const QRectF& spot, const QStringList& values, const QString& title) {
        // The maximum is needed because loops are not drawn from left to right: type 22 ends with
        // the middle detector, whose input at x 310 must not shorten the wire that already reaches
        // 440 for the second.
        comEnd = std::max(comEnd, loop(p, spot, values, title));
        inEnd = std::max(inEnd, spot.left() + 20);
    };
    if (t == 0) {
        p.setFont(pictureFont(13));
        p.drawText(QRectF(80, 100, 600, 40), Qt::AlignCenter,
                   QStringLiteral("Entrada libre: ningún detector conectado"));
    } else if (t == 1) {
        zone(kSpot3, {}, QStringLiteral("DETECTOR"));
    } else if (t == 2) {
        zone(kSpot3, {}, QStringLiteral("INTERRUPTOR"));
    } else if (t == 3) {
        p.setPen(QPen(QColor(30, 80, 170), 3));
        const QPointF base(360, 200);
        p.drawLine(base, base - QPointF(0, 80));
        p.setBrush(Qt::NoBrush);
        for (int rr : {20, 40, 60})
            p.drawArc(QRectF(base.x() - rr, base.y() - 80 - rr, 2 * rr, 2 * rr), 30 * 16, 120 * 16);
        p.setFont(pictureFont(13));
        p.setPen(kInk);
        p.drawText(QRectF(440, 140, 260, 40), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Dispositivo inalámbrico"));
    } else if (t >= 4 && t <= 10) {
        zone(kSpot3, r, QStringLiteral("DETECTOR"));
    } else if (t >= 11 && t <= 15) {
        zone(kSpot2, r, QStringLiteral("DETECTOR"));
    } else if (t >= 16 && t <= 21) {
        // The last value of a "T" type is the tamper resistor shared by both detectors.
        const bool tamper = type.contains(QStringLiteral("-T-"));
        zone(kSpot1, {r.value(0)}, QStringLiteral("DETECTOR 1"));
        zone(kSpot2, {r.value(1)}, QStringLiteral("DETECTOR 2"));
        if (tamper && r.size() >= 3) {
            // Placed on the common line, right of the second loop, which comes down at 510 + 44 =
            // 554. The common wire then has to reach the far end of this resistor, 600 + 44 = 644.
            resistor(p, 600, kComY, r.at(2) + QStringLiteral(" T"));
            comEnd = std::max(comEnd, 644.0);
        }
    } else if (t == 22) {
        zone(kSpot1, {r.value(0)}, QStringLiteral("DETECTOR 1"));
        zone(kSpot2, {r.value(1)}, QStringLiteral("DETECTOR 2"));
        zone(kSpot3, {r.value(2)}, QStringLiteral("DETECTOR 3"));
    }
    // Zero means that no loop was drawn, as for types 0 and 3, and the terminals stay unconnected.
    if (inEnd > 0) {
        wire(p, QPointF(54, kInY), QPointF(inEnd, kInY));
        wire(p, QPointF(54, kComY), QPointF(comEnd, kComY));
    }
    p.end();
    cache.insert(t, pm);
    return pm;
}

} // namespace kestrova
