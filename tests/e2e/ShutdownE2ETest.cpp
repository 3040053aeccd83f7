// Changes reach the disk when they are made, and the termination signals end
// the program through its normal shutdown.
#include <csignal>

#include <sys/types.h>

#include "E2EFixture.h" // X11 headers last

using ShutdownE2E = E2EFixture;

namespace {

void setWidth(GlintpenProcess& program, int width)
{
    const GlintpenProcess::Run run = program.runCaptured({"--width", QString::number(width)});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
}

} // namespace

TEST_F(ShutdownE2E, TerminationSignalsEndThroughTheNormalShutdown)
{
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        startProgram();
        stroke({60, 100}, {300, 100}, {"Alt_L", "2"});
        ASSERT_TRUE(x.waitForPixel(180, 100, kOrange));
        setWidth(*program, 4 + signalNumber);

        ::kill(static_cast<pid_t>(program->pid()), signalNumber);
        ASSERT_TRUE(program->waitForExit());
        EXPECT_EQ(program->exitCode(), 0);
        EXPECT_TRUE(x.waitForPixel(180, 100, kWhite)) << "the drawing is wiped at the shutdown";
        EXPECT_EQ(program->readSettings().at("MarkerSize"), QString::number(4 + signalNumber));
    }
}

TEST_F(ShutdownE2E, AChangeIsOnDiskBeforeTheProcessIsKilled)
{
    startProgram({{"MarkerSize", 10}});
    setWidth(*program, 7);
    // No shutdown at all: only what was written at the change survives.
    ::kill(static_cast<pid_t>(program->pid()), SIGKILL);
    ASSERT_TRUE(program->waitForExit());
    EXPECT_EQ(program->readSettings().at("MarkerSize"), "7");
}
