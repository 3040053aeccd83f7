/*
 * Tests where the program draws: straight into the windows, or on a separate overlay window while
 * a compositor runs. The tests cover a compositor that starts and stops at run time, a click
 * through the overlay, a Wayland-looking environment, the "Canvas" setting under each desktop, and
 * two RandR monitors. A Compositor object starts and stops the compositor; X11Session probes
 * window names and pixels.
 */
#include <QSettings>

#include "Compositor.h"
#include "E2EFixture.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {

// This is the title the overlay window is looked up by.
constexpr char kOverlay[] = "Glintpen overlay";

} // namespace

using OverlayE2E = E2EFixture;

TEST_F(OverlayE2E, FollowsACompositorThatStartsAndStopsWhileTheProgramRuns)
{
    // With KeepPressed at 0, one tap of Alt+2 turns painting on and the final tap turns it off, so
    // plain pointer moves draw.
    startProgram({{"KeepPressed", 0}});
    x.moveTo(60, 150);
    pause(60ms);
    x.tap({"Alt_L", "2"});
    move({60, 150}, {300, 150});
    ASSERT_TRUE(x.waitForPixel(200, 150, kOrange)) << "drawn into the windows";
    EXPECT_FALSE(x.isViewableWindowNamed(kOverlay));

    Compositor compositor;
    ASSERT_TRUE(compositor.start());
    move({300, 150}, {300, 400});
    EXPECT_TRUE(x.waitForPixel(300, 300, kOrange)) << "drawn on the overlay under the compositor";
    EXPECT_TRUE(x.isViewableWindowNamed(kOverlay));

    x.tap({"Alt_L", "3"});
    // The erase must both wipe the stroke and take the overlay window away until the next stroke.
    EXPECT_TRUE(x.waitForPixel(300, 300, kWhite)) << "erasing clears the overlay";
    EXPECT_FALSE(x.isViewableWindowNamed(kOverlay)) << "no overlay while nothing is drawn";
    move({300, 400}, {100, 400});
    EXPECT_TRUE(x.waitForPixel(200, 400, kOrange));

    compositor.stop();
    EXPECT_TRUE(waitUntil([&] { return !x.isViewableWindowNamed(kOverlay); })) << "the overlay goes with the compositor";
    move({100, 400}, {100, 600});
    EXPECT_TRUE(x.waitForPixel(100, 500, kOrange)) << "drawn into the windows again";
    x.tap({"Alt_L", "2"});
}

TEST_F(OverlayE2E, AClickPassesThroughTheOverlayToTheWindowBelow)
{
    Compositor compositor;
    ASSERT_TRUE(compositor.start());
    // The target lies under the stroke at y 350, so the later click lands on painted pixels.
    const unsigned long target = x.createWindow(QRect(100, 300, 200, 100), kWhite);
    x.watchClicks(target);
    startProgram();
    stroke({60, 350}, {340, 350}, {"Alt_L", "2"});
    ASSERT_TRUE(x.waitForPixel(200, 350, kOrange));
    ASSERT_TRUE(x.isViewableWindowNamed(kOverlay));
    x.click(200, 350);
    EXPECT_TRUE(x.waitForClick(target)) << "the click on the stroke lands in the window below";
    x.destroyWindow(target);
}

TEST_F(OverlayE2E, InAWaylandSessionItRunsThroughX11AndSaysSoOnce)
{
    // No Wayland server answers here: the program must not try one.
    program->setEnvironment("QT_QPA_PLATFORM", "");
    program->setEnvironment("XDG_SESSION_TYPE", "wayland");
    program->setEnvironment("WAYLAND_DISPLAY", "glintpen-test-no-such-wayland");
    startProgram();
    // Any window of that name without the main window's size counts as the notice.
    const auto noticeShown = [&] {
        for (const QRect& r : x.viewableWindowRects("Glintpen"))
            if (r.size() != QSize(417, 270))
                return true;
        return false;
    };
    ASSERT_TRUE(waitUntil(noticeShown)) << "the notice is shown";
    EXPECT_EQ(x.countViewableWindowsNamed("Glintpen"), 2) << "main window and one notice";
    stroke({60, 120}, {300, 120}, {"Alt_L", "2"});
    EXPECT_TRUE(x.waitForPixel(200, 120, kOrange)) << "drawing works over X11 windows";
}

// The program's canvas for each "Canvas" value, with and without a compositor:
// the overlay window shows up with the first stroke only on the overlay canvas.
struct CanvasCase {
    // The string written as the "Canvas" setting.
    const char* value;
    // Whether a compositor runs during the case.
    bool compositor;
    // Whether the overlay window is expected after the first stroke.
    bool overlay;
};

// gtest uses this to print a case in failure messages.
void PrintTo(const CanvasCase& c, std::ostream* out)
{
    *out << '"' << c.value << '"' << (c.compositor ? " under picom" : " on plain X");
}

class CanvasSettingE2E : public E2EFixture, public testing::WithParamInterface<CanvasCase> {};

TEST_P(CanvasSettingE2E, ChoosesTheCanvas)
{
    const CanvasCase c = GetParam();
    Compositor compositor;
    if (c.compositor) {
        ASSERT_TRUE(compositor.start());
    }
    // The value is written with QSettings directly because writeSettings takes only integers; the
    // temporary object saves the value when it is destroyed at the end of the statement.
    QSettings(program->settingsPath(), QSettings::IniFormat).setValue("Canvas", c.value);
    startProgram();
    stroke({60, 200}, {300, 200}, {"Alt_L", "2"});
    pause(300ms);
    EXPECT_EQ(x.isViewableWindowNamed(kOverlay), c.overlay);
    // Drawn into the windows under a compositor, the stroke never reaches the screen.
    const bool visible = c.overlay || !c.compositor;
    EXPECT_TRUE(x.waitForPixel(200, 200, visible ? kOrange : kWhite));
}

// The cases show that "Overlay" must act as "overlay" and that the unknown "sideways" must act as
// "auto".
INSTANTIATE_TEST_SUITE_P(Values, CanvasSettingE2E,
                         testing::Values(CanvasCase{"auto", false, false}, CanvasCase{"auto", true, true},
                                         CanvasCase{"direct", true, false}, CanvasCase{"Overlay", true, true},
                                         CanvasCase{"overlay", false, true}, CanvasCase{"sideways", true, true},
                                         CanvasCase{"sideways", false, false}),
                         [](const testing::TestParamInfo<CanvasCase>& info) {
                             // Values repeat across cases, so the index keeps the names apart, as
                             // in "3_Compositor".
                             return QStringLiteral("%1_%2").arg(info.index).arg(info.param.compositor ? "Compositor" : "Plain")
                                 .toStdString();
                         });

// Two monitors side by side on the one virtual screen, as RandR describes them
// while this connection lives.
class TwoMonitors {
public:
    // XOpenDisplay(nullptr) connects to the display named in DISPLAY.
    TwoMonitors() : m_display(XOpenDisplay(nullptr))
    {
        const int width = DisplayWidth(m_display, DefaultScreen(m_display));
        const int height = DisplayHeight(m_display, DefaultScreen(m_display));
        // The left monitor takes the screen's one output, which replaces the monitor RandR made for it.
        XRRScreenResources* resources = XRRGetScreenResources(m_display, DefaultRootWindow(m_display));
        // This is the first output, or None when RandR reports none.
        const RROutput output = resources && resources->noutput > 0 ? resources->outputs[0] : None;
        if (resources)
            XRRFreeScreenResources(resources);
        // The right monitor gets width - width / 2, so an odd width such as 1281 splits into 640
        // and 641 with no column lost.
        add("GlintpenLeft", 0, width / 2, height, output);
        add("GlintpenRight", width / 2, width - width / 2, height, None);
        // XSync makes the server apply both monitors before count() or the test asks for them.
        XSync(m_display, False);
    }
    ~TwoMonitors() { XCloseDisplay(m_display); }
    TwoMonitors(const TwoMonitors&) = delete;
    TwoMonitors& operator=(const TwoMonitors&) = delete;

    int count() const
    {
        int n = 0;
        // Only the number of active monitors is used; the list is freed at once.
        XRRMonitorInfo* monitors = XRRGetMonitors(m_display, DefaultRootWindow(m_display), True, &n);
        XRRFreeMonitors(monitors);
        return n;
    }

private:
    void add(const char* name, int x, int width, int height, RROutput output)
    {
        // The monitor gets one output slot only when an output was given.
        XRRMonitorInfo* monitor = XRRAllocateMonitor(m_display, output == None ? 0 : 1);
        if (output != None)
            monitor->outputs[0] = output;
        monitor->name = XInternAtom(m_display, name, False);
        monitor->x = x;
        monitor->width = width;
        monitor->height = height;
        // The physical size assumes 96 pixels per inch, 25.4/96 mm per pixel: 640 pixels give
        // 640*254/960 = 169 mm.
        monitor->mwidth = width * 254 / 960;
        monitor->mheight = height * 254 / 960;
        XRRSetMonitor(m_display, DefaultRootWindow(m_display), monitor);
        // This frees the structure allocated by XRRAllocateMonitor after the server has taken it.
        XRRFreeMonitors(monitor);
    }
    Display* m_display;
};

class TwoMonitorsE2E : public E2EFixture, public testing::WithParamInterface<bool> {};

TEST_P(TwoMonitorsE2E, AStrokeAcrossTheBorderIsDrawnOnBoth)
{
    TwoMonitors monitors;
    ASSERT_EQ(monitors.count(), 2);
    Compositor compositor;
    if (GetParam()) {
        ASSERT_TRUE(compositor.start());
    }
    // The stroke starts and ends inside this white window, so the pixels beside it can be checked
    // against white.
    const unsigned long right = x.createWindow(QRect(560, 700, 300, 100), kWhite);
    startProgram();
    stroke({580, 750}, {840, 750}, {"Alt_L", "2"});
    EXPECT_TRUE(x.waitForPixel(600, 750, kOrange)) << "left monitor";
    EXPECT_TRUE(x.waitForPixel(820, 750, kOrange)) << "right monitor";
    // Ten physical pixels wide on both sides of the border.
    for (const int px : {600, 820}) {
        EXPECT_EQ(x.pixel(px, 746), kOrange);
        EXPECT_EQ(x.pixel(px, 754), kOrange);
        EXPECT_EQ(x.pixel(px, 758), kWhite);
    }
    x.destroyWindow(right);
}

// false runs on plain X, true under a compositor.
INSTANTIATE_TEST_SUITE_P(Desktops, TwoMonitorsE2E, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "PicomGlx" : "PlainX"; });
