/*
 * Tests that the view's header is a TVirtualTreeLumoraPainter and that it draws correctly: caption
 * indent, pressed look and sort mark. Each test renders the shown header into an image and
 * compares per-column strips before and after a change.
 */
#include "VTNodeTreeView.h"
#include "VirtualTreeLumoraPainter.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    // A magenta fill marks pixels the widget leaves unpainted.
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

QImage Section(const QImage& header, const TVirtualTreeLumoraPainter& painter, int column)
{
    // One full-height strip per column, located by its viewport position so scrolling cannot shift
    // it.
    return header.copy(painter.sectionViewportPosition(column), 0, painter.sectionSize(column), header.height());
}

// Leftmost column of the area that holds pixels darker than the section body.
int FirstDarkColumn(const QImage& section)
{
    for (int x = 0; x < section.width(); ++x) {
        // Two rows at top and bottom are skipped to keep border lines out; gray below 100 counts
        // as dark.
        for (int y = 2; y < section.height() - 2; ++y) {
            if (qGray(section.pixel(x, y)) < 100)
                return x;
        }
    }
    // -1 when no dark pixel exists in the strip.
    return -1;
}

class HeaderPainterTest : public testing::Test
{
protected:
    HeaderPainterTest()
    {
        view.resize(400, 200);
        view.AddColumn("Wide", 150);
        view.AddColumn("Other", 150);
        view.show();
        painter = view.Painter();
    }

    TVTNodeTreeView view;
    TVirtualTreeLumoraPainter* painter = nullptr;
};

TEST_F(HeaderPainterTest, IsTheTreesHeader)
{
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(view.header(), painter);
    EXPECT_EQ(painter->VirtualTree(), &view);
    EXPECT_EQ(painter->palette().color(QPalette::Button), view.palette().color(QPalette::Base));
    EXPECT_GE(painter->HeaderHeight(), painter->fontMetrics().height());
    EXPECT_EQ(painter->height(), painter->HeaderHeight());
}

TEST_F(HeaderPainterTest, CaptionStartsFivePixelsIn)
{
    const QImage header = Render(*painter);
    // The copy starts at x=1 to skip the section's left edge, hence x + 1 in the checks; glyph
    // side bearing allows up to 6 extra pixels.
    const int x = FirstDarkColumn(Section(header, *painter, 0).copy(1, 0, 140, header.height()));
    ASSERT_GE(x, 0) << "caption drawn";
    EXPECT_GE(x + 1, TVirtualTreeLumoraPainter::CaptionIndent);
    EXPECT_LE(x + 1, TVirtualTreeLumoraPainter::CaptionIndent + 6);
}

TEST_F(HeaderPainterTest, PressedSectionLooksPressed)
{
    const QImage before = Render(*painter);
    // 100 pixels into a 150-pixel section keeps the press inside section 1.
    const QPoint inOther(painter->sectionViewportPosition(1) + 100, painter->height() / 2);
    QTest::mousePress(painter->viewport(), Qt::LeftButton, {}, inOther);
    const QImage pressed = Render(*painter);
    QTest::mouseRelease(painter->viewport(), Qt::LeftButton, {}, inOther);

    // Section 0 staying identical shows the pressed look is limited to the pressed section.
    EXPECT_EQ(Section(before, *painter, 0), Section(pressed, *painter, 0));
    EXPECT_NE(Section(before, *painter, 1), Section(pressed, *painter, 1));
}

TEST_F(HeaderPainterTest, SortMarkFollowsTheDirection)
{
    const QImage plain = Render(*painter);
    painter->setSortIndicatorShown(true);
    painter->setSortIndicator(1, Qt::AscendingOrder);
    const QImage ascending = Render(*painter);
    painter->setSortIndicator(1, Qt::DescendingOrder);
    const QImage descending = Render(*painter);

    EXPECT_NE(Section(plain, *painter, 1), Section(ascending, *painter, 1));
    EXPECT_NE(Section(ascending, *painter, 1), Section(descending, *painter, 1));
    // Section 0 must not change when only column 1 is sorted.
    EXPECT_EQ(Section(plain, *painter, 0), Section(ascending, *painter, 0));
}

} // namespace
