/*
 * Runs the program as its own process and checks strokes by reading screen pixels, with every test
 * run twice: on the plain X server and under picom with its GLX backend. The shared fixture starts
 * the program with given settings and supplies key, pointer and pixel helpers. DrawingE2E adds the
 * compositor, starting it after the fixture's set-up and stopping it after the fixture's
 * tear-down. The tests cover line width, hold and toggle modes, exact modifier matching, erasing,
 * controls mode with its window frame, see-through strokes and saved settings.
 */
#include "Compositor.h"
#include "E2EFixture.h"

// Every drawing test runs on the plain X server, where strokes go straight into
// the windows, and under a compositing manager, where they go to the overlay.
enum class Desktop { Plain, Composited };

// The compositor member exists in every run but is only started in the composited one. In the
// plain run its stop returns at once.
class DrawingE2E : public E2EFixture, public testing::WithParamInterface<Desktop> {
protected:
    void SetUp() override
    {
        E2EFixture::SetUp();
        if (composited()) {
            ASSERT_TRUE(compositor.start()) << "picom --backend glx did not start";
        }
    }
    void TearDown() override
    {
        // The fixture's tear-down runs before the compositor is stopped.
        E2EFixture::TearDown();
        compositor.stop();
    }
    bool composited() const { return GetParam() == Desktop::Composited; }

    Compositor compositor;
};

// gtest uses this to print the parameter readably in failure messages.
void PrintTo(Desktop desktop, std::ostream* out)
{
    *out << (desktop == Desktop::Plain ? "plain X server" : "picom --backend glx");
}

TEST_P(DrawingE2E, HoldingAlt2DrawsATenPixelOrangeLine)
{
    startProgram();
    stroke({60, 100}, {300, 100}, {"Alt_L", "2"});
    // Ten pixels wide around y = 100: rows 96 and 104 are orange, while 91 and 108 lie outside.
    EXPECT_TRUE(x.waitForPixel(180, 100, kOrange));
    // Ten pixels wide, centred on the path.
    EXPECT_EQ(x.pixel(180, 96), kOrange);
    EXPECT_EQ(x.pixel(180, 104), kOrange);
    EXPECT_EQ(x.pixel(180, 108), kWhite);
    EXPECT_EQ(x.pixel(180, 91), kWhite);
    // Releasing the keys ends the stroke; moving on draws nothing.
    move({300, 100}, {300, 300});
    EXPECT_EQ(x.pixel(300, 200), kWhite);
}

TEST_P(DrawingE2E, AStrokeHeldPastTheKeyboardsAutoRepeatStaysUnbroken)
{
    startProgram();
    x.moveTo(40, 400);
    pause(60ms);
    x.keyDown("Alt_L");
    x.keyDown("2");
    // Holding the hotkey past the repeat delay produces repeated key events. These must not end
    // the stroke, so every second pixel from 40 to 360 is checked.
    pause(900ms); // past the keyboard's repeat delay: the hotkey now repeats
    move({40, 400}, {360, 400}, 16);
    x.keyUp("2");
    x.keyUp("Alt_L");
    ASSERT_TRUE(x.waitForPixel(360, 400, kOrange));
    for (int px = 40; px <= 360; px += 2)
        ASSERT_EQ(x.pixel(px, 400), kOrange) << "gap at x = " << px;
}

TEST_P(DrawingE2E, OnlyTheExactModifierSetDraws)
{
    startProgram();
    // A modifier beyond Alt, whether Shift or Ctrl, must keep the paint hotkey from drawing.
    stroke({60, 150}, {300, 150}, {"Alt_L", "Shift_L", "2"});
    stroke({60, 250}, {300, 250}, {"Control_L", "Alt_L", "2"});
    pause(200ms);
    EXPECT_TRUE(runIsWhite(150, 60, 300));
    EXPECT_TRUE(runIsWhite(250, 60, 300));
}

TEST_P(DrawingE2E, ToggleModeDrawsBetweenTwoPresses)
{
    // With KeepPressed off, the first tap starts the stroke and the second ends it.
    startProgram({{"KeepPressed", 0}});
    x.moveTo(60, 120);
    pause(60ms);
    x.tap({"Alt_L", "2"});
    move({60, 120}, {300, 120});
    EXPECT_TRUE(x.waitForPixel(200, 120, kOrange));
    x.tap({"Alt_L", "2"});
    pause(100ms);
    move({300, 120}, {300, 400});
    EXPECT_EQ(x.pixel(300, 300), kWhite);
}

TEST_P(DrawingE2E, ControlsModeFramesTheWindowWidenedByThePen)
{
    const unsigned long control = x.createWindow(QRect(100, 300, 120, 60), kWhite);
    startProgram({{"Mode", 2}});
    stroke({160, 330}, {161, 330}, {"Alt_L", "2"});
    // The window spans 100..219 x 300..359; widened by 10 the frame's path runs
    // along x = 90 and y = 290, drawn 10 pixels wide.
    EXPECT_TRUE(x.waitForPixel(90, 330, kOrange));
    EXPECT_EQ(x.pixel(86, 330), kOrange);
    EXPECT_EQ(x.pixel(160, 290), kOrange);
    EXPECT_EQ(x.pixel(229, 330), kOrange);
    EXPECT_EQ(x.pixel(160, 369), kOrange);
    // A single-pixel stroke inside the window draws only its frame; the inside stays white without
    // flood fill.
    EXPECT_EQ(x.pixel(160, 330), kWhite) << "no fill without flood fill";
    EXPECT_EQ(x.pixel(100, 330), kWhite) << "the window's own edge stays free";
    x.destroyWindow(control);
}

TEST_P(DrawingE2E, SeeThroughFillColoursWhiteAndKeepsBlackReadable)
{
    const unsigned long control = x.createWindow(QRect(100, 300, 120, 60), kWhite);
    x.createWindow(QRect(10, 20, 40, 20), kBlack, control); // the control's dark "text"
    startProgram({{"Mode", 2}, {"FloodFill", 1}, {"Transparency", 1}});
    stroke({180, 340}, {181, 340}, {"Alt_L", "2"});
    // Masked on the plain server; a translucent highlighter on the overlay.
    const std::uint32_t overWhite = composited() ? kHighlightOnWhite : kOrange;
    const std::uint32_t overBlack = composited() ? kHighlightOnBlack : kBlack;
    EXPECT_TRUE(x.waitForPixelNear(180, 340, overWhite));
    // These are the window's own corner pixels, 100,300 and 219,359, which are now filled.
    EXPECT_TRUE(colorsNear(x.pixel(100, 300), overWhite));
    EXPECT_TRUE(colorsNear(x.pixel(219, 359), overWhite));
    // The black child spans 110..149 x 120..139 on the screen (a 10,20 offset from the control at
    // 100,300). The point 120,330 lies inside it.
    EXPECT_TRUE(colorsNear(x.pixel(120, 330), overBlack)) << "dark content stays readable";
    EXPECT_EQ(x.pixel(99, 330), kWhite);
    EXPECT_EQ(x.pixel(220, 330), kWhite);
    x.destroyWindow(control);
}

TEST_P(DrawingE2E, SeeThroughStrokeOverWhiteAndBlackDoesNotDarkenWhereItCrossesItself)
{
    const unsigned long dark = x.createWindow(QRect(200, 600, 150, 100), kBlack);
    startProgram({{"Transparency", 1}});
    const std::uint32_t overWhite = composited() ? kHighlightOnWhite : kOrange;
    const std::uint32_t overBlack = composited() ? kHighlightOnBlack : kBlack;
    x.moveTo(60, 650);
    pause(60ms);
    x.keyDown("Alt_L");
    x.keyDown("2");
    pause(60ms);
    move({60, 650}, {330, 650});
    // Going back from 330 to 120 paints 150 twice, and its colour must match the once-crossed
    // parts.
    move({330, 650}, {120, 650}); // back over its own track
    x.keyUp("2");
    x.keyUp("Alt_L");
    EXPECT_TRUE(x.waitForPixelNear(100, 650, overWhite));
    EXPECT_TRUE(colorsNear(x.pixel(150, 650), overWhite)) << "crossed twice, no darker";
    // The point 280,650 lies inside the dark window, which spans 200..349 x 600..699.
    EXPECT_TRUE(colorsNear(x.pixel(280, 650), overBlack));
    EXPECT_EQ(x.pixel(150, 670), kWhite);
    x.destroyWindow(dark);
}

TEST_P(DrawingE2E, EraseClearsAndTheStrokeContinuesFromTheCursor)
{
    startProgram({{"KeepPressed", 0}});
    x.moveTo(60, 200);
    pause(60ms);
    x.tap({"Alt_L", "2"});
    move({60, 200}, {200, 200});
    ASSERT_TRUE(x.waitForPixel(130, 200, kOrange));

    // Erasing happens while the toggle stroke is still on. The stroke must resume from the cursor
    // at 200,200.
    x.tap({"Alt_L", "3"});
    EXPECT_TRUE(x.waitForPixel(130, 200, kWhite)) << "the drawing is erased";
    move({200, 200}, {200, 350});
    EXPECT_TRUE(x.waitForPixel(200, 300, kOrange)) << "the stroke goes on";
    // A line from the screen's corner to the cursor would cross (100, 100).
    EXPECT_EQ(x.pixel(100, 100), kWhite);
    EXPECT_EQ(x.pixel(130, 200), kWhite);
    // The second tap ends the toggle stroke before tear-down.
    x.tap({"Alt_L", "2"});
}

TEST_P(DrawingE2E, ModeAndSeeThroughHotkeysSwitchAndAreSaved)
{
    const unsigned long control = x.createWindow(QRect(100, 500, 120, 60), kWhite);
    startProgram();
    // Alt+4 switches to controls mode and Alt+5 turns see-through on. The frame then shows at x =
    // 90, ten pixels left of the window at 100.
    x.tap({"Alt_L", "4"});
    x.tap({"Alt_L", "5"});
    stroke({160, 530}, {161, 530}, {"Alt_L", "2"});
    // The see-through pen: masked into white on the plain server, the highlighter on the overlay.
    EXPECT_TRUE(x.waitForPixelNear(90, 530, composited() ? kHighlightOnWhite : kOrange))
        << "controls mode frames the window";

    // The instance is closed through a second run, and the settings are read only after it exits.
    ASSERT_EQ(program->runOnce({"/CLOSE"}), 0);
    ASSERT_TRUE(program->waitForExit());
    const auto settings = program->readSettings();
    EXPECT_EQ(settings.at("Mode"), "2");
    EXPECT_EQ(settings.at("Transparency"), "1");
    x.destroyWindow(control);
}

// Parameter names become suffixes of the test names, such as PlainX and PicomGlx.
INSTANTIATE_TEST_SUITE_P(Desktops, DrawingE2E, testing::Values(Desktop::Plain, Desktop::Composited),
                         [](const testing::TestParamInfo<Desktop>& info) {
                             return info.param == Desktop::Plain ? "PlainX" : "PicomGlx";
                         });
