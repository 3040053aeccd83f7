/*
 * Paints an indeterminate progress bar: a background fill, a block in FBarColor that slides right,
 * and a frame drawn over both. While Animate is on, the owned QTimer calls Step every FBarSpeed
 * ms. Step moves FPosition and asks for a repaint, and paintEvent draws the block at that
 * position. The colour and width setters repaint at once, while speed and step only change later
 * ticks.
 */
#include "AnimatedProgressBar.h"

#include <QPainter>
#include <QTimer>

TAnimatedProgressBar::TAnimatedProgressBar(QWidget* parent)
    : QWidget(parent)
    , FBarColor(58, 110, 165) // TColor 10841658
    , FTimer(new QTimer(this))
{
    // paintEvent covers every pixel itself, so Qt can skip erasing the background before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FTimer->setInterval(FBarSpeed);
    connect(FTimer, &QTimer::timeout, this, &TAnimatedProgressBar::Step);
    resize(200, 9);
}

QSize TAnimatedProgressBar::sizeHint() const
{
    return QSize(200, 9);
}

void TAnimatedProgressBar::SetManualAnimate(bool Value)
{
    FManualAnimate = Value;
    update();
}

void TAnimatedProgressBar::SetAnimate(bool Value)
{
    FAnimate = Value;
    if (Value) {
        // Putting the block one full width left of the widget hides it, so every run starts by
        // entering from the left edge.
        FPosition = -FBarWidth;
        FTimer->start();
    } else {
        FTimer->stop();
    }
    update();
}

void TAnimatedProgressBar::SetBarWidth(int Value)
{
    FBarWidth = Value;
    update();
}

void TAnimatedProgressBar::SetBarSpeed(int Value)
{
    FBarSpeed = Value;
    FTimer->setInterval(Value);
}

void TAnimatedProgressBar::SetBarColor(const QColor& Value)
{
    FBarColor = Value;
    update();
}

void TAnimatedProgressBar::SetBorderWidth(int Value)
{
    FBorderWidth = Value;
    update();
}

void TAnimatedProgressBar::SetBorderColor(const QColor& Value)
{
    FBorderColor = Value;
    update();
}

void TAnimatedProgressBar::SetColor(const QColor& Value)
{
    FColor = Value;
    update();
}

void TAnimatedProgressBar::SetBarStep(int Value)
{
    FBarStep = Value;
}

void TAnimatedProgressBar::Step()
{
    FPosition += FBarStep;
    // Example: with width 200, BarWidth 30 and step 1, a sweep takes 230 ticks, which is 11.5 s at
    // the default 50 ms.
    if (FPosition >= width())
        FPosition = -FBarWidth;
    update();
}

void TAnimatedProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, FColor);
    // With only ManualAnimate set, the timer is stopped, so the block moves only when Step is
    // called from outside.
    if (FAnimate || FManualAnimate)
        painter.fillRect(QRect(FPosition, 1, FBarWidth, area.height() - 1), FBarColor);

    // The frame lies inside the client area; width 0 still draws one pixel.
    const int frame = qMax(1, FBorderWidth);
    // The frame is painted last, as four filled strips, so it covers the ends of the block.
    painter.setPen(Qt::NoPen);
    painter.setBrush(FBorderColor);
    painter.drawRect(0, 0, area.width(), frame);
    painter.drawRect(0, area.height() - frame, area.width(), frame);
    painter.drawRect(0, 0, frame, area.height());
    painter.drawRect(area.width() - frame, 0, frame, area.height());
}
