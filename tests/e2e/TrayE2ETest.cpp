#include "E2EFixture.h"

#include <QProcess>

namespace {

// The main window: the tray icon carries the same title, but is small.
bool mainWindowShown(const X11Session& x)
{
    for (const QRect& r : x.viewableWindowRects("Glintpen"))
        if (r.width() > 100)
            return true;
    return false;
}

std::optional<QRect> trayIcon(const X11Session& x)
{
    for (const QRect& r : x.viewableWindowRects("Glintpen"))
        if (r.width() < 64)
            return r;
    return std::nullopt;
}

// Clicks the tray icon once the tray has settled where it shows it.
bool clickTrayIcon(X11Session& x)
{
    std::optional<QRect> last;
    const bool settled = waitUntil([&] {
        const std::optional<QRect> now = trayIcon(x);
        const bool same = now && last && *now == *last;
        last = now;
        return same;
    });
    if (!settled)
        return false;
    pause(200ms);
    x.click(last->center().x(), last->center().y());
    return true;
}

} // namespace

// A desktop with a system tray (trayer): minimising hides the window in the
// tray, a click on the icon brings it back.
class TrayE2E : public E2EFixture {
protected:
    void SetUp() override
    {
        E2EFixture::SetUp();
        m_tray.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "100",
                                "--height", "24", "--SetDockType", "true"});
        ASSERT_TRUE(m_tray.waitForStarted());
        ASSERT_TRUE(waitUntil([&] { return x.isViewableWindowNamed("panel"); })) << "no system tray";
    }
    void TearDown() override
    {
        E2EFixture::TearDown();
        m_tray.terminate();
        m_tray.waitForFinished();
    }

    QProcess m_tray;
};

TEST_F(TrayE2E, MinimisingHidesInTheTrayAndAClickRestores)
{
    startProgram();
    ASSERT_TRUE(waitUntil([&] { return trayIcon(x).has_value(); })) << "the icon is always shown";
    ASSERT_TRUE(x.iconifyWindowNamed("Glintpen"));
    EXPECT_TRUE(waitUntil([&] { return !mainWindowShown(x); }));
    EXPECT_TRUE(trayIcon(x).has_value());

    ASSERT_TRUE(clickTrayIcon(x));
    EXPECT_TRUE(waitUntil([&] { return mainWindowShown(x); })) << "a click restores the window";

    // Drawing went on all the time.
    stroke({60, 100}, {300, 100}, {"Alt_L", "2"});
    EXPECT_TRUE(x.waitForPixel(180, 100, kOrange));
}

TEST_F(TrayE2E, MinimizeOnStartStartsInTheTray)
{
    program->writeSettings({{"Minimize", 1}});
    program->start();
    ASSERT_TRUE(waitUntil([&] { return trayIcon(x).has_value(); }));
    ASSERT_TRUE(waitUntil([&] { return x.combinationTaken(Mod1Mask, "5"); })) << "the hotkeys work from the tray";
    pause(300ms);
    EXPECT_FALSE(mainWindowShown(x));
    // The tray may swallow the very first click on the icon of a program that has
    // shown no window yet (seen with trayer); a user clicks again.
    for (int attempt = 0; attempt < 2 && !mainWindowShown(x); ++attempt) {
        ASSERT_TRUE(clickTrayIcon(x));
        waitUntil([&] { return mainWindowShown(x); }, 3s);
    }
    EXPECT_TRUE(mainWindowShown(x));
}
