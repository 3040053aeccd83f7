/*
 * Draws each picture with QPainter at call time. Blank gives a transparent canvas, Disc a round
 * status mark on it, and the public functions add an arrow, a tick or the download motif in the
 * kit's panel colours. Nothing is cached, so each call paints anew.
 */
#include "UpdateArtwork.h"

#include "KitColors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace UpdateArtwork {

namespace {

constexpr int IconSize = 16;

QPixmap Blank(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap Disc(const QColor& fill)
{
    QPixmap pixmap = Blank(QSize(IconSize, IconSize));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(fill.darker(140), 1));
    painter.setBrush(fill);
    // The half-pixel offsets put the 1-pixel outline on pixel centres, so the circle from 2.5 to
    // 13.5 stays sharp inside the 16-pixel square.
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return pixmap;
}

} // namespace

QPixmap ChangeLineImage()
{
    QPixmap pixmap = Blank(QSize(IconSize, IconSize));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorFromTColor(KitColors::PanelBorder));
    // A small arrow pointing at the text.
    QPainterPath arrow;
    arrow.moveTo(5, 4);
    arrow.lineTo(12, 8);
    arrow.lineTo(5, 12);
    arrow.closeSubpath();
    painter.drawPath(arrow);
    return pixmap;
}

QPixmap ModuleNotUpdatedImage()
{
    return Disc(QColor(190, 190, 190));
}

QPixmap ModuleUpdatedImage()
{
    QPixmap pixmap = Disc(QColor(60, 170, 60));
    // This second painter starts only after Disc's painter has ended with its return, since a
    // pixmap takes one active painter at a time.
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(7.2, 10.5), QPointF(11, 5.5)}));
    return pixmap;
}

QPixmap WizardImage(const QSize& size)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, colorFromTColor(KitColors::PanelBorder));
    gradient.setColorAt(1, colorFromTColor(KitColors::PanelBody));
    // The gradient covers the whole pixmap, so the uninitialised pixels need no fill first.
    painter.fillRect(pixmap.rect(), gradient);

    // A downward arrow into a tray: the download.
    const qreal cx = size.width() / 2.0;
    // Only the position follows size; the shapes keep fixed pixel sizes. The arrow is 56 wide and
    // 70 tall, and the tray is 80 wide down to top + 86. For a height of 400 the drawing spans
    // from 100 to 186.
    const qreal top = size.height() * 0.25;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 210));
    QPainterPath arrow;
    arrow.moveTo(cx - 12, top);
    arrow.lineTo(cx + 12, top);
    arrow.lineTo(cx + 12, top + 40);
    arrow.lineTo(cx + 28, top + 40);
    arrow.lineTo(cx, top + 70);
    arrow.lineTo(cx - 28, top + 40);
    arrow.lineTo(cx - 12, top + 40);
    arrow.closeSubpath();
    painter.drawPath(arrow);
    painter.setPen(QPen(QColor(255, 255, 255, 210), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({QPointF(cx - 40, top + 62), QPointF(cx - 40, top + 86),
        QPointF(cx + 40, top + 86), QPointF(cx + 40, top + 62)}));
    return pixmap;
}

} // namespace UpdateArtwork
