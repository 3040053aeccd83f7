/*
 * Checks the animated progress bar's defaults, how Step moves the bar and wraps it, and that its
 * child QTimer runs only while Animate is on. Painting is checked by rendering the control into an
 * image and reading single pixels. The frame, body and bar should each show their own colour. The
 * tests drive Step by hand, so positions follow from BarStep alone and not from timing.
 */
#include "AnimatedProgressBar.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Expected default bar colour. It is compared both with BarColor and with the rendered bar pixels.
const QColor BarBlue(58, 110, 165); // TColor 10841658

// The magenta prefill makes any pixel the control leaves unpainted differ from the white body,
// black frame and blue bar.
QImage Render(TAnimatedProgressBar& bar)
{
    QImage image(bar.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    bar.render(&image);
    return image;
}

TEST(AnimatedProgressBar, Defaults)
{
    TAnimatedProgressBar bar;
    EXPECT_EQ(bar.size(), QSize(200, 9));
    EXPECT_EQ(bar.BarWidth(), 30);
    EXPECT_EQ(bar.BarSpeed(), 50);
    EXPECT_EQ(bar.BarStep(), 1);
    EXPECT_EQ(bar.BorderWidth(), 1);
    EXPECT_EQ(bar.BarColor(), BarBlue);
    EXPECT_EQ(bar.BorderColor(), QColor(Qt::black));
    EXPECT_EQ(bar.Color(), QColor(Qt::white));
    EXPECT_FALSE(bar.Animate());
    EXPECT_FALSE(bar.ManualAnimate());
}

TEST(AnimatedProgressBar, RunsAcrossAndStartsOverLeftOfTheControl)
{
    TAnimatedProgressBar bar;
    bar.resize(288, 9);
    bar.SetBarStep(30);
    bar.SetAnimate(true);
    // Turning Animate on puts the bar one default BarWidth (30) left of the control, so the first
    // Step brings its left edge to 0.
    EXPECT_EQ(bar.Position(), -30);
    // At 270 the bar's left edge still lies inside the 288-pixel width, so it is kept even though
    // the 30-pixel bar overhangs the right edge.
    for (int expected = 0; expected <= 270; expected += 30) {
        bar.Step();
        EXPECT_EQ(bar.Position(), expected);
    }
    bar.Step(); // would reach 300
    EXPECT_EQ(bar.Position(), -30);
    bar.Step();
    EXPECT_EQ(bar.Position(), 0);
}

TEST(AnimatedProgressBar, TimerRunsOnlyWhileAnimated)
{
    TAnimatedProgressBar bar;
    auto* timer = bar.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());

    // The interval follows BarSpeed even while the timer is stopped.
    bar.SetBarSpeed(300);
    EXPECT_EQ(timer->interval(), 300);

    bar.SetBarSpeed(5);
    bar.SetAnimate(true);
    EXPECT_TRUE(timer->isActive());
    // With a 5 ms interval, one tick moves the bar from -30 to 0. Pumping events in 10 ms slices
    // lets the timer fire, and the 5 s deadline stops the loop if it never does.
    const QDeadlineTimer deadline(5000);
    while (bar.Position() < 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GE(bar.Position(), 0) << "the timer moved the bar";

    bar.SetAnimate(false);
    EXPECT_FALSE(timer->isActive());
    // Switching on again starts left of the control.
    bar.SetAnimate(true);
    EXPECT_EQ(bar.Position(), -30);
}

TEST(AnimatedProgressBar, PaintsBodyBarAndFrame)
{
    TAnimatedProgressBar bar;
    bar.resize(288, 9);
    bar.SetBarStep(30);
    bar.SetAnimate(true);
    bar.Step();
    bar.Step(); // bar from x 30 to 59

    // With border width 1 on 288x9, the frame is columns 0 and 287 and rows 0 and 8. After two
    // 30-pixel steps the bar sits at 30, so it fills x 30 to 59 on rows 1 to 7, with white body on
    // either side.
    const QImage image = Render(bar);
    EXPECT_EQ(image.pixelColor(0, 4), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(287, 4), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(45, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(45, 8), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(29, 4), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 1), BarBlue);
    EXPECT_EQ(image.pixelColor(59, 7), BarBlue);
    EXPECT_EQ(image.pixelColor(60, 4), QColor(Qt::white));
}

TEST(AnimatedProgressBar, BarShownOnlyWhenAnimatedOrManual)
{
    TAnimatedProgressBar bar;
    bar.resize(288, 9);
    bar.SetBarStep(30);
    bar.SetAnimate(true);
    bar.Step();
    bar.Step();
    bar.SetAnimate(false); // keeps the position, hides the bar
    EXPECT_EQ(Render(bar).pixelColor(45, 4), QColor(Qt::white));

    bar.SetManualAnimate(true);
    // ManualAnimate draws the bar again at the position Animate left, here 30 to 59, so pixel 45
    // is blue.
    EXPECT_EQ(Render(bar).pixelColor(45, 4), BarBlue) << "manual bar at the position Animate left";
}

TEST(AnimatedProgressBar, ColoursAndBorderWidth)
{
    TAnimatedProgressBar bar;
    bar.resize(100, 12);
    bar.SetColor(Qt::yellow);
    bar.SetBorderColor(Qt::red);
    bar.SetBorderWidth(3);
    // A border width of 3 on 100x12 gives red columns 0 to 2 and 97 to 99 and red rows 0 to 2. The
    // yellow body starts at column 3 and row 3.
    const QImage image = Render(bar);
    EXPECT_EQ(image.pixelColor(2, 6), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(97, 6), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(3, 6), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(50, 3), QColor(Qt::yellow));
}

} // namespace
