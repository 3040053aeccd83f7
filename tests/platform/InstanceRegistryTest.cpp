#include "InstanceRegistry.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <future>

namespace {

// Sends from another thread, so this thread can serve the running instance meanwhile.
bool sendWhileServing(const platform::InstanceRegistry& sender, const QByteArray& message)
{
    auto answer = std::async(std::launch::async, [&] { return sender.sendToRunningInstance(message); });
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return answer.get();
}

class InstanceRegistryTest : public testing::Test {
protected:
    void useRuntimeFolder(const QString& folder)
    {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
};

} // namespace

TEST_F(InstanceRegistryTest, OneRunningInstancePerExecutableAnsweringItsMessages)
{
    // A deep runtime folder would make the socket path too long; registration must still work.
    for (const QString& folder : {testenv::root() + "/rt", testenv::root() + "/" + QString(110, 'r')}) {
        useRuntimeFolder(folder);
        platform::InstanceRegistry first("/opt/glintpen/glintpen");
        platform::InstanceRegistry second("/OPT/Glintpen/glintpen"); // paths compare without case
        platform::InstanceRegistry elsewhere("/home/user/glintpen");
        ASSERT_TRUE(first.checkAndRegister()) << folder.size();
        EXPECT_FALSE(second.checkAndRegister());
        EXPECT_TRUE(elsewhere.checkAndRegister()) << "a copy in another folder runs beside it";

        QSignalSpy activated(&first, &platform::InstanceRegistry::activateRequested);
        QSignalSpy closed(&first, &platform::InstanceRegistry::closeRequested);
        EXPECT_TRUE(sendWhileServing(second, "activate"));
        EXPECT_EQ(activated.count(), 1);
        EXPECT_TRUE(sendWhileServing(second, "close"));
        EXPECT_EQ(closed.count(), 1) << "the close is handled before the sender goes on";
    }
}

TEST_F(InstanceRegistryTest, SocketLeftByACrashedInstanceIsTakenOver)
{
    useRuntimeFolder(testenv::root() + "/crash");
    QString leftOver;
    {
        platform::InstanceRegistry crashed("/opt/glintpen/glintpen");
        ASSERT_TRUE(crashed.checkAndRegister());
        leftOver = crashed.serverName();
    }
    // A crash leaves the socket file behind without anybody listening.
    QFile(leftOver).open(QIODevice::WriteOnly);
    platform::InstanceRegistry next("/opt/glintpen/glintpen");
    EXPECT_TRUE(next.checkAndRegister());
    EXPECT_FALSE(platform::InstanceRegistry("/opt/glintpen/glintpen").checkAndRegister());
}

TEST_F(InstanceRegistryTest, NothingToTellWhenNoInstanceRuns)
{
    useRuntimeFolder(testenv::root() + "/none");
    const platform::InstanceRegistry lone("/opt/glintpen/glintpen");
    EXPECT_FALSE(lone.sendToRunningInstance("close"));
}
