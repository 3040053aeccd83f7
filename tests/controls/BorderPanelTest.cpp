/*
 * Checks the border panels at two levels. The first is PostProcessSurface on a single pixel, where
 * each panel style's tint rule is worked out by hand. The second is real panels shown on screen
 * and grabbed as pixels, to see the tint on the painted surface, when the surface is rebuilt, what
 * the native-style branch draws, and how the border width sets the children's area. setButtonFace
 * sets the palette's Button role, which is the colour the styled surface starts from before
 * tinting.
 */
#include "BorderPanel.h"
#include "KitColors.h"
#include "Pixels.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using Style = TCustomBorderPanel::TBorderPanelStyle;

// A 1x1 ARGB image lets one pixel go through the style's post-processing without any widget or
// painter.
QRgb tinted(QRgb pixel, Style style)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, pixel);
    TCustomBorderPanel::PostProcessSurface(image, style);
    return image.pixel(0, 0);
}

QLabel* addFillingChild(QWidget& panel)
{
    auto* layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* child = new QLabel(&panel);
    layout->addWidget(child);
    return child;
}

void setButtonFace(QWidget& widget, const QColor& color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Button, color);
    widget.setPalette(palette);
}

// Stands in for the platform's native visual style, which this machine lacks.
class NativeBorderPanel : public TBorderPanel {
protected:
    // Forces the panel into its native-style branch so that branch can be drawn and checked.
    bool UsesNativeStyle() const override { return true; }
};

} // namespace

TEST(KitColors, StoredColoursKeepRedInTheLowByte)
{
    EXPECT_EQ(colorFromTColor(KitColors::PanelBody), QColor(210, 224, 236));
    EXPECT_EQ(colorFromTColor(KitColors::PanelBorder), QColor(18, 98, 170));
    EXPECT_EQ(colorFromTColor(KitColors::DialogContentBorder), QColor(102, 102, 255));
    // For a grey the three bytes are equal, 0xE2 each, giving 0xE2E2E2 = 14869218 whatever the
    // byte order.
    EXPECT_EQ(tcolorFromQColor(QColor(226, 226, 226)), 14869218u);
}

TEST(BorderPanelSurface, BodyAndHeaderGoThirtyPercentTowardWhiteHalvesUp)
{
    for (const Style style : {Style::bpsDefault, Style::bpsDialogHeader}) {
        // Each channel moves 30 % of its gap to 255, rounding halves up: 105+45=150,
        // 100+46.5=146.5→147, 0+76.5=76.5→77.
        EXPECT_EQ(tinted(qRgba(105, 100, 0, 255), style), qRgba(150, 147, 77, 255));
        // A channel already at 255 stays there; 250+1.5=251.5→252 and 1+76.2=77.2→77.
        EXPECT_EQ(tinted(qRgba(255, 250, 1, 255), style), qRgba(255, 252, 77, 255));
        // Whatever the painter left see-through becomes opaque.
        EXPECT_EQ(qAlpha(tinted(qRgba(105, 100, 0, 0), style)), 255);
    }
}

TEST(BorderPanelSurface, FooterGoesTenDarkerNeverBelowZero)
{
    // 5-10 and 10-10 clamp to 0, and 200-10 gives 190.
    EXPECT_EQ(tinted(qRgba(5, 10, 200, 255), Style::bpsDialogFooter), qRgba(0, 0, 190, 255));
    EXPECT_EQ(qAlpha(tinted(qRgba(5, 10, 200, 7), Style::bpsDialogFooter)), 255);
}

TEST(BorderPanelSurface, WindowContentIsLeftAsPainted)
{
    // Both colour and alpha stay as given, so this style does not make the pixel opaque.
    EXPECT_EQ(tinted(qRgba(5, 105, 200, 40), Style::bpsWindowContent), qRgba(5, 105, 200, 40));
}

// From face (105,100,5), the lighter styles give blue 5+0.3*250=80 and the footer gives 5-10
// clamped to 0.
TEST(BorderPanel, PaintsTheStyleSurfaceTintedByPanelStyle)
{
    const QColor face(105, 100, 5);
    const struct {
        Style style;
        QColor expected;
    } cases[] = {
        {Style::bpsDefault, QColor(150, 147, 80)},
        {Style::bpsDialogHeader, QColor(150, 147, 80)},
        {Style::bpsDialogFooter, QColor(95, 90, 0)},
    };
    for (const auto& c : cases) {
        // A fresh panel per case, so no surface built for an earlier style can be reused.
        TBorderPanel panel;
        setButtonFace(panel, face);
        panel.setPanelStyle(c.style);
        panel.resize(60, 40);
        pixels::showAndSettle(panel);
        EXPECT_EQ(pixels::at(pixels::grab(panel), 30, 20), c.expected) << int(c.style);
    }
}

TEST(BorderPanel, RebuildsSurfaceOnResizeAndOnNewLook)
{
    TDialogFooterPanel panel;
    setButtonFace(panel, QColor(100, 100, 100));
    panel.resize(50, 30);
    pixels::showAndSettle(panel);
    // The first grab builds the surface at 50x30; pixel (119,59) exists only once it is rebuilt at
    // the new size.
    pixels::grab(panel);

    panel.resize(120, 60);
    QApplication::processEvents();
    EXPECT_EQ(pixels::at(pixels::grab(panel), 119, 59), QColor(90, 90, 90));

    // Only the palette changes, with no resize and no event loop, yet the next grab shows the new
    // face 10 darker.
    setButtonFace(panel, QColor(50, 60, 70));
    EXPECT_EQ(pixels::at(pixels::grab(panel), 119, 59), QColor(40, 50, 60));
}

TEST(BorderPanel, BorderColourChangesNothingOnTheStyledSurface)
{
    TBorderPanel panel;
    panel.resize(60, 40);
    pixels::showAndSettle(panel);
    const QImage before = pixels::grab(panel);
    // The border colour does not reach the styled surface, which stays in place and matches the
    // earlier grab pixel for pixel.
    panel.setBorderColor(Qt::red);
    EXPECT_TRUE(panel.HasSurface());
    EXPECT_EQ(pixels::grab(panel), before);
}

TEST(BorderPanel, NativeStyleDrawsOnlyTheFrameInTheKitOrOwnColour)
{
    NativeBorderPanel panel;
    panel.resize(60, 40);
    panel.setBorderColor(QColor(1, 2, 3));
    pixels::showAndSettle(panel);
    // The kit's PanelBorder colour wins over the panel's own border colour while the kit style is
    // on.
    EXPECT_EQ(pixels::at(pixels::grab(panel), 0, 0), QColor(18, 98, 170));
    EXPECT_EQ(pixels::at(pixels::grab(panel), 59, 39), QColor(18, 98, 170));

    // With the kit style off, the frame takes the panel's own border colour and the body is filled
    // with Color().
    panel.setUseLumoraStyle(false);
    EXPECT_EQ(pixels::at(pixels::grab(panel), 0, 0), QColor(1, 2, 3));
    EXPECT_EQ(pixels::at(pixels::grab(panel), 30, 20), panel.Color());
}

TEST(BorderPanel, OwnBorderAloneDecidesTheChildrensArea)
{
    TBorderPanel panel;
    panel.resize(100, 60);
    QLabel* child = addFillingChild(panel);
    pixels::showAndSettle(panel);
    // The default border of 1 takes one pixel from each side: 100-2=98 by 60-2=58.
    EXPECT_EQ(child->geometry(), QRect(1, 1, 98, 58));

    panel.setBorderWidth(4);
    QApplication::processEvents();
    EXPECT_EQ(child->geometry(), QRect(4, 4, 92, 52));

    // A width of 0 gives the children the whole panel.
    panel.setBorderWidth(0);
    QApplication::processEvents();
    EXPECT_EQ(child->geometry(), QRect(0, 0, 100, 60));
}

TEST(DialogBands, DefaultHeightsAndInnerBorder)
{
    TDialogHeaderPanel header;
    TDialogFooterPanel footer;
    EXPECT_EQ(header.height(), 41);
    EXPECT_EQ(footer.height(), 35);

    // The dialogs give their header bands an inner border of 5.
    header.setProperty("BorderWidth", 5);
    header.resize(300, 42);
    QLabel* child = addFillingChild(header);
    pixels::showAndSettle(header);
    // An inner border of 5 on every side: 300-10=290 by 42-10=32.
    EXPECT_EQ(child->geometry(), QRect(5, 5, 290, 32));
}
