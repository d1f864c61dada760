/*
 * Paints the program's small pictures with QPainter onto transparent pixmaps, so no image files
 * are loaded. Toolbar pictures are chosen by their ActionImage value, tab tiles by page index and
 * status bar pictures by number. The action icons and the login frames are painted on first use
 * and kept in function statics, while the other pictures are painted anew on each call. A QPixmap
 * needs a running QGuiApplication, so none of these functions may be called before it exists.
 */
#include "ui/shellimages.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// Edge length in pixels. The coordinates in drawAction are written for this size, so a new value
// would change the canvas but not the drawings on it.
constexpr int ActionSize = 32;

QPixmap blank(int size)
{
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined contents; the fill clears it and gives it an alpha channel.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Draws a vertical arrow centred on cx, with a shaft 6 wide and a head 16 wide and 7 high. For cx
// 16, top 2, bottom 19 and down, the shaft runs from y 2 to 12 between x 13 and 19, and the tip is
// at (16, 19). The height must exceed 7 to leave a shaft. The painter's pen and brush are changed
// and not restored.
void arrow(QPainter& p, const QColor& colour, qreal cx, qreal top, qreal bottom, bool down)
{
    QPainterPath path;
    const qreal head = 7;
    if (down) {
        path.moveTo(cx - 3, top);
        path.lineTo(cx + 3, top);
        path.lineTo(cx + 3, bottom - head);
        path.lineTo(cx + 8, bottom - head);
        path.lineTo(cx, bottom);
        path.lineTo(cx - 8, bottom - head);
        path.lineTo(cx - 3, bottom - head);
    } else {
        path.moveTo(cx - 3, bottom);
        path.lineTo(cx + 3, bottom);
        path.lineTo(cx + 3, top + head);
        path.lineTo(cx + 8, top + head);
        path.lineTo(cx, top);
        path.lineTo(cx - 8, top + head);
        path.lineTo(cx - 3, top + head);
    }
    path.closeSubpath();
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    p.drawPath(path);
}

// A panel box with a keypad, the thing the arrows go to or come from.
void panelBox(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(QColor(0x30, 0x70, 0xC0));
    // The bar is inset by 3 on each side, so the box must be wider than 6: a box 20 wide at x 6
    // gets a bar 14 wide at x 9.
    p.drawRect(QRectF(r.left() + 3, r.top() + 2, r.width() - 6, 3));
}

// Each case sets its own pen and brush before drawing, as the shapes leave theirs behind. An index
// without a case gives a fully transparent picture. A new ActionImage value needs a case here as
// well as a higher ActionImageCount.
QPixmap drawAction(int index)
{
    QPixmap pixmap = blank(ActionSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0x2E, 0x9E, 0x3E);
    const QColor blue(0x25, 0x6C, 0xC8);
    const QColor red(0xC8, 0x2A, 0x2A);
    switch (index) {
    case ImageData: {
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.2));
        p.setBrush(QColor(0xFF, 0xF8, 0xDC));
        p.drawRoundedRect(QRectF(4, 6, 24, 20), 2, 2);
        p.setBrush(QColor(0x80, 0xA0, 0xD0));
        p.drawEllipse(QRectF(7, 10, 7, 7));
        p.drawRect(QRectF(7, 18, 7, 4));
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.5));
        for (int y : {11, 15, 19, 23})
            p.drawLine(QPointF(17, y), QPointF(25, y));
        break;
    }
    case ImageSave: {
        p.setPen(QPen(QColor(0x20, 0x30, 0x60), 1.2));
        p.setBrush(blue);
        p.drawRoundedRect(QRectF(5, 5, 22, 22), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 5, 14, 8));
        p.setBrush(QColor(0x20, 0x30, 0x60));
        p.drawRect(QRectF(18, 6, 3, 6));
        p.setBrush(QColor(0xD0, 0xD0, 0xD0));
        p.drawRect(QRectF(9, 17, 14, 10));
        break;
    }
    case ImageGetTab:
        panelBox(p, QRectF(6, 20, 20, 9));
        // The arrow ends at y 19, just above the box that starts at 20. The same span serves both
        // directions; only colour and the last argument tell reading from sending.
        arrow(p, green, 16, 2, 19, true);
        break;
    case ImageSendTab:
        panelBox(p, QRectF(6, 20, 20, 9));
        arrow(p, blue, 16, 2, 19, false);
        break;
    case ImageGetAll:
        panelBox(p, QRectF(3, 20, 26, 9));
        arrow(p, green, 10, 2, 19, true);
        arrow(p, green, 22, 2, 19, true);
        break;
    case ImageSendAll:
        panelBox(p, QRectF(3, 20, 26, 9));
        arrow(p, blue, 10, 2, 19, false);
        arrow(p, blue, 22, 2, 19, false);
        break;
    case ImageExit: {
        p.setPen(QPen(QColor(0x60, 0x40, 0x20), 1.2));
        p.setBrush(QColor(0xB0, 0x80, 0x50));
        p.drawRect(QRectF(6, 4, 14, 24));
        p.setBrush(QColor(0x40, 0x40, 0x40));
        p.drawEllipse(QRectF(16, 15, 2.5, 2.5));
        p.setPen(QPen(red, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(20, 10), QPointF(28, 18));
        p.drawLine(QPointF(28, 10), QPointF(20, 18));
        break;
    }
    case ImageLiveBusy:
    case ImageLiveIdle: {
        // Both states share one drawing and differ in colour alone, so switching between them does
        // not make the picture jump.
        const bool busy = index == ImageLiveBusy;
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2));
        p.setBrush(busy ? QColor(0xE8, 0xFF, 0xE8) : QColor(0xF0, 0xF0, 0xF0));
        p.drawRoundedRect(QRectF(3, 6, 26, 20), 3, 3);
        p.setPen(QPen(busy ? green : QColor(0x80, 0x80, 0x80), 2.2, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        // The trace starts and ends on the line y 17, rises to 10 and dips to 23.
        const std::array<QPointF, 7> line{
            {{5, 17}, {10, 17}, {13, 10}, {17, 23}, {20, 14}, {22, 17}, {27, 17}}};
        p.drawPolyline(line.data(), static_cast<int>(line.size()));
        break;
    }
    case ImageAdd:
    case ImageRemove: {
        const bool add = index == ImageAdd;
        p.setPen(QPen((add ? green : red).darker(140), 1.2));
        p.setBrush(add ? green : red);
        p.drawEllipse(QRectF(4, 4, 24, 24));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 16), QPointF(22, 16));
        // The horizontal bar alone is the minus sign; the vertical one turns it into a plus.
        if (add)
            p.drawLine(QPointF(16, 10), QPointF(16, 22));
        break;
    }
    case ImageTempRecv:
    case ImageTempSend: {
        const bool recv = index == ImageTempRecv;
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
        p.setBrush(QColor(0xF4, 0xE0, 0xFF));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        // The flag doubles as the direction: receiving points down in green, sending up in blue.
        arrow(p, recv ? green : blue, 16, 7, 25, recv);
        break;
    }
    case ImageEventLog: {
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 4, 18, 24));
        p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1.5));
        for (int y : {9, 13, 17, 21})
            p.drawLine(QPointF(9, y), QPointF(21, y));
        p.setPen(QPen(green, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc runs from 30 to 310 degrees, which leaves a gap of 80 on the right.
        p.drawArc(QRectF(16, 16, 12, 12), 30 * 16, 280 * 16);
        break;
    }
    default: break;
    }
    return pixmap;
}

// Page tabs: a small coloured tile with the page's initial; colours group related pages.
struct PageTile {
    QChar letter;
    QRgb colour;
};

// The position in this table is the page index that pageIcon receives, so the entries must stay in
// the order of the pages. Letters may repeat; the colour then tells the tiles apart.
constexpr std::array<PageTile, 19> pageTiles{{
    {u'U', 0x2E7D32}, // users
    {u'Z', 0xC62828}, // zones
    {u'S', 0xEF6C00}, // outputs
    {u'P', 0x6D4C41}, // peripherals
    {u'T', 0x1565C0}, // telephones
    {u'O', 0x546E7A}, // other parameters
    {u'P', 0x00838F}, // partitions
    {u'G', 0x00695C}, // groups
    {u'I', 0x6A1B9A}, // wireless
    {u'E', 0x283593}, // system events
    {u'C', 0x4527A0}, // Contact ID
    {u'T', 0x9E9D24}, // timers
    {u'B', 0xAD1457}, // arming block
    {u'X', 0x37474F}, // TEST
    {u'L', 0x1565C0}, // PSTN
    {u'E', 0x4E342E}, // event log
    {u'R', 0x0277BD}, // network
    {u'A', 0x558B2F}, // texts
    {u'V', 0x5D4037}, // priorities
}};

} // namespace

QIcon actionIcon(int imageIndex)
{
    // All pictures are painted together on the first call, and later calls return shared copies.
    static const std::array<QIcon, ActionImageCount> icons = [] {
        std::array<QIcon, ActionImageCount> list;
        for (int i = 0; i < ActionImageCount; ++i)
            list.at(i) = QIcon(drawAction(i));
        return list;
    }();
    // An index outside the list gives a null icon instead of the exception that at() would throw.
    if (imageIndex < 0 || imageIndex >= ActionImageCount)
        return QIcon();
    return icons.at(imageIndex);
}

// Image 15 is a green disc with a tick and 16 an amber one with an exclamation mark. Any other
// number, ModelImageNone included, gives the plain grey disc.
QPixmap modelIndicatorImage(int imageIndex)
{
    QPixmap pixmap = blank(18);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill(0xB0, 0xB0, 0xB0);
    if (imageIndex == 15)
        fill = QColor(0x2E, 0x9E, 0x3E);
    else if (imageIndex == 16)
        fill = QColor(0xE0, 0x90, 0x10);
    p.setPen(QPen(fill.darker(150), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (imageIndex == 15) {
        const std::array<QPointF, 3> tick{{{5, 9.5}, {8, 12.5}, {13, 6}}};
        p.drawPolyline(tick.data(), 3);
    } else if (imageIndex == 16) {
        p.drawLine(QPointF(9, 5), QPointF(9, 10));
        // A single point drawn with the round 2.2 wide pen becomes the dot of the mark.
        p.drawPoint(QPointF(9, 13.5));
    }
    return pixmap;
}

QIcon pageIcon(int pageIndex)
{
    // PageStrip::addPage shows a tab with a null icon as text only, so a page without a tile still
    // gets a usable tab.
    if (pageIndex < 0 || pageIndex >= static_cast<int>(pageTiles.size()))
        return QIcon();
    const PageTile& tile = pageTiles.at(pageIndex);
    QPixmap pixmap = blank(16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The table's colours carry no alpha; fromRgb ignores that part and makes the colour opaque.
    const QColor colour = QColor::fromRgb(tile.colour);
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(colour);
    // The half pixel inset lets the 1 wide outline fill the outermost pixels exactly, from 0 to
    // 16, without being cut off.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString(tile.letter));
    return QIcon(pixmap);
}

const QList<QPixmap>& loginAnimationFrames()
{
    // Eight frames of a dot running round a ring; never a blank frame.
    static const QList<QPixmap> frames = [] {
        QList<QPixmap> list;
        constexpr int count = 8;
        for (int frame = 0; frame < count; ++frame) {
            QPixmap pixmap = blank(18);
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            for (int dot = 0; dot < count; ++dot) {
                // Dot 0 sits at the top, at (9, 3), because of the quarter turn subtracted. As y
                // grows downwards, rising angles run clockwise: dot 2 is at (15, 9), on the right.
                const qreal angle = 2 * M_PI * dot / count - M_PI / 2;
                const QPointF centre(9 + 6 * qCos(angle), 9 + 6 * qSin(angle));
                const bool lit = dot == frame;
                p.setPen(Qt::NoPen);
                p.setBrush(lit ? QColor(0x25, 0x6C, 0xC8) : QColor(0xB8, 0xC4, 0xD4));
                p.drawEllipse(centre, lit ? 2.6 : 1.7, lit ? 2.6 : 1.7);
            }
            list.append(pixmap);
        }
        return list;
    }();
    // The list is static, so the reference stays valid until the program ends.
    return frames;
}

QIcon programIcon()
{
    QPixmap pixmap = blank(32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x14, 0x3C, 0x78), 1.5));
    p.setBrush(QColor(0x25, 0x6C, 0xC8));
    QPainterPath shield;
    shield.moveTo(16, 2);
    shield.lineTo(28, 7);
    shield.cubicTo(28, 18, 23, 26, 16, 30);
    // This curve mirrors the one before it about x 16. Closing the path then draws the upper left
    // edge from (4, 7) back to the top.
    shield.cubicTo(9, 26, 4, 18, 4, 7);
    shield.closeSubpath();
    p.drawPath(shield);
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 3, 24, 24), Qt::AlignCenter, u"K"_s);
    return QIcon(pixmap);
}

} // namespace kestrova
