/*
 * Checks TMLGroupBoxEx through its children's geometry and through screen grabs. GroupBoxWithChild
 * sets up a box with a border of 5 and a label filling its client area, so the tests can read how
 * the header band, the header's visibility and the ShowBoarder flag move the child area. The other
 * tests cover which colours the header and body are painted in, and show that the box's Caption
 * and its header's caption are one text, kept in step from either side and through the property
 * system.
 */
#include "MLGroupBoxEx.h"
#include "Pixels.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A group box of the main window's kind with a child filling its client area.
struct GroupBoxWithChild {
    TMLGroupBoxEx box;
    QLabel* child;

    GroupBoxWithChild()
    {
        // A border of 5 in a 205x85 box; the expected child rectangles below depend on these
        // numbers.
        box.setBorderWidth(5);
        box.resize(205, 85);
        auto* layout = new QVBoxLayout(&box);
        layout->setContentsMargins(0, 0, 0, 0);
        child = new QLabel(QStringLiteral("text"), &box);
        layout->addWidget(child);
        // Shown and settled in the constructor, so the layout has run before any test reads the
        // child's geometry.
        pixels::showAndSettle(box);
    }
};

// Scans rows top up to bottom-1 across the full width and stops at the first pixel of another
// colour.
bool rowsHaveColorOtherThan(const QImage& image, int top, int bottom, const QColor& color)
{
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixels::at(image, x, y) != color)
                return true;
    return false;
}

} // namespace

TEST(GroupBox, ClientAlignedChildGetsAreaBelowHeaderInsideBorder)
{
    GroupBoxWithChild f;
    // Left 7 and top 26 leave the header band above the child; 190x52 puts the right edge 8 from
    // the side and the bottom edge 7 from the bottom.
    EXPECT_EQ(f.child->geometry(), QRect(7, 26, 190, 52));
}

TEST(GroupBox, ChildAreaFollowsHeaderVisibilityAndBorderFlag)
{
    GroupBoxWithChild f;
    f.box.Header()->setVisible(false);
    QApplication::processEvents();
    // Hiding the header moves the top from 26 to 6 and adds those 20 rows to the height, 52 to 72.
    EXPECT_EQ(f.child->geometry(), QRect(7, 6, 190, 72));

    f.box.setShowBoarder(false);
    QApplication::processEvents();
    // Without the border drawn, the area grows to start at 6,6 with size 193x73.
    EXPECT_EQ(f.child->geometry(), QRect(6, 6, 193, 73));
}

TEST(GroupBox, HeaderBandIsDrawnOnlyWhenVisible)
{
    TMLGroupBoxEx box;
    box.resize(205, 85);
    box.setCaption(QStringLiteral("Zeichnen"));
    pixels::showAndSettle(box);
    // The body is painted in the active Button colour, so that is the background for the scans.
    const QColor body = box.palette().color(QPalette::Active, QPalette::Button);

    // The top 20 rows hold the header band, which differs from the body colour.
    EXPECT_TRUE(rowsHaveColorOtherThan(pixels::grab(box), 0, 20, body));

    box.Header()->setVisible(false);
    const QImage hidden = pixels::grab(box);
    // With the header hidden, not a single pixel of the box differs from the body colour.
    EXPECT_FALSE(rowsHaveColorOtherThan(hidden, 0, hidden.height(), body));
}

TEST(GroupBox, BodyIsButtonFaceWhateverColorSays)
{
    TMLGroupBoxEx box;
    box.resize(205, 85);
    // The Color property is set but ignored; the body stays the Button colour.
    box.setColor(Qt::red);
    pixels::showAndSettle(box);
    EXPECT_EQ(pixels::at(pixels::grab(box), 100, 60), box.palette().color(QPalette::Active, QPalette::Button));
}

TEST(GroupBox, DisabledHeaderTextTakesShadowColour)
{
    TMLGroupBoxEx box;
    box.resize(205, 85);
    QFont font = box.Header()->Font();
    font.setPixelSize(14);
    box.Header()->setFont(font);
    box.setCaption(QStringLiteral("WWWW"));
    QPalette palette = box.palette();
    // Dark set to pure red; the loose thresholds in hasRedText still match antialiased edges of
    // the header text.
    palette.setColor(QPalette::Dark, QColor(255, 0, 0));
    box.setPalette(palette);
    pixels::showAndSettle(box);

    const auto hasRedText = [&] {
        const QImage image = pixels::grab(box);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = pixels::at(image, x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    return true;
            }
        return false;
    };
    EXPECT_FALSE(hasRedText());
    box.setEnabled(false);
    // Only when disabled does the header text take the Dark colour.
    EXPECT_TRUE(hasRedText());
}

TEST(GroupBox, CaptionAndHeaderCaptionStayInStep)
{
    TMLGroupBoxEx box;
    int headerUpdates = 0;
    QObject::connect(box.Header(), &TMLGroupHeaderSettings::Changed, [&] { ++headerUpdates; });

    box.setCaption(QStringLiteral("Modus"));
    EXPECT_EQ(box.Header()->Caption(), QStringLiteral("Modus"));
    // Each caption change sends exactly one Changed from the header.
    EXPECT_EQ(headerUpdates, 1);

    box.Header()->setCaption(QStringLiteral("Stift und Fläche"));
    // Setting the header's caption writes it back to the box and counts as one more Changed.
    EXPECT_EQ(box.Caption(), QStringLiteral("Stift und Fläche"));
    EXPECT_EQ(headerUpdates, 2);

    // The published Caption property is the same text.
    box.setProperty("Caption", QStringLiteral("Zeichnen"));
    EXPECT_EQ(box.Header()->Caption(), QStringLiteral("Zeichnen"));
    EXPECT_EQ(box.property("Caption").toString(), QStringLiteral("Zeichnen"));
}
