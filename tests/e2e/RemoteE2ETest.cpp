#include "OtherUser.h"

#include <QDir>

#include "E2EFixture.h" // X11 headers last

using RemoteE2E = E2EFixture;

namespace {

// A message box of the program: small, titled "Glintpen", unlike the main window.
bool messageBoxShown(const X11Session& x)
{
    for (const QRect& r : x.viewableWindowRects("Glintpen"))
        if (r.size() != QSize(417, 270) && r.width() > 100)
            return true;
    return false;
}

// Answers the open message box with its default button.
void answerMessageBox(X11Session& x)
{
    ASSERT_TRUE(waitUntil([&] { return messageBoxShown(x); }, 20s)) << "no message box";
    pause(300ms);
    x.tap({"Return"});
}

} // namespace

TEST_F(RemoteE2E, CommandsActAsTheirHotkeysAndControls)
{
    startProgram({{"KeepPressed", 0}});
    const auto remote = [&](const QStringList& switches) {
        const GlintpenProcess::Run run = program->runCaptured(switches);
        EXPECT_EQ(run.status, 0) << switches.join(' ').toStdString() << ": " << run.err.toStdString();
        return run.out;
    };

    // Paint on draws as the toggled paint hotkey does; paint off stops; erase wipes.
    x.moveTo(60, 100);
    remote({"--paint", "on"});
    move({60, 100}, {300, 100});
    EXPECT_TRUE(x.waitForPixel(180, 100, kOrange));
    remote({"--paint", "off"});
    move({300, 100}, {300, 300});
    EXPECT_EQ(x.pixel(300, 200), kWhite);
    remote({"--erase"});
    EXPECT_TRUE(x.waitForPixel(180, 100, kWhite));

    // Colour and width reach the next stroke at once.
    x.moveTo(60, 500);
    remote({"--color", "#0000FF", "--width", "20", "--paint", "toggle"});
    move({60, 500}, {300, 500});
    EXPECT_TRUE(x.waitForPixel(180, 500, 0x0000FF));
    EXPECT_EQ(x.pixel(180, 492), 0x0000FFu) << "twenty pixels wide";
    EXPECT_EQ(x.pixel(180, 485), kWhite);
    remote({"--paint", "off"});

    remote({"--mode", "controls", "--see-through", "on", "--fill", "toggle"});
    EXPECT_EQ(remote({"--status"}), "paint=off\nhold-to-draw=off\nmode=controls\nsee-through=on\nfill=on\n"
                                    "color=#0000FF\nwidth=20\n");

    // Quit is a close: the settings of the controls are saved as at every exit.
    remote({"--quit"});
    ASSERT_TRUE(program->waitForExit());
    EXPECT_EQ(program->exitCode(), 0);
    const auto settings = program->readSettings();
    EXPECT_EQ(settings.at("Mode"), "2");
    EXPECT_EQ(settings.at("Transparency"), "1");
    EXPECT_EQ(settings.at("FloodFill"), "1");
    EXPECT_EQ(settings.at("MarkerSize"), "20");
    EXPECT_EQ(settings.at("MarkerColor"), QString::number(0xFF0000)) << "blue as 0x00BBGGRR";
}

TEST_F(RemoteE2E, BadUsageChangesNothingAndNoInstanceIsStatusOne)
{
    GlintpenProcess::Run run = program->runCaptured({"--erase"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "glintpen: Glintpen is not running.\n");
    EXPECT_EQ(program->runOnce({"/CLOSE"}), 1) << "nothing confirmed the close";

    startProgram();
    run = program->runCaptured({"--width", "5", "--color", "orange"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("'orange'")) << run.err.toStdString();
    EXPECT_TRUE(program->runCaptured({"--status"}).out.contains("\nwidth=10\n")) << "the valid width was not sent";
}

TEST_F(RemoteE2E, CloseWaitsForAnOpenMessageBoxAndIsConfirmed)
{
    // Alt+3 is taken, so the start shows its message box before the main window.
    ASSERT_TRUE(x.grab(Mod1Mask, "3"));
    program->start();
    ASSERT_TRUE(waitUntil([&] { return messageBoxShown(x); }, 30s));

    EXPECT_EQ(program->runOnce({"/CLOSE"}), 0) << "the running instance confirmed it closes";
    pause(500ms);
    EXPECT_TRUE(program->running()) << "the box is still open";
    answerMessageBox(x);
    ASSERT_TRUE(program->waitForExit(20000)) << "the close was acted on once the box was gone";
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_TRUE(program->readSettings().count("MarkerSize")) << "through the normal shutdown";
}

TEST_F(RemoteE2E, MinimizeOnStartWithoutATrayStartsMinimised)
{
    program->writeSettings({{"Minimize", 1}});
    program->start();
    ASSERT_TRUE(waitUntil([&] { return x.isIconicWindowNamed("Glintpen"); }, 30s)) << "not minimised";
    pause(500ms);
    EXPECT_FALSE(x.isViewableWindowNamed("Glintpen"));
    EXPECT_TRUE(x.isIconicWindowNamed("Glintpen"));
}

TEST_F(RemoteE2E, SettingsThatCannotBeSavedAreReportedAndTheExitFails)
{
    startProgram();
    // A folder in the settings file's place: not even root can write it.
    QFile::remove(program->settingsPath());
    ASSERT_TRUE(QDir().mkpath(program->settingsPath() + "/blocked"));
    EXPECT_EQ(program->runOnce({"--quit"}), 0);
    answerMessageBox(x);
    ASSERT_TRUE(program->waitForExit(20000));
    EXPECT_EQ(program->exitCode(), 1);
}

TEST_F(RemoteE2E, AFolderAnotherUserTookEndsTheStartWithAMessage)
{
    if (!otheruser::available())
        GTEST_SKIP() << otheruser::whyNot().toStdString();
    // No runtime folder: the socket goes below the shared temporary folder, where
    // the other user made this user's folder name first.
    const otheruser::SharedFolder shared;
    const QString taken = shared.path() + QStringLiteral("/glintpen-%1").arg(getuid());
    ASSERT_TRUE(otheruser::run("/bin/mkdir", {"-m", "0777", taken}));
    program->setEnvironment("XDG_RUNTIME_DIR", "");
    program->setEnvironment("TMPDIR", shared.path());
    program->start();
    answerMessageBox(x);
    ASSERT_TRUE(program->waitForExit(20000));
    EXPECT_EQ(program->exitCode(), 1);
    EXPECT_FALSE(x.combinationTaken(Mod1Mask, "2")) << "it never became the running instance";
}
