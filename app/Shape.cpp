/*
 * Paints a circle or rectangle over the whole widget, with an optional fill and an optional
 * one-pixel outline. Each setter stores its value and schedules a repaint, and releasing a mouse
 * button over the widget emits OnMouseUp.
 */
#include "Shape.h"

#include <QMouseEvent>
#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(parent)
{
    // Only the shape is painted; the parent shows around a circle.
    setAttribute(Qt::WA_TranslucentBackground);
}

void TShape::setShape(TShapeType shape)
{
    m_shape = shape;
    update();
}

void TShape::setBrushColor(const QColor& color)
{
    m_brushColor = color;
    update();
}

void TShape::setBrushClear(bool clear)
{
    m_brushClear = clear;
    update();
}

void TShape::setPenClear(bool clear)
{
    m_penClear = clear;
    update();
}

void TShape::setPenColor(const QColor& color)
{
    m_penColor = color;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Only circles are antialiased, so rectangle edges stay on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, m_shape == stCircle);
    painter.setPen(m_penClear ? QPen(Qt::NoPen) : QPen(m_penColor, 1));
    painter.setBrush(m_brushClear ? QBrush(Qt::NoBrush) : QBrush(m_brushColor));
    // A one-pixel outline lies inside the bounds.
    const QRectF bounds = m_penClear ? QRectF(rect()) : QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_shape == stCircle)
        painter.drawEllipse(bounds);
    else
        painter.drawRect(bounds);
}

void TShape::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs first, and the signal follows for any button.
    QWidget::mouseReleaseEvent(event);
    emit OnMouseUp();
}
