/*
 * Checks DrawTimerProc and DrawTick, the timer steps that read the held keys and the cursor,
 * decide whether to draw, and adjust the tick period. They run against MainWindowFixture's fake
 * platform, whose log records each drawing call as text. In hold mode (SetKeepPressed true) the
 * window paints while Alt+2 is held; in toggle mode the paint hotkey flips PaintToggled. Free-hand
 * mode draws a line from the pen's last point, and controls mode outlines or fills the rectangle
 * of the window under the cursor.
 */
#include "MainWindowFixture.h"
#include "VirtualKeys.h"
#include "ui_frmGlintpen.h"

using DrawTimerProcTest = MainWindowFixture;

namespace {

// The key pressed with Alt to paint.
constexpr std::uint16_t kKey2 = 0x32;
const QString kOrangeCopy = QStringLiteral("pen 33023 10 copy");

} // namespace

TEST_F(DrawTimerProcTest, DecidesPerTickWhatToDraw)
{
    // In each case the paint mode, held keys, drawing style and enabled flag decide what a single
    // tick logs. A tick that does not draw only moves the pen to the cursor. A disabled tick logs
    // nothing, not even the move.
    const struct {
        const char* name;
        bool keepPressed;
        bool paintToggled;
        std::set<std::uint16_t> keys;
        bool freeHand;
        bool transparent;
        bool floodFill;
        bool drawingEnabled;
        QStringList expected;
    } cases[] = {
        {"hold Alt+2", true, false, {vk::Menu, kKey2}, true, false, false, true,
         {"line 10,10 -> 60,30 (" + kOrangeCopy + ")"}},
        {"Alt+Shift+2 is not the combination", true, false, {vk::Menu, vk::Shift, kKey2}, true, false, false, true,
         {"move 60,30"}},
        {"Ctrl+Alt+2 is not the combination", true, false, {vk::Menu, vk::Control, kKey2}, true, false, false, true,
         {"move 60,30"}},
        {"2 alone", true, false, {kKey2}, true, false, false, true, {"move 60,30"}},
        {"Alt alone", true, false, {vk::Menu}, true, false, false, true, {"move 60,30"}},
        {"toggled on, no key held", false, true, {}, true, false, false, true,
         {"line 10,10 -> 60,30 (" + kOrangeCopy + ")"}},
        {"toggle mode ignores the held keys", false, false, {vk::Menu, kKey2}, true, false, false, true,
         {"move 60,30"}},
        {"hold mode ignores the toggle", true, true, {}, true, false, false, true, {"move 60,30"}},
        {"see-through pen masks", true, false, {vk::Menu, kKey2}, true, true, false, true,
         {"line 10,10 -> 60,30 (pen 33023 10 mask)"}},
        {"drawing disabled leaves the pen", true, false, {vk::Menu, kKey2}, true, false, false, false, {}},
        {"controls mode frames widened by the pen", true, false, {vk::Menu, kKey2}, false, false, false, true,
         {"rect -10,0 120x70 (" + kOrangeCopy + ", brush 33023 clear)"}},
        {"controls mode fills with a thin outline", true, false, {vk::Menu, kKey2}, false, false, true, true,
         {"rect 0,10 100x50 (pen 33023 0 copy, brush 33023 solid)"}},
        {"see-through fill", true, false, {vk::Menu, kKey2}, false, true, true, true,
         {"rect 0,10 100x50 (pen 33023 0 mask, brush 33023 solid)"}},
        {"controls mode disabled", true, false, {vk::Menu, kKey2}, false, false, false, false, {}},
    };
    // The only window controls mode can find; it lies under 60,30 and not under 500,500.
    startDrawing();
    fake.windows = {QRect(0, 10, 100, 50)};
    for (const auto& c : cases) {
        window->SetKeepPressed(c.keepPressed);
        window->SetPaintToggled(c.paintToggled);
        window->ui()->rbtnFreeHand->setChecked(c.freeHand);
        window->ui()->rbtnControl->setChecked(!c.freeHand);
        window->ui()->cbTransparent->setChecked(c.transparent);
        window->ui()->cbFloodFill->setChecked(c.floodFill);
        // The settling tick is always enabled and runs with no keys held, so it places the pen at
        // 10,10. When the tick under test draws, its line starts there.
        window->SetDrawingEnabled(true);
        fake.keysHeld.clear();
        fake.cursor = QPoint(10, 10);
        DrawTimerProc();

        window->SetDrawingEnabled(c.drawingEnabled);
        fake.keysHeld = c.keys;
        fake.cursor = QPoint(60, 30);
        // Clearing the log here leaves only the second tick's calls to compare. In controls mode
        // the outline grows by the pen width of 10 on every side: 0,10 100x50 becomes -10,0
        // 120x70. A fill keeps the rectangle and uses a zero-width pen.
        fake.log.calls.clear();
        DrawTimerProc();
        EXPECT_EQ(fake.log.calls, c.expected) << c.name;
    }
}

// In controls mode with no window under the cursor, nothing is logged, not even a pen move.
TEST_F(DrawTimerProcTest, NoWindowUnderTheCursorDrawsNothing)
{
    startDrawing();
    window->ui()->rbtnControl->setChecked(true);
    fake.keysHeld = {vk::Menu, kKey2};
    fake.cursor = QPoint(500, 500);
    DrawTimerProc();
    EXPECT_TRUE(fake.log.calls.isEmpty()) << fake.log.calls.join('\n').toStdString();
}

// Each active tick draws from the previous tick's end point, and an unchanged cursor still yields
// a zero-length line. The tick after the keys are released only moves the pen.
TEST_F(DrawTimerProcTest, ConsecutiveActiveTicksJoinIntoOnePolyline)
{
    startDrawing();
    fake.cursor = QPoint(1, 1);
    DrawTimerProc();
    fake.keysHeld = {vk::Menu, kKey2};
    for (const QPoint p : {QPoint(5, 5), QPoint(9, 2), QPoint(9, 2)}) {
        fake.cursor = p;
        DrawTimerProc();
    }
    fake.keysHeld.clear();
    fake.cursor = QPoint(40, 40);
    DrawTimerProc();
    EXPECT_EQ(fake.log.calls, QStringList({"move 1,1", "line 1,1 -> 5,5 (" + kOrangeCopy + ")",
                                           "line 5,5 -> 9,2 (" + kOrangeCopy + ")",
                                           "line 9,2 -> 9,2 (" + kOrangeCopy + ")", "move 40,40"}));
}

// Erasing releases the direct canvas, repaints, acquires a new canvas and puts the pen back at
// 5,6, so the next tick continues the stroke from there.
TEST_F(DrawTimerProcTest, EraseContinuesTheStrokeFromWhereItWas)
{
    startDrawing();
    fake.keysHeld = {vk::Menu, kKey2};
    fake.cursor = QPoint(5, 6);
    DrawTimerProc();
    fake.log.calls.clear();

    window->EraseDrawing();
    fake.cursor = QPoint(7, 8);
    DrawTimerProc();
    EXPECT_EQ(fake.log.calls, QStringList({"release", "repaint", "acquire", "move 5,6",
                                           "line 5,6 -> 7,8 (" + kOrangeCopy + ")"}));
}

// With no hotkeys registered, held keys are ignored and the tick only moves the pen.
TEST_F(DrawTimerProcTest, WithoutRegisteredHotkeysTheKeysAreNotPolled)
{
    startDrawing();
    window->UnregisterAllHotkeys();
    fake.keysHeld = {vk::Menu, kKey2};
    fake.cursor = QPoint(3, 3);
    DrawTimerProc();
    EXPECT_EQ(fake.log.calls, QStringList({"move 3,3"}));
}

// A tick does nothing while the global main-window pointer is null.
TEST_F(DrawTimerProcTest, NothingHappensWithoutTheMainWindow)
{
    startDrawing();
    frmGlintpen = nullptr;
    DrawTimerProc();
    EXPECT_TRUE(fake.log.calls.isEmpty());
}

// About 50 idle ticks slow the period from 10 to 100 ms. A slow tick that finds the keys held
// speeds the timer back up but only places the pen, and the next tick draws. The hotkey message
// wakes the timer in the same way. A repeat of that message during a stroke adds no extra move, so
// the line continues.
TEST_F(DrawTimerProcTest, IdleTimerSlowsDownAndWakesWithThePenAtTheCursor)
{
    startDrawing();
    for (int i = 0; i < 50; ++i)
        window->DrawTick();
    EXPECT_EQ(window->TickPeriod(), 100) << "nothing can draw: the timer slows down";

    // A slow tick that finds the paint keys held only places the pen; drawing follows at 10 ms.
    fake.log.calls.clear();
    fake.keysHeld = {vk::Menu, kKey2};
    fake.cursor = QPoint(30, 40);
    window->DrawTick();
    EXPECT_EQ(window->TickPeriod(), 10);
    fake.cursor = QPoint(50, 40);
    window->DrawTick();
    EXPECT_EQ(fake.log.calls, QStringList({"move 30,40", "line 30,40 -> 50,40 (" + kOrangeCopy + ")"}));

    // Held keys keep it fast; after the release it slows again, and the hotkey's press wakes it.
    fake.keysHeld.clear();
    for (int i = 0; i < 50; ++i)
        window->DrawTick();
    ASSERT_EQ(window->TickPeriod(), 100);
    fake.log.calls.clear();
    fake.cursor = QPoint(70, 70);
    // The paint hotkey is identified by its atom, as the window's hotkey handler receives it.
    window->WMHotKey(atom("HotkeyGlintpen4"));
    EXPECT_EQ(window->TickPeriod(), 10);
    EXPECT_EQ(fake.log.calls, QStringList({"move 70,70"}));

    // The auto-repeat of the held hotkey must not break the stroke it draws.
    fake.keysHeld = {vk::Menu, kKey2};
    fake.cursor = QPoint(80, 70);
    window->DrawTick();
    fake.cursor = QPoint(90, 70);
    window->WMHotKey(atom("HotkeyGlintpen4"));
    window->DrawTick();
    EXPECT_EQ(fake.log.calls, QStringList({"move 70,70", "line 70,70 -> 80,70 (" + kOrangeCopy + ")",
                                           "line 80,70 -> 90,70 (" + kOrangeCopy + ")"}));
}

// While painting is toggled on, the timer stays at 10 ms even with no keys held, here across 200
// ticks.
TEST_F(DrawTimerProcTest, ToggledDrawingKeepsTheTimerFast)
{
    startDrawing();
    window->SetKeepPressed(false);
    for (int i = 0; i < 50; ++i)
        window->DrawTick();
    ASSERT_EQ(window->TickPeriod(), 100);
    window->WMHotKey(atom("HotkeyGlintpen4"));
    for (int i = 0; i < 200; ++i)
        window->DrawTick();
    EXPECT_EQ(window->TickPeriod(), 10);
}

// In hold mode the paint hotkey still flips PaintToggled. Switching to toggle mode resets it to
// off, but setting toggle mode again while already in it keeps the current state.
TEST_F(DrawTimerProcTest, SwitchingToToggleModeStartsWithPaintingOff)
{
    startDrawing();
    // Used in hold mode, the paint hotkey flips the toggle state too.
    window->WMHotKey(atom("HotkeyGlintpen4"));
    ASSERT_TRUE(window->PaintToggled());
    window->SetKeepPressed(false);
    EXPECT_FALSE(window->PaintToggled());

    fake.cursor = QPoint(10, 10);
    DrawTimerProc();
    fake.cursor = QPoint(20, 10);
    DrawTimerProc();
    EXPECT_EQ(fake.log.calls, QStringList({"move 10,10", "move 20,10"})) << "no key held: nothing drawn";

    // Setting the same mode again keeps the state.
    window->WMHotKey(atom("HotkeyGlintpen4"));
    window->SetKeepPressed(false);
    EXPECT_TRUE(window->PaintToggled());
}
