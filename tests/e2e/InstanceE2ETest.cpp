/*
 * Tests the single-instance behaviour of the real program: a second plain start, the close switch
 * with and without a running instance, and the priority switch. Each test gets a fresh home folder
 * from the fixture, so the instance socket and the settings file are its own.
 */
#include "E2EFixture.h"

#include <QFile>

using InstanceE2E = E2EFixture;

TEST_F(InstanceE2E, SecondStartBringsTheFirstForwardAndEnds)
{
    startProgram();
    ASSERT_TRUE(x.iconifyWindowNamed("Glintpen"));
    ASSERT_TRUE(waitUntil([&] { return !x.isViewableWindowNamed("Glintpen"); }));

    // The second start has no arguments; it should end with 0 after handing over to the first
    // instance.
    EXPECT_EQ(program->runOnce({}), 0);
    EXPECT_TRUE(waitUntil([&] { return x.isViewableWindowNamed("Glintpen"); })) << "the first instance is restored";
    EXPECT_EQ(x.countViewableWindowsNamed("Glintpen"), 1);
    EXPECT_TRUE(program->running());
}

TEST_F(InstanceE2E, CloseSwitchEndsTheRunningInstanceThroughItsShutdown)
{
    startProgram();
    stroke({60, 100}, {300, 100}, {"Alt_L", "2"});
    ASSERT_TRUE(x.waitForPixel(180, 100, kOrange));

    // The switch is written in lower case here and in upper case elsewhere, so the program must
    // match it either way.
    EXPECT_EQ(program->runOnce({"/close"}), 0);
    ASSERT_TRUE(program->waitForExit());
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_TRUE(x.waitForPixel(180, 100, kWhite)) << "the screen is repainted";
    // After the exit, no other client may find Alt+3 grabbed.
    EXPECT_FALSE(x.combinationTaken(Mod1Mask, "3")) << "the hotkeys are released";

    // Twelve values are saved; the greeting flag is never created.
    const auto settings = program->readSettings();
    for (const char* name : {"MarkerSize", "MarkerColor", "Lang", "Mode", "Minimize", "Transparency", "FloodFill",
                             "PaintHotkey", "DeleteHotkey", "ModeHotkey", "TransparencyHotkey", "KeepPressed"})
        EXPECT_TRUE(settings.count(name)) << name;
    // Exactly twelve keys are expected, so any extra key fails the test.
    EXPECT_EQ(settings.size(), 12u);
    EXPECT_EQ(settings.at("MarkerSize"), "10");
    EXPECT_EQ(settings.at("MarkerColor"), "33023");
    EXPECT_EQ(settings.at("PaintHotkey"), "32818");
    EXPECT_EQ(settings.at("KeepPressed"), "1");
}

TEST_F(InstanceE2E, CloseSwitchWithNothingRunningLeavesNothingRunning)
{
    // With no instance answering, the close start ends with status 1.
    EXPECT_EQ(program->runOnce({"/CLOSE"}), 1) << "no instance confirmed the close";
    EXPECT_FALSE(x.isViewableWindowNamed("Glintpen"));
    EXPECT_FALSE(x.combinationTaken(Mod1Mask, "2"));
    EXPECT_FALSE(QFile::exists(program->settingsPath())) << "a process that does not run saves nothing";
}

TEST_F(InstanceE2E, PrioritySwitchSetsTheProcessPriority)
{
    program->start({"/priority:idle"});
    ASSERT_TRUE(program->waitUntilReady());
    QFile stat(QStringLiteral("/proc/%1/stat").arg(program->pid()));
    ASSERT_TRUE(stat.open(QIODevice::ReadOnly));
    // Field 19 is the nice value; the command name before it holds no blanks here.
    const QList<QByteArray> fields = stat.readAll().split(' ');
    ASSERT_GT(fields.size(), 18);
    // Index 18 is the nineteenth field counted from one; the idle priority is expected to show as
    // nice 19.
    EXPECT_EQ(fields[18], "19");
}
