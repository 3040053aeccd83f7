/*
 * Parameterised pixel test for TLine. Each LineCase places a TLine over the whole of a parent
 * filled with a flat background, then sets the case's alignment, line width and border width and
 * paints the line black. The test grabs the parent's real rendering and checks every pixel against
 * the case's predicate: black where the predicate is true, the background colour everywhere else.
 * The case name is used both as the test name and, through PrintTo, in failure output.
 */
#include "Line.h"
#include "Pixels.h"

#include <QSet>

#include <functional>

#include <gtest/gtest.h>

namespace {

// This colour differs from the black line colour, so every pixel the line leaves alone must show
// exactly this colour from the parent's auto-filled window.
const QColor Background(0, 160, 0);

struct LineCase {
    const char* name;
    TLine::TAlign align;
    QSize size;
    int lineWidth;
    int borderWidth;
    // Which pixels the line covers.
    std::function<bool(int x, int y)> painted;
};

// Lets gtest print a case by its name instead of dumping the raw bytes of a struct that holds a
// std::function.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class LinePaint : public testing::TestWithParam<LineCase> {};

} // namespace

TEST_P(LinePaint, CoversExactlyItsPixelsAndLetsTheParentShow)
{
    const LineCase& c = GetParam();
    QWidget parent;
    // Auto fill with this palette is what paints the background behind the line. Without it,
    // unpainted pixels would show the style's default window colour and never equal Background.
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Background);
    parent.setPalette(palette);
    parent.resize(c.size);
    auto* line = new TLine(&parent);
    // The line fills the parent from its origin, so coordinates in the grabbed image are also the
    // line's own coordinates, which the predicates use.
    line->setGeometry(QRect(QPoint(0, 0), c.size));
    line->setLineAlign(c.align);
    line->setLineWidth(c.lineWidth);
    line->setBorderWidth(c.borderWidth);
    line->setLineColor(Qt::black);
    pixels::showAndSettle(parent);

    const QImage image = pixels::grab(parent);
    // ASSERT stops at the first wrong pixel and reports where it is, instead of raising one
    // failure for every pixel.
    for (int y = 0; y < c.size.height(); ++y)
        for (int x = 0; x < c.size.width(); ++x) {
            const QColor expected = c.painted(x, y) ? QColor(Qt::black) : Background;
            ASSERT_EQ(pixels::at(image, x, y), expected) << "at " << x << ", " << y;
        }
}

// As examples of the cases: BottomWidth2 on a 9-pixel-high line expects rows 6 and 7 and leaves
// row 8 clear. TopWithBorder on a 40-wide line with border 3 expects row 3 from x = 3 to x = 36,
// so the border stays clear on both sides. The None and Client alignments paint no pixel at all.
INSTANTIATE_TEST_SUITE_P(Line, LinePaint,
    testing::Values(
        LineCase {"TopWidth1", TLine::alTop, {183, 6}, 1, 0, [](int, int y) { return y == 0; }},
        LineCase {"BottomWidth1", TLine::alBottom, {183, 9}, 1, 0, [](int, int y) { return y == 8; }},
        LineCase {"RightWidth1", TLine::alRight, {20, 30}, 1, 0, [](int x, int) { return x == 19; }},
        LineCase {"LeftWidth1", TLine::alLeft, {20, 30}, 1, 0, [](int x, int) { return x == 0; }},
        // The end point itself is not painted.
        LineCase {"TopWithBorder", TLine::alTop, {40, 10}, 1, 3,
            [](int x, int y) { return y == 3 && x >= 3 && x < 37; }},
        LineCase {"BottomWidth2", TLine::alBottom, {183, 9}, 2, 0,
            [](int, int y) { return y == 6 || y == 7; }},
        LineCase {"None", TLine::alNone, {50, 10}, 1, 0, [](int, int) { return false; }},
        LineCase {"Client", TLine::alClient, {50, 10}, 1, 0, [](int, int) { return false; }}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });
