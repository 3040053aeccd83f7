// The program on X servers of the test's own: one that ends under it, and one
// with ten bits per colour channel.
#include "Compositor.h"
#include "GlintpenProcess.h"
#include "OwnDisplay.h"
#include "TestEnvironment.h"
#include "X11Session.h"

#include <gtest/gtest.h>

#include <bit>
#include <csignal>
#include <memory>

#include <X11/Xlib.h> // after the Qt headers
#include <X11/Xutil.h>

using namespace std::chrono_literals;

namespace {

// Each call returns a new folder under the test root ("d1", "d2", …), counted across all tests in
// the process. Every program started here thus gets its own home and its own settings.
QString freshHome()
{
    // Short folder names keep the instance socket's path within its limit.
    static int count = 0;
    return testenv::root() + "/d" + QString::number(++count);
}

// For both ways the server can end, the program must exit on its own within 20 s. The settings
// changed through a second instance must also be in the saved file.
TEST(DisplayLostE2E, SettingsChangedBeforeTheServerEndsAreSaved)
{
    const struct {
        const char* how;
        int signal;
    } ends[] = {{"terminated", SIGTERM}, {"killed", SIGKILL}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.how);
        // A new Xvfb is started on each pass, because the previous pass ended its server.
        OwnDisplay display;
        ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
        GlintpenProcess program(freshHome());
        program.start();
        ASSERT_TRUE(program.waitUntilReady()) << "the program did not come up";
        // runOnce hands the option to the running instance and must return 0. The value is then
        // expected back as MarkerSize.
        ASSERT_EQ(program.runOnce({"--width", "17"}), 0);

        display.end(end.signal);
        ASSERT_TRUE(program.waitForExit(20000)) << "the program outlives its display";
        const auto settings = program.readSettings();
        ASSERT_TRUE(settings.count("MarkerSize")) << "nothing was saved";
        EXPECT_EQ(settings.at("MarkerSize"), "17");
        // The colour was never changed here, so the saved file must hold unchanged values as well.
        EXPECT_EQ(settings.at("MarkerColor"), "33023");
    }
}

// Pixels of a screen whatever its depth, as 8-bit channels.
class DeepScreen {
public:
    // Connects to the display named by the DISPLAY environment variable when constructed. It must
    // therefore be built after the display it should read is up.
    DeepScreen() : m_display(XOpenDisplay(nullptr)) {}
    ~DeepScreen()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    DeepScreen(const DeepScreen&) = delete;
    DeepScreen& operator=(const DeepScreen&) = delete;

    int depth() const { return DefaultDepth(m_display, DefaultScreen(m_display)); }

    // A white window to draw over (the server's own white, at any depth).
    void whiteWindow(const QRect& r)
    {
        XSetWindowAttributes attributes{};
        // Override-redirect keeps a window manager from moving or decorating the window.
        attributes.override_redirect = True;
        // WhitePixel gives the server's own pixel value for white, so no 30-bit value has to be
        // worked out here.
        attributes.background_pixel = WhitePixel(m_display, DefaultScreen(m_display));
        const Window window = XCreateWindow(m_display, DefaultRootWindow(m_display), r.x(), r.y(), unsigned(r.width()),
                                            unsigned(r.height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                                            CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(m_display, window);
        // XSync makes the window exist and be mapped before any pixel is read.
        XSync(m_display, False);
    }

    // Reads one pixel of the root window and scales each channel by its mask to 0..255. For a
    // 10-bit red mask 0x3FF00000, the shift is 20 and top is 1023, so a raw 1023 gives 255. A
    // failed read returns 0xFFFFFFFF, which lies outside the 24-bit range of any real result.
    std::uint32_t rgb(int x, int y) const
    {
        XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0xFFFFFFFF;
        const unsigned long value = XGetPixel(image, 0, 0);
        const auto channel = [value](unsigned long mask) {
            const int shift = std::countr_zero(mask);
            const unsigned long top = mask >> shift;
            // Integer division truncates: a raw 511 gives 511 * 255 / 1023 = 127.
            return std::uint32_t(((value & mask) >> shift) * 255 / top);
        };
        const std::uint32_t result =
            channel(image->red_mask) << 16 | channel(image->green_mask) << 8 | channel(image->blue_mask);
        XDestroyImage(image);
        return result;
    }

private:
    Display* m_display;
};

class DeepColourE2E : public testing::TestWithParam<bool> {};

TEST_P(DeepColourE2E, OrangePenDrawsOrange)
{
    const bool composited = GetParam();
    // The Xvfb screen is given as width x height x depth, here 30 bits per pixel.
    OwnDisplay display(QStringLiteral("1280x1024x30"));
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
    DeepScreen screen;
    ASSERT_EQ(screen.depth(), 30);
    screen.whiteWindow(QRect(0, 0, 400, 1024));
    ASSERT_TRUE(waitUntil([&] { return screen.rgb(200, 300) == 0xFFFFFF; }));
    Compositor compositor;
    // A failed start skips only the composited run. In the direct run the compositor is never
    // started, so its destructor's stop returns at once.
    if (composited && !compositor.start())
        GTEST_SKIP() << "picom does not run on a screen of 30 bits here";

    GlintpenProcess program(freshHome());
    program.start();
    ASSERT_TRUE(program.waitUntilReady()) << "the program did not come up";
    X11Session x;
    x.moveTo(60, 300);
    pause(60ms);
    x.keyDown("Alt_L");
    x.keyDown("2");
    pause(60ms);
    for (int i = 1; i <= 20; ++i) {
        x.moveTo(60 + 12 * i, 300);
        pause(15ms);
    }
    x.keyUp("2");
    x.keyUp("Alt_L");

    // A tolerance of 2 allows for rounding between 10-bit and 8-bit channels.
    EXPECT_TRUE(waitUntil([&] { return colorsNear(screen.rgb(180, 300), kOrange, 2); }, 5s))
        << std::hex << "drawn 0x" << screen.rgb(180, 300) << ", expected 0x" << kOrange;
    // The pen is ten pixels wide, so a point 30 pixels below the path must still be white.
    EXPECT_EQ(screen.rgb(180, 330), kWhite) << "the stroke stays on its line";
}

INSTANTIATE_TEST_SUITE_P(Canvases, DeepColourE2E, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "OverlayUnderCompositor" : "Direct");
                         });

} // namespace
