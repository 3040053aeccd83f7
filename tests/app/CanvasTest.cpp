/*
 * Checks how the main window chooses between a direct and an overlay drawing canvas, and how it
 * keeps the pen in place when it has to swap canvases. The first test tries the stored Canvas
 * value both through the pure helpers canvasSettingFromText, chooseCanvas and canvasSettingText
 * and through a real window on a FakePlatform. The other tests use MainWindowFixture, whose fake
 * platform records each canvas and drawing call as text in fake.log.calls. Emitting the fake's
 * signals drives compositor changes, pointer motion and key changes.
 */
#include "MainWindowFixture.h"
#include "VirtualKeys.h"

namespace {

// The key held with Alt (vk::Menu) to paint, the combination the tests call Alt+2.
constexpr std::uint16_t kKey2 = 0x32;
// The pen description the log shows for a default stroke; expected line entries end with it.
const QString kOrangeCopy = QStringLiteral("pen 33023 10 copy");

// stored is null when the Canvas key is absent. written is the value expected in the settings
// after the window has been destroyed.
struct ChoiceCase {
    const char* stored; // nullptr: no value
    bool compositor;
    platform::CanvasKind expected;
    const char* written;
};

} // namespace

// The "Canvas" value as stored, with and without a compositor: the canvas the
// program draws on and the value it writes back.
TEST(CanvasSettingTest, ChoosesTheCanvasAndWritesTheValueBack)
{
    using platform::CanvasKind;
    // Missing, empty, auto and unknown values such as sideways or 2 follow the compositor, giving
    // Overlay with one and Direct without, and are written back as auto. direct and overlay are
    // matched ignoring case and surrounding spaces and written back in lower case, so " DIRECT "
    // becomes direct.
    const ChoiceCase cases[] = {
        {nullptr, false, CanvasKind::Direct, "auto"},     {nullptr, true, CanvasKind::Overlay, "auto"},
        {"auto", false, CanvasKind::Direct, "auto"},      {"auto", true, CanvasKind::Overlay, "auto"},
        {"direct", true, CanvasKind::Direct, "direct"},   {"direct", false, CanvasKind::Direct, "direct"},
        {"overlay", false, CanvasKind::Overlay, "overlay"}, {"Overlay", true, CanvasKind::Overlay, "overlay"},
        {" DIRECT ", true, CanvasKind::Direct, "direct"}, {"sideways", true, CanvasKind::Overlay, "auto"},
        {"sideways", false, CanvasKind::Direct, "auto"},  {"2", true, CanvasKind::Overlay, "auto"},
        {"", false, CanvasKind::Direct, "auto"},
    };
    for (const ChoiceCase& c : cases) {
        const QString stored = c.stored ? QString::fromLatin1(c.stored) : QString();
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        EXPECT_EQ(platform::chooseCanvas(platform::canvasSettingFromText(stored), c.compositor), c.expected);
        EXPECT_EQ(platform::canvasSettingText(platform::canvasSettingFromText(stored)), QLatin1String(c.written));

        // Cleared before and after each case so that no stored value carries into the next one.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Lumorasoft", "Glintpen");
        settings.clear();
        if (c.stored)
            settings.setValue("Canvas", stored);
        // The window opens its own settings object, so the value is flushed to the native store
        // before the window is built.
        settings.sync();
        FakePlatform fake;
        fake.compositor = c.compositor;
        {
            // The inner scope ends the window's life, and the Canvas value it writes back on the
            // way out is read after the second sync.
            TfrmGlintpen window(fake);
            window.AfterConstruction();
            window.SetDrawingEnabled(true);
            window.AcquireDesktopCanvas();
            EXPECT_EQ(window.CanvasKind(), c.expected);
        }
        settings.sync();
        EXPECT_EQ(settings.value("Canvas").toString(), QLatin1String(c.written));
        settings.clear();
    }
}

using CanvasTest = MainWindowFixture;

// With an overlay, erasing creates a new overlay instead of repainting the windows. Compare the
// repaint entry in the same sequence for the direct canvas. The pen is then put back at the
// cursor's last position.
TEST_F(CanvasTest, ErasingTheOverlayDropsItWithoutRepaintingTheWindows)
{
    fake.compositor = true;
    startDrawing();
    ASSERT_EQ(window->CanvasKind(), platform::CanvasKind::Overlay);
    fake.keysHeld = {vk::Menu, kKey2};
    fake.cursor = QPoint(5, 6);
    DrawTimerProc();
    fake.log.calls.clear();
    window->EraseDrawing();
    EXPECT_EQ(fake.log.calls, QStringList({"release", "overlay", "acquire", "move 5,6"}));
}

// Each compositor change swaps the canvas and puts the pen back where it was. A signal that leaves
// the compositor state unchanged makes no calls at all. Switching back to direct has no overlay
// entry.
TEST_F(CanvasTest, FollowsTheCompositorUnlessTheSettingForcesACanvas)
{
    startDrawing();
    fake.cursor = QPoint(40, 50);
    DrawTimerProc();
    fake.log.calls.clear();

    fake.compositor = true;
    emit fake.compositorChanged();
    EXPECT_EQ(window->CanvasKind(), platform::CanvasKind::Overlay);
    EXPECT_EQ(fake.log.calls, QStringList({"release", "overlay", "acquire", "move 40,50"})) << "the pen stays";
    fake.log.calls.clear();
    emit fake.compositorChanged();
    EXPECT_TRUE(fake.log.calls.isEmpty()) << "no change, no new canvas";

    fake.compositor = false;
    emit fake.compositorChanged();
    EXPECT_EQ(window->CanvasKind(), platform::CanvasKind::Direct);
    EXPECT_EQ(fake.log.calls, QStringList({"release", "acquire", "move 40,50"}));
}

// With direct forced in the settings, the canvas never follows the compositor, and the log stays
// empty through both changes.
TEST_F(CanvasTest, AForcedCanvasStaysWhenTheCompositorComesAndGoes)
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Lumorasoft", "Glintpen").setValue("Canvas", "direct");
    fake.compositor = true;
    startDrawing();
    EXPECT_EQ(window->CanvasKind(), platform::CanvasKind::Direct);
    fake.compositor = false;
    emit fake.compositorChanged();
    fake.compositor = true;
    emit fake.compositorChanged();
    EXPECT_EQ(window->CanvasKind(), platform::CanvasKind::Direct);
    EXPECT_TRUE(fake.log.calls.isEmpty());
}

// Motion events are watched only while a stroke is active. Each pointerMoved draws straight away,
// and the first motion after the stroke ends stops the watching. Turning drawing off also keeps
// motion unwatched while the keys are held.
TEST_F(CanvasTest, PointerMotionDrawsAtOnceWhileAStrokeIsActive)
{
    startDrawing();
    fake.cursor = QPoint(10, 10);
    window->DrawTick();
    EXPECT_FALSE(fake.watchingMotion) << "nothing to draw: no motion events";

    fake.keysHeld = {vk::Menu, kKey2};
    window->DrawTick();
    EXPECT_TRUE(fake.watchingMotion);
    fake.log.calls.clear();
    fake.cursor = QPoint(30, 10);
    emit fake.pointerMoved();
    EXPECT_EQ(fake.log.calls, QStringList({"line 10,10 -> 30,10 (" + kOrangeCopy + ")"})) << "no wait for the tick";

    fake.keysHeld.clear();
    fake.cursor = QPoint(50, 10);
    emit fake.pointerMoved();
    EXPECT_FALSE(fake.watchingMotion) << "the stroke ended: motion events stop";

    // While the hotkey editor has drawing switched off, motion is not followed either.
    fake.keysHeld = {vk::Menu, kKey2};
    window->SetDrawingEnabled(false);
    window->DrawTick();
    EXPECT_FALSE(fake.watchingMotion);
}

// When the platform reports key changes, about 50 idle ticks stretch the period to at least 1000
// ms and switch on key watching. Alt alone leaves it slow. Alt+2 brings the period back to 10 ms,
// stops the key watching and only places the pen at the cursor.
TEST_F(CanvasTest, WhereKeyChangesAreReportedTheIdleTimerAlmostStopsAndAKeyWakesIt)
{
    fake.reportsKeys = true;
    startDrawing();
    window->DrawTick();
    for (int i = 0; i < 50; ++i)
        window->DrawTick();
    EXPECT_GE(window->TickPeriod(), 1000);
    EXPECT_TRUE(fake.watchingKeys);

    fake.keysHeld = {vk::Menu};
    emit fake.keysChanged();
    EXPECT_GE(window->TickPeriod(), 1000) << "Alt alone draws nothing";
    fake.log.calls.clear();
    fake.keysHeld = {vk::Menu, kKey2};
    fake.cursor = QPoint(20, 30);
    emit fake.keysChanged();
    EXPECT_EQ(window->TickPeriod(), 10);
    EXPECT_FALSE(fake.watchingKeys) << "drawing polls the keys again";
    EXPECT_EQ(fake.log.calls, QStringList({"move 20,30"}));
}
