#include "Line.h"

#include <QPainter>

TLine::TLine(QWidget* parent)
    : QWidget(parent)
    , m_color(palette().color(QPalette::Base))
{
    // Nothing but the line is painted; the parent shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void TLine::setBorderWidth(int width)
{
    m_borderWidth = width;
    update();
}

void TLine::setLineWidth(int width)
{
    m_lineWidth = width;
    update();
}

void TLine::setLineColor(const QColor& color)
{
    m_lineColor = color;
    update();
}

void TLine::setLineAlign(TAlign align)
{
    m_lineAlign = align;
    update();
}

void TLine::paintEvent(QPaintEvent*)
{
    const int W = width();
    const int H = height();
    const int w = m_lineWidth;
    const int d = m_borderWidth;
    QPoint from;
    QPoint to;
    switch (m_lineAlign) {
    case alTop:
        from = {d, d};
        to = {W - d, d};
        break;
    case alBottom:
        from = {d, H - w - d};
        to = {W - d, H - w - d};
        break;
    case alLeft:
        from = {d, d};
        to = {d, H - d};
        break;
    case alRight:
        from = {W - w - d, d};
        to = {W - w - d, H - d};
        break;
    default:
        return;
    }

    QPainter painter(this);
    if (w <= 1) {
        // A thin line covers the pixels from its start up to, not including,
        // its end point.
        const bool horizontal = from.y() == to.y();
        const QRect band = horizontal
            ? QRect(QPoint(qMin(from.x(), to.x()), from.y()), QSize(qAbs(to.x() - from.x()), 1))
            : QRect(QPoint(from.x(), qMin(from.y(), to.y())), QSize(1, qAbs(to.y() - from.y())));
        painter.fillRect(band, m_lineColor);
        return;
    }
    // A wide line is centred on its path with round ends.
    painter.setPen(QPen(m_lineColor, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from, to);
}
