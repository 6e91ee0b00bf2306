/*
 * Draws the seven ImageList2 pictures into 32 x 32 transparent pixmaps with QPainter, using that
 * pixmap's pixel coordinates. imageList2 checks the number, prepares the pixmap and painter, and
 * hands the painter to draw, whose switch builds each picture from the small helpers paper, lines,
 * arrow and tray. The helpers rely on the pen that draw sets first and change only the brush,
 * except arrow, which saves and restores the painter state.
 */
#include "app/shell/ImageList2.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace app::shell {

namespace {

// Shared palette: kInk outlines everything and kPaper fills sheets; kTray and kFolder are also
// lightened or darkened for slots and card backs.
const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 245);
const QColor kFolder(230, 190, 80);
const QColor kTray(90, 120, 170);
const QColor kArrow(30, 140, 60);

void paper(QPainter& p, const QRectF& r)
{
    p.setBrush(kPaper);
    p.drawRect(r);
}

// Draws count horizontal rules of the given width, step pixels apart, starting at y; for example
// lines(p, 9, 11, 10, 3) gives rules at y 11, 15 and 19.
void lines(QPainter& p, qreal x, qreal y, qreal width, int count, qreal step = 4)
{
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x, y + i * step), QPointF(x + width, y + i * step));
}

void arrow(QPainter& p, QPointF from, QPointF to)
{
    p.save();
    p.setPen(QPen(kArrow, 2.5));
    p.drawLine(from, to);
    const QPointF d = to - from;
    // The length is at least 1, so from == to cannot divide by zero. In picture 3, from (16, 18)
    // to (16, 3): u is (0, -1), n is (1, 0), and the head is (16, 1), (20, 8), (12, 8).
    const qreal len = std::max(1.0, std::hypot(d.x(), d.y()));
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    QPolygonF head{to + u * 2, to - u * 5 + n * 4, to - u * 5 - n * 4};
    p.setBrush(kArrow);
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
    p.restore();
}

void tray(QPainter& p)
{
    p.setBrush(kTray);
    QPolygonF t{{3, 20}, {29, 20}, {29, 29}, {3, 29}};
    p.drawPolygon(t);
    p.setBrush(kTray.lighter(130));
    p.drawRect(QRectF(9, 20, 14, 4));
}

void draw(QPainter& p, int picture)
{
    p.setPen(QPen(kInk, 1));
    switch (picture) {
    case 1: // in-tray with papers
        paper(p, {8, 4, 16, 18});
        paper(p, {6, 7, 16, 16});
        lines(p, 9, 11, 10, 3);
        tray(p);
        break;
    case 2: // two folders with exchange arrows
        p.setBrush(kFolder);
        p.drawRect(QRectF(2, 4, 12, 10));
        p.drawRect(QRectF(18, 18, 12, 10));
        arrow(p, {16, 8}, {27, 14});
        arrow(p, {16, 24}, {5, 18});
        break;
    case 3: // tray with an upward arrow
        tray(p);
        arrow(p, {16, 18}, {16, 3});
        break;
    case 4: // card file
        p.setBrush(kFolder.darker(120));
        p.drawRect(QRectF(3, 14, 26, 15));
        paper(p, {6, 5, 20, 14});
        paper(p, {8, 8, 20, 14});
        lines(p, 11, 12, 13, 2);
        break;
    case 5: // checklist with a pencil
        paper(p, {5, 3, 18, 26});
        for (int i = 0; i < 4; ++i) {
            const qreal y = 8 + i * 5;
            p.drawRect(QRectF(8, y - 2, 3, 3));
            p.drawLine(QPointF(13, y), QPointF(20, y));
        }
        p.save();
        p.translate(25, 14);
        p.rotate(30);
        p.setBrush(QColor(240, 200, 40));
        p.drawRect(QRectF(-2, -10, 4, 18));
        p.restore();
        break;
    case 6: { // person with a chart
        p.setBrush(QColor(220, 170, 130));
        p.drawEllipse(QRectF(3, 4, 9, 9));
        p.setBrush(kTray);
        p.drawRoundedRect(QRectF(2, 14, 11, 15), 3, 3);
        paper(p, {15, 5, 15, 20});
        p.setPen(QPen(kArrow, 2));
        p.drawPolyline(QPolygonF{{17, 21}, {21, 15}, {24, 18}, {28, 9}});
        break;
    }
    case 7: // clipped note
        paper(p, {6, 4, 20, 25});
        lines(p, 9, 12, 14, 4, 4);
        p.setBrush(QColor(160, 160, 170));
        p.drawRoundedRect(QRectF(12, 1, 8, 5), 1.5, 1.5);
        break;
    default: break;
    }
}

} // namespace

QIcon imageList2(int picture)
{
    if (picture < 1 || picture > 7)
        return {};
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, picture);
    p.end();
    return QIcon(pixmap);
}

} // namespace app::shell
