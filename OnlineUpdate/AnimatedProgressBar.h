/*
 * Declares the bar widget and makes each setting a Q_PROPERTY, so it can also be read and written
 * by name through Qt's property system. The private fields hold those settings, the block's
 * current position and the timer that moves it.
 */
#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

// Indeterminate progress bar: a block that runs from left to right while
// Animate is on, for waits whose length cannot be told.
class TAnimatedProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool ManualAnimate READ ManualAnimate WRITE SetManualAnimate)
    Q_PROPERTY(bool Animate READ Animate WRITE SetAnimate)
    Q_PROPERTY(int BarWidth READ BarWidth WRITE SetBarWidth)
    Q_PROPERTY(int BarSpeed READ BarSpeed WRITE SetBarSpeed)
    Q_PROPERTY(QColor BarColor READ BarColor WRITE SetBarColor)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(QColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int BarStep READ BarStep WRITE SetBarStep)

public:
    explicit TAnimatedProgressBar(QWidget* parent = nullptr);

    bool ManualAnimate() const { return FManualAnimate; }
    void SetManualAnimate(bool Value);
    bool Animate() const { return FAnimate; }
    void SetAnimate(bool Value);
    int BarWidth() const { return FBarWidth; }
    void SetBarWidth(int Value);
    int BarSpeed() const { return FBarSpeed; }
    void SetBarSpeed(int Value);
    QColor BarColor() const { return FBarColor; }
    void SetBarColor(const QColor& Value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor& Value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& Value);
    int BarStep() const { return FBarStep; }
    void SetBarStep(int Value);

    // Left edge of the bar.
    int Position() const { return FPosition; }

    QSize sizeHint() const override;

public slots:
    // One step of the animation, as the timer makes it.
    void Step();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Draws the block at its current position without running the timer.
    bool FManualAnimate = false;
    bool FAnimate = false;
    // Width of the moving block in pixels.
    int FBarWidth = 30;
    // Interval of the timer in milliseconds, which is the time between two steps.
    int FBarSpeed = 50;
    QColor FBarColor;
    // Thickness of the frame in pixels; any value below 1 is still painted one pixel thick.
    int FBorderWidth = 1;
    QColor FBorderColor = Qt::black;
    QColor FColor = Qt::white;
    // Pixels the block moves on each call of Step.
    int FBarStep = 1;
    // Starts at 0, and every SetAnimate(true) resets it to -FBarWidth.
    int FPosition = 0;
    // Created in the constructor with the widget as parent, so Qt deletes it together with the
    // bar.
    QTimer* FTimer;
};
