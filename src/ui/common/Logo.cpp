/*
 * Paints the program's pictures with QPainter from shapes in fixed units, so they come out sharp
 * at any size. PaintFlame draws the flame in logo units, and both the 64-unit icon tile and the
 * 160-by-60 logo reuse it. Only the logo is painted on Canvas, which follows the screen's density;
 * the icon sizes use plain pixmaps.
 */
#include "ui/common/Logo.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace zrk71 {

namespace {

const QColor kTile(0xb7, 0x1c, 0x1c);
const QColor kTileEdge(0x7f, 0x00, 0x00);
const QColor kFlame(0xff, 0xca, 0x28);
const QColor kFlameCore(0xff, 0xf3, 0xe0);

// The flame in the logo's units: its outer tongue and its bright core.
void PaintFlame(QPainter &painter) {
    QPainterPath outer(QPointF(22, 44));
    outer.cubicTo(14, 34, 22, 26, 24, 16);
    outer.cubicTo(28, 24, 34, 26, 32, 36);
    outer.cubicTo(36, 32, 36, 28, 35, 25);
    outer.cubicTo(42, 32, 40, 42, 34, 46);
    outer.closeSubpath();
    painter.fillPath(outer, kFlame);
    QPainterPath core(QPointF(25, 44));
    core.cubicTo(22, 38, 26, 33, 27, 28);
    core.cubicTo(30, 33, 32, 37, 30, 44);
    core.closeSubpath();
    painter.fillPath(core, kFlameCore);
}

QFont LogoFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The tile is drawn in 64 units, scaled by side/64; for side 16 that is 0.25.
QPixmap PaintIcon(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / 64.0, side / 64.0);
    painter.setPen(QPen(kTileEdge, 2));
    painter.setBrush(kTile);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    // Maps the flame's point (28, 31) onto (32, 33) and enlarges the flame 1.55 times, so the
    // flame fills most of the tile.
    painter.translate(32, 33);
    painter.scale(1.55, 1.55);
    painter.translate(-28, -31);
    PaintFlame(painter);
    return pixmap;
}

} // namespace

QPixmap Canvas(QSize size) {
    // Falls back to a ratio of 1 when no application object exists yet.
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap PaintLogo(int height) {
    // The width is height*160/60 rounded to nearest; for height 45, (7200+30)/60 gives 120.
    QPixmap pixmap = Canvas(QSize((height * 160 + 30) / 60, height));
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(height / 60.0, height / 60.0);
    painter.setPen(QPen(kTileEdge, 2));
    painter.setBrush(kTile);
    painter.drawRoundedRect(QRectF(1, 1, 158, 58), 8, 8);
    PaintFlame(painter);
    painter.setFont(LogoFont(20, true));
    painter.setPen(Qt::white);
    painter.drawText(QPointF(52, 30), QStringLiteral("ZRK-71"));
    painter.setFont(LogoFont(11, false));
    painter.setPen(QColor(0xff, 0xe0, 0xb2));
    painter.drawText(QPointF(52, 48), QStringLiteral("konfigurator"));
    return pixmap;
}

QIcon AppIcon() {
    QIcon icon;
    // Each size is painted on its own, so small icons are drawn at their resolution rather than
    // shrunk from a large one.
    for (const int side : {16, 24, 32, 48, 64}) {
        icon.addPixmap(PaintIcon(side));
    }
    return icon;
}

} // namespace zrk71
