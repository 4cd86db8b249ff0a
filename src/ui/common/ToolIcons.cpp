/*
 * Paints the toolbar pictures as vector drawings in a 28 by 28 unit box, scaled to the requested
 * pixel side. PaintToolIcon gets a square canvas, turns on antialiasing, scales units to pixels
 * and lets Draw pick the picture. Draw builds most pictures from the shared shapes Page, Arrow and
 * Disc. Pen and brush stay set on the painter from one call to the next, so each case and helper
 * sets the ones it needs before it draws.
 */
#include "ui/common/ToolIcons.h"

#include "ui/common/Logo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zrk71 {

namespace {

const QColor kOutline(0x55, 0x5d, 0x66);
const QColor kPaper(0xfd, 0xfd, 0xfd);
const QColor kGreen(0x2e, 0x9d, 0x3a);
const QColor kBlue(0x23, 0x6b, 0xc2);
const QColor kRed(0xc6, 0x28, 0x28);
const QColor kFolder(0xf2, 0xb1, 0x3b);
const QColor kFolderBack(0xd9, 0x94, 0x1e);

// A page with its top right corner folded, in a 28-unit box.
void Page(QPainter &p) {
    QPainterPath page(QPointF(6, 2.5));
    page.lineTo(17, 2.5);
    page.lineTo(22.5, 8);
    page.lineTo(22.5, 25.5);
    page.lineTo(6, 25.5);
    page.closeSubpath();
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(kPaper);
    p.drawPath(page);
    // The fold is drawn after the filled page, so its lines sit on top of the paper.
    p.drawPolyline(QPolygonF({{17, 2.5}, {17, 8}, {22.5, 8}}));
}

// A thick arrow from tail to head, the head 5 units long and 9 wide.
void Arrow(QPainter &p, QPointF tail, QPointF head, const QColor &colour) {
    const QLineF line(tail, head);
    // unit is the direction of the arrow at length 1, and across is that direction turned a
    // quarter. In Export, tail (11,17) and head (26.5,17) give length 15.5, unit (1,0), across
    // (0,1) and base (21,17). The head triangle is then (26.5,17), (21,21.8) and (21,12.2).
    const QPointF unit = (head - tail) / line.length();
    const QPointF across(-unit.y(), unit.x());
    const QPointF base = head - unit * 5.5;
    // The flat cap ends the shaft exactly at the base, so it does not poke out past the sides of
    // the head.
    p.setPen(QPen(colour, 3.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(tail, base);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({head, base + across * 4.8, base - across * 4.8}));
}

// A coloured disc with a white picture drawn by inner.
template <class Inner> void Disc(QPainter &p, const QColor &colour, Inner inner) {
    p.setPen(QPen(colour.darker(130), 1));
    p.setBrush(colour);
    p.drawEllipse(QPointF(14, 14), 11.5, 11.5);
    // inner runs after the disc is filled, so its white strokes land on top of the colour.
    inner();
}

void Draw(QPainter &p, ToolPicture picture) {
    switch (picture) {
    case ToolPicture::NewFile:
        Page(p);
        p.setPen(QPen(kOutline.lighter(160), 1));
        // Three light rows stand for text on the blank page.
        for (const qreal y : {12.0, 15.5, 19.0}) {
            p.drawLine(QPointF(9.5, y), QPointF(19, y));
        }
        break;
    case ToolPicture::Open:
        p.setPen(QPen(kFolderBack.darker(130), 1));
        p.setBrush(kFolderBack);
        p.drawPolygon(QPolygonF({{3, 6}, {11, 6}, {13, 8.5}, {24, 8.5}, {24, 22.5}, {3, 22.5}}));
        p.setBrush(kFolder);
        // The back panel is drawn first and the front flap is drawn over its lower part.
        p.drawPolygon(QPolygonF({{3, 22.5}, {6.5, 12}, {27, 12}, {23.5, 22.5}}));
        break;
    case ToolPicture::Save:
        p.setPen(QPen(kBlue.darker(150), 1.2));
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF({{3.5, 3.5}, {21.5, 3.5}, {24.5, 6.5}, {24.5, 24.5}, {3.5, 24.5}}));
        p.setBrush(kPaper);
        p.drawRect(QRectF(7.5, 3.5, 12, 7.5));
        p.drawRect(QRectF(7, 15, 14, 9.5));
        p.setBrush(kBlue.darker(150));
        p.drawRect(QRectF(15.5, 5, 2.5, 4.5));
        break;
    case ToolPicture::Export:
        Page(p);
        Arrow(p, QPointF(11, 17), QPointF(26.5, 17), kGreen);
        break;
    case ToolPicture::Import:
        Page(p);
        Arrow(p, QPointF(0.5, 17), QPointF(16.5, 17), kBlue);
        break;
    case ToolPicture::Send:
        // The tail lies below the head, so the arrow points up. Receive swaps the two points so
        // its arrow points down.
        Disc(p, kGreen, [&] { Arrow(p, QPointF(14, 21.5), QPointF(14, 6), Qt::white); });
        break;
    case ToolPicture::Receive:
        Disc(p, kGreen, [&] { Arrow(p, QPointF(14, 6.5), QPointF(14, 22), Qt::white); });
        break;
    case ToolPicture::Firmware:
        p.setPen(QPen(kOutline, 1.6, Qt::SolidLine, Qt::FlatCap));
        // The grid lines run from 2 to 26. The chip body, from 5.5 to 22.5, then covers their
        // middle, leaving 3.5-unit stubs on every side.
        for (const qreal at : {9.0, 14.0, 19.0}) {
            p.drawLine(QPointF(at, 2), QPointF(at, 26));
            p.drawLine(QPointF(2, at), QPointF(26, at));
        }
        p.setPen(QPen(QColor(0x22, 0x22, 0x22), 1));
        p.setBrush(QColor(0x3a, 0x3f, 0x46));
        p.drawRoundedRect(QRectF(5.5, 5.5, 17, 17), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xb8, 0xc2, 0xcc));
        p.drawEllipse(QPointF(9, 9), 1.3, 1.3);
        break;
    case ToolPicture::Parameters:
        p.setPen(QPen(kOutline, 1.2));
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(3.5, 3.5, 21, 21), 2, 2);
        for (const qreal y : {9.0, 14.0, 19.0}) {
            p.setPen(QPen(kOutline.lighter(150), 1.6));
            p.drawLine(QPointF(7, y), QPointF(21, y));
            p.setPen(QPen(kBlue.darker(130), 1));
            p.setBrush(kBlue);
            // The middle row's knob sits at x 17 and the outer two at x 11, so the sliders do not
            // line up.
            p.drawEllipse(QPointF(y == 14.0 ? 17 : 11, y), 2.3, 2.3);
        }
        break;
    case ToolPicture::Info:
        Disc(p, kBlue, [&] {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(14, 8.3), 1.9, 1.9);
            p.drawRoundedRect(QRectF(12.3, 11.8, 3.4, 10.5), 1, 1);
        });
        break;
    case ToolPicture::Close:
        Disc(p, kRed, [&] {
            p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9.5, 9.5), QPointF(18.5, 18.5));
            p.drawLine(QPointF(18.5, 9.5), QPointF(9.5, 18.5));
        });
        break;
    }
}

} // namespace

QIcon PaintToolIcon(ToolPicture picture, int side) {
    QPixmap pixmap = Canvas(QSize(side, side));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale maps the 28-unit box onto the canvas. For example, side 24 gives a factor of
    // 24/28, about 0.857.
    painter.scale(side / 28.0, side / 28.0);
    Draw(painter, picture);
    // Painting is ended before the pixmap is wrapped, so the icon receives the finished picture.
    painter.end();
    return QIcon(pixmap);
}

} // namespace zrk71
