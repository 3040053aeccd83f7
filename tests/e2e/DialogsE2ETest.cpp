#include "E2EFixture.h"

#include <optional>

using DialogsE2E = E2EFixture;

namespace {

// The editor's caption, with the application's name the window system may add.
bool editorShows(const X11Session& x)
{
    return x.isViewableWindowNamed("Edit hotkeys") || x.isViewableWindowNamed("Edit hotkeys \u2014 Glintpen");
}

} // namespace

// A setup asking for the greeting: the About dialog opens once, over the shown
// main window; Esc closes it and the request is used up.
TEST_F(DialogsE2E, FirstStartGreetsOnceWithTheAboutDialog)
{
    startProgram({{"FirstStart", 1}});
    ASSERT_TRUE(waitUntil([&] { return x.isViewableWindowNamed("About Glintpen"); })) << "no greeting";
    EXPECT_EQ(x.countViewableWindowsNamed("About Glintpen"), 1);
    EXPECT_TRUE(x.isViewableWindowNamed("Glintpen"));
    // A greeting nobody asked for in this session may open without the
    // keyboard; a click on its picture gives it.
    const std::vector<QRect> about = x.viewableWindowRects("About Glintpen");
    ASSERT_EQ(about.size(), 1u);
    x.click(about[0].x() + 100, about[0].y() + 100);
    pause(200ms);
    x.tap({"Escape"});
    EXPECT_TRUE(waitUntil([&] { return !x.isViewableWindowNamed("About Glintpen"); })) << "Esc closes it";

    ASSERT_EQ(program->runOnce({"/CLOSE"}), 0);
    ASSERT_TRUE(program->waitForExit());
    EXPECT_EQ(program->readSettings().at("FirstStart"), "0");

    program->start();
    ASSERT_TRUE(program->waitUntilReady());
    pause(1s);
    EXPECT_FALSE(x.isViewableWindowNamed("About Glintpen")) << "greeted only once";
}


// The hotkey editor opened from the menu: Alt+3 and Alt+4 exchanged between
// the delete and the mode hotkey are typed with real keys and grabbed again,
// so that Alt+4 now erases and Alt+3 switches the mode.
TEST_F(DialogsE2E, ExchangingDeleteAndModeInTheHotkeyEditor)
{
    startProgram();
    const std::optional<QRect> main = mainWindowRect(x);
    ASSERT_TRUE(main) << "main window not found";

    // Action > Edit hotkeys... through the menu bar: File, then one menu to the
    // right, then up past Language.
    x.click(main->x() + 15, main->y() + 12);
    pause(300ms);
    for (const char* key : {"Right", "Up", "Up", "Return"}) {
        x.tap({key});
        pause(100ms);
    }
    ASSERT_TRUE(waitUntil([&] { return editorShows(x); })) << "the editor did not open";
    EXPECT_FALSE(x.combinationTaken(Mod1Mask, "3")) << "released while the editor is open";
    EXPECT_FALSE(x.combinationTaken(Mod1Mask, "4")) << "released while the editor is open";
    pause(500ms); // the editor takes the keyboard

    // The first field is the paint hotkey; then the switch, delete and mode.
    x.tap({"Tab"});
    x.tap({"Tab"});
    x.tap({"Alt_L", "4"});
    x.tap({"Tab"});
    x.tap({"Alt_L", "3"});
    x.tap({"Tab"});
    x.tap({"Tab"});
    x.tap({"space"}); // OK
    ASSERT_TRUE(waitUntil([&] { return !editorShows(x); })) << "the editor did not close";
    EXPECT_TRUE(waitUntil([&] { return x.combinationTaken(Mod1Mask, "3") && x.combinationTaken(Mod1Mask, "4"); }));

    stroke({60, 100}, {300, 100}, {"Alt_L", "2"});
    ASSERT_TRUE(x.waitForPixel(180, 100, kOrange)) << "drawing resumed after the editor";
    x.tap({"Alt_L", "3"});
    pause(300ms);
    EXPECT_EQ(x.pixel(180, 100), kOrange) << "Alt+3 no longer erases";
    x.tap({"Alt_L", "4"});
    EXPECT_TRUE(x.waitForPixel(180, 100, kWhite)) << "Alt+4 erases";

    ASSERT_EQ(program->runOnce({"/CLOSE"}), 0);
    ASSERT_TRUE(program->waitForExit());
    const auto settings = program->readSettings();
    EXPECT_EQ(settings.at("Mode"), "2") << "Alt+3 switched the mode";
    EXPECT_EQ(settings.at("DeleteHotkey"), "32820");
    EXPECT_EQ(settings.at("ModeHotkey"), "32819");
}
