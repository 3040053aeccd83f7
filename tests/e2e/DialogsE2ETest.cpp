#include "E2EFixture.h"

using DialogsE2E = E2EFixture;

// A setup asking for the greeting: the About dialog opens once, over the shown
// main window; Esc closes it and the request is used up.
TEST_F(DialogsE2E, FirstStartGreetsOnceWithTheAboutDialog)
{
    startProgram({{"FirstStart", 1}});
    ASSERT_TRUE(waitUntil([&] { return x.isViewableWindowNamed("About Glintpen"); })) << "no greeting";
    EXPECT_EQ(x.countViewableWindowsNamed("About Glintpen"), 1);
    EXPECT_TRUE(x.isViewableWindowNamed("Glintpen"));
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

// Delete and mode combinations exchanged (as the hotkey editor stores them):
// Alt+4 erases, Alt+3 switches the mode and leaves the drawing alone.
TEST_F(DialogsE2E, ExchangedDeleteAndModeCombinations)
{
    startProgram({{"DeleteHotkey", 32820}, {"ModeHotkey", 32819}});
    stroke({60, 100}, {300, 100}, {"Alt_L", "2"});
    ASSERT_TRUE(x.waitForPixel(180, 100, kOrange));
    x.tap({"Alt_L", "3"});
    pause(300ms);
    EXPECT_EQ(x.pixel(180, 100), kOrange);
    x.tap({"Alt_L", "4"});
    EXPECT_TRUE(x.waitForPixel(180, 100, kWhite));

    ASSERT_EQ(program->runOnce({"/CLOSE"}), 0);
    ASSERT_TRUE(program->waitForExit());
    const auto settings = program->readSettings();
    EXPECT_EQ(settings.at("Mode"), "2");
    EXPECT_EQ(settings.at("DeleteHotkey"), "32820");
    EXPECT_EQ(settings.at("ModeHotkey"), "32819");
}
