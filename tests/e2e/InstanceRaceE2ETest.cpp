/*
 * Starts ten copies of the program at once on one home folder, so they race for the single
 * instance. The test expects exactly one copy to stay, the others to end with 0, and the survivor
 * to become ready and draw.
 */
#include "E2EFixture.h"

#include <vector>

using InstanceRaceE2E = E2EFixture;

TEST_F(InstanceRaceE2E, TenStartsAtOnceLeaveOneInstanceThatDraws)
{
    constexpr int kStarts = 10;
    std::vector<std::unique_ptr<GlintpenProcess>> starts;
    for (int i = 0; i < kStarts; ++i)
        starts.push_back(std::make_unique<GlintpenProcess>(home));
    // Started back to back, so their instance checks overlap.
    for (auto& start : starts)
        start->start();

    const auto runningCount = [&] {
        int count = 0;
        for (const auto& start : starts)
            count += start->waitForExit(1) ? 0 : 1; // also takes note of an end
        return count;
    };
    // Up to 60 s is allowed, since ten copies start together.
    EXPECT_TRUE(waitUntil([&] { return runningCount() <= 1; }, 60s)) << runningCount() << " still run";
    ASSERT_EQ(runningCount(), 1) << "exactly one instance stays";
    GlintpenProcess* winner = nullptr;
    for (auto& start : starts) {
        if (start->running())
            winner = start.get();
        else
            EXPECT_EQ(start->exitCode(), 0) << "a later start ends without an error";
    }
    // winner is non-null here, because exactly one copy was found running just above.
    ASSERT_TRUE(winner->waitUntilReady());
    EXPECT_TRUE(waitUntil([&] { return x.countViewableWindowsNamed("Glintpen") == 1; }));

    stroke({60, 100}, {300, 100}, {"Alt_L", "2"});
    EXPECT_TRUE(x.waitForPixel(180, 100, kOrange)) << "the instance that stays draws";
    pause(500ms);
    EXPECT_EQ(runningCount(), 1);
}
