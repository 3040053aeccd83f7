#include "E2EFixture.h"

using HotkeyE2E = E2EFixture;

// Another client holding Alt+3: one message, and the other three hotkeys work
// while it is open and afterwards.
TEST_F(HotkeyE2E, TakenCombinationIsReportedOnceAndTheOthersWork)
{
    X11Session other;
    ASSERT_TRUE(other.grab(Mod1Mask, "3"));
    program->start();
    ASSERT_TRUE(waitUntil([&] { return x.countViewableWindowsNamed("Glintpen") == 1; })) << "the message box shows";

    // Drawing goes on while the box is open: the paint keys are polled.
    stroke({60, 100}, {300, 100}, {"Alt_L", "2"});
    EXPECT_TRUE(x.waitForPixel(180, 100, kOrange));

    x.tap({"Return"});
    ASSERT_TRUE(program->waitUntilReady());
    pause(500ms);
    EXPECT_EQ(x.countViewableWindowsNamed("Glintpen"), 1) << "no second message";

    // Alt+3 belongs to the other client, so the drawing stays; the other hotkeys answer.
    x.tap({"Alt_L", "3"});
    pause(300ms);
    EXPECT_EQ(x.pixel(180, 100), kOrange);
    x.tap({"Alt_L", "4"});
    x.tap({"Alt_L", "5"});
    ASSERT_EQ(program->runOnce({"/CLOSE"}), 0);
    ASSERT_TRUE(program->waitForExit());
    const auto settings = program->readSettings();
    EXPECT_EQ(settings.at("Mode"), "2");
    EXPECT_EQ(settings.at("Transparency"), "1");
    EXPECT_EQ(settings.at("DeleteHotkey"), "32819") << "the taken value is kept for the next start";
}

TEST_F(HotkeyE2E, TwoHotkeysWithOneCombinationReportTheLaterOne)
{
    program->writeSettings({{"ModeHotkey", 32819}}); // Alt+3, as the delete hotkey
    program->start();
    ASSERT_TRUE(waitUntil([&] { return x.countViewableWindowsNamed("Glintpen") == 1; }));
    x.tap({"Return"});
    ASSERT_TRUE(program->waitUntilReady());
    pause(500ms);
    EXPECT_EQ(x.countViewableWindowsNamed("Glintpen"), 1);

    // Alt+3 erases (the delete hotkey kept it) instead of switching the mode.
    stroke({60, 100}, {300, 100}, {"Alt_L", "2"});
    ASSERT_TRUE(x.waitForPixel(180, 100, kOrange));
    x.tap({"Alt_L", "3"});
    EXPECT_TRUE(x.waitForPixel(180, 100, kWhite));
}

TEST_F(HotkeyE2E, AutoRepeatOfTheDeleteHotkeyErasesAgain)
{
    startProgram({{"KeepPressed", 0}});
    x.moveTo(60, 100);
    pause(60ms);
    x.tap({"Alt_L", "2"});
    move({60, 100}, {200, 100});
    ASSERT_TRUE(x.waitForPixel(130, 100, kOrange));
    // Hold Alt+3 while drawing goes on: repeated presses keep wiping the new marks.
    x.keyDown("Alt_L");
    x.keyDown("3");
    pause(1500ms);
    move({200, 100}, {200, 300});
    pause(1000ms);
    x.keyUp("3");
    x.keyUp("Alt_L");
    x.tap({"Alt_L", "2"});
    EXPECT_TRUE(x.waitForPixel(200, 200, kWhite));
}
