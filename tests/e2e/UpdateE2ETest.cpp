/*
 * Checks that opening the online update wizard and cancelling it leaves the program as it was. A
 * local update server serves a release folder, and the program's settings point at it. The test
 * opens the wizard from the Help menu, clicks into it and presses Escape. It then checks the main
 * window, drawing, the Alt+3 grab, every setting saved before the wizard opened, and that the
 * server never received a POST.
 */
#include "UpdateServerProcess.h"

#include <QSettings>

#include "E2EFixture.h" // X11 headers last

#include <optional>

using UpdateE2E = E2EFixture;

// "Online Update..." from the Help menu opens the wizard against the test's
// server; cancelling it leaves drawing, hotkeys and settings as they were.
TEST_F(UpdateE2E, CancellingTheWizardChangesNothing)
{
    clearProxyEnvironment();
    ReleaseFixture release;
    release.write(home + "/release");
    UpdateServerProcess server;
    ASSERT_TRUE(server.start(release.folder)) << server.log().toStdString();

    program->writeSettings({{"Lang", 2}, {"MarkerSize", 10}});
    // Written before startProgram, so the program starts with the test server's index URL as its
    // update server.
    QSettings(program->settingsPath(), QSettings::IniFormat).setValue("UpdateServer", server.indexUrl());
    startProgram();
    // Taken after start and before the wizard opens, so the later comparison covers only what the
    // wizard and its cancel could have changed.
    const auto before = program->readSettings();
    const std::optional<QRect> main = mainWindowRect(x);
    ASSERT_TRUE(main) << "main window not found";

    ASSERT_TRUE(openOnlineUpdateFromMenu(*main)) << "the wizard did not open";
    EXPECT_TRUE(x.combinationTaken(Mod1Mask, "3")) << "the hotkeys stay grabbed while the wizard is open";

    const std::vector<QRect> wizard = x.viewableWindowRects("Online Update");
    ASSERT_EQ(wizard.size(), 1u);
    // A point inside the wizard, 300 and 150 pixels from its top-left corner, so the wizard has
    // the focus for the Escape key.
    x.click(wizard[0].x() + 300, wizard[0].y() + 150);
    pause(300ms);
    x.tap({"Escape"});
    ASSERT_TRUE(waitUntil([&] { return !x.isViewableWindowNamed("Online Update"); })) << "Esc cancels the wizard";
    EXPECT_TRUE(mainWindowRect(x)) << "the main window stays";

    stroke({60, 500}, {300, 500}, {"Alt_L", "2"});
    EXPECT_TRUE(x.waitForPixel(180, 500, kOrange)) << "drawing goes on";
    EXPECT_TRUE(x.combinationTaken(Mod1Mask, "3")) << "the erase hotkey is still the program's";

    ASSERT_EQ(program->runOnce({"/CLOSE"}), 0);
    ASSERT_TRUE(program->waitForExit());
    const auto after = program->readSettings();
    // Each key present before must have the same value after; a key missing afterwards compares as
    // an empty string, and keys added later are not checked.
    for (const auto& [key, value] : before)
        EXPECT_EQ(after.count(key) ? after.at(key) : QString(), value) << key.toStdString();
    EXPECT_FALSE(server.log().contains("POST")) << "cancelled before any search";
}
