/*
 * Tests platform::InstanceRegistry. It checks one registered instance per executable path, with
 * paths compared without case, and requests forwarded to the running instance's handler. It checks
 * where the socket and lock go: XDG_RUNTIME_DIR only when it is private and short enough,
 * otherwise a per-user folder under TMPDIR. Folders that are open to others, linked or made by
 * another user are refused, and so are peers of another user. A leftover socket file is taken
 * over, and a held lock or an unanswered request gives an error or time-out. The fixture saves
 * both variables, points TMPDIR at the test root and restores them after each test.
 */
#include "InstanceRegistry.h"
#include "OtherUser.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <gtest/gtest.h>

#include <future>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::InstanceAnswer;
using platform::InstanceRegistry;

// Sends from another thread, so this thread can serve the running instance meanwhile.
InstanceAnswer sendWhileServing(const InstanceRegistry& sender, const QByteArray& request)
{
    // send blocks until answered, but the handler runs on this thread's event loop, so send runs
    // on another thread while this one processes events every 5 ms.
    auto answer = std::async(std::launch::async, [&] { return sender.send(request); });
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return answer.get();
}

QString ownTempFolderName()
{
    // The per-user folder name under TMPDIR: for uid 1000 it is "/glintpen-1000".
    return QStringLiteral("/glintpen-%1").arg(::getuid());
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    // lstat reports the link itself rather than its target. The mask keeps the permission, setuid,
    // setgid and sticky bits and drops the file type, so a plain 0700 folder gives 0700.
    return info.st_mode & 07777;
}

class InstanceRegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_tmp = qgetenv("TMPDIR");
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        useTempFolder(testenv::root() + "/tmp");
    }
    void TearDown() override
    {
        qputenv("TMPDIR", m_tmp);
        qputenv("XDG_RUNTIME_DIR", m_runtime);
    }
    void useRuntimeFolder(const QString& folder, mode_t mode = 0700)
    {
        // The mode is set after mkpath, because mkpath applies the umask.
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(folder).constData(), mode);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    void useTempFolder(const QString& folder)
    {
        QDir().mkpath(folder);
        qputenv("TMPDIR", QFile::encodeName(folder));
    }

    QByteArray m_tmp;
    QByteArray m_runtime;
};

} // namespace

TEST_F(InstanceRegistryTest, OneRunningInstancePerExecutableAnsweringItsRequests)
{
    // A deep runtime folder would make the socket path too long; registration must still work.
    for (const QString& folder : {testenv::root() + "/rt", testenv::root() + "/" + QString(110, 'r')}) {
        useRuntimeFolder(folder);
        InstanceRegistry first("/opt/glintpen/glintpen");
        // Differs from first only in case, so it counts as the same executable and is refused.
        InstanceRegistry second("/OPT/Glintpen/glintpen"); // paths compare without case
        InstanceRegistry elsewhere("/home/user/glintpen");
        ASSERT_TRUE(first.checkAndRegister()) << folder.size();
        EXPECT_FALSE(second.checkAndRegister());
        EXPECT_TRUE(elsewhere.checkAndRegister()) << "a copy in another folder runs beside it";

        QList<QByteArray> seen;
        first.setRequestHandler([&](const QByteArray& request) {
            seen << request;
            return request == "status" ? QByteArray("width=10\nok\n") : QByteArray("ok\n");
        });
        const InstanceAnswer activate = sendWhileServing(second, "activate");
        EXPECT_EQ(activate.status, InstanceAnswer::Answered);
        EXPECT_EQ(activate.text, "ok\n");
        const InstanceAnswer status = sendWhileServing(second, "status");
        EXPECT_EQ(status.text, "width=10\nok\n");
        // The order matches the order of the sends, and each request was recorded before its send
        // returned.
        EXPECT_EQ(seen, (QList<QByteArray>{"activate", "status"})) << "each handled before the sender goes on";
    }
}

TEST_F(InstanceRegistryTest, SocketAndLockStayInAFolderOnlyThisUserCanEnter)
{
    struct Case {
        const char* what;
        QByteArray runtime; // XDG_RUNTIME_DIR
        mode_t mode;
        bool runtimeUsed;
    };
    const QString root = testenv::root();
    // Only the 0700 runtime folder is used. A folder open (0777) or readable (0755) to others, an
    // unset variable and a too-long path all fall back to TMPDIR plus the per-user name, which
    // must then be 0700.
    const Case cases[] = {
        {"private runtime folder", QFile::encodeName(root + "/own"), 0700, true},
        {"runtime folder open to others", QFile::encodeName(root + "/open"), 0777, false},
        {"runtime folder readable by others", QFile::encodeName(root + "/readable"), 0755, false},
        {"no runtime folder", "", 0700, false},
        {"runtime folder path too long", QFile::encodeName(root + "/" + QString(110, 'x')), 0700, false},
    };
    for (const Case& c : cases) {
        if (c.runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            useRuntimeFolder(QFile::decodeName(c.runtime), c.mode);
        const InstanceRegistry registry("/opt/glintpen/glintpen");
        const QString folder = QFileInfo(registry.serverName()).path();
        // The socket and the lock always share one folder.
        EXPECT_EQ(folder, QFileInfo(registry.lockPath()).path()) << c.what;
        if (c.runtimeUsed) {
            EXPECT_EQ(folder, QFile::decodeName(c.runtime)) << c.what;
        } else {
            EXPECT_EQ(folder, root + "/tmp" + ownTempFolderName()) << c.what;
            EXPECT_EQ(modeOf(folder), 0700u) << c.what;
        }
    }
}

TEST_F(InstanceRegistryTest, AnOwnTempFolderThatIsNotPrivateIsRefused)
{
    qunsetenv("XDG_RUNTIME_DIR");
    const QString folder = testenv::root() + "/tmp" + ownTempFolderName();

    // Opened to others after it was made.
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    // An existing per-user folder with mode 0755 is refused by the constructor, not used.
    EXPECT_THROW(InstanceRegistry("/opt/glintpen/glintpen"), platform::InstanceError);

    // A link to somewhere else in its place.
    QDir(folder).removeRecursively();
    QDir().mkpath(testenv::root() + "/elsewhere");
    ::chmod(QFile::encodeName(testenv::root() + "/elsewhere").constData(), 0700);
    // A symbolic link in its place is refused even though its target is private, and the error
    // names the folder.
    ASSERT_TRUE(QFile::link(testenv::root() + "/elsewhere", folder));
    try {
        InstanceRegistry registry("/opt/glintpen/glintpen");
        ADD_FAILURE() << "a link is followed";
    } catch (const platform::InstanceError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(folder)) << error.what();
    }
    // Removes the link only; the elsewhere folder stays.
    QFile::remove(folder);
}

TEST_F(InstanceRegistryTest, AFolderAnotherUserMadeFirstIsRefused)
{
    if (!otheruser::available())
        GTEST_SKIP() << otheruser::whyNot().toStdString();
    qunsetenv("XDG_RUNTIME_DIR");
    const otheruser::SharedFolder shared;
    useTempFolder(shared.path());
    // The other user creates this name with mode 0700, so it is private but owned by them; the
    // registry must still refuse it.
    const QString folder = shared.path() + ownTempFolderName();
    // The other user makes the name this user would take, private to itself and to us alike.
    ASSERT_TRUE(otheruser::run("/bin/mkdir", {"-m", "0700", folder}));
    EXPECT_THROW(InstanceRegistry("/opt/glintpen/glintpen"), platform::InstanceError);
}

TEST_F(InstanceRegistryTest, OnlyAPeerOfTheSameUserIsTrusted)
{
    useRuntimeFolder(testenv::root() + "/peer");
    InstanceRegistry own("/opt/glintpen/glintpen");
    ASSERT_TRUE(own.checkAndRegister());
    QLocalSocket socket;
    socket.connectToServer(own.serverName());
    ASSERT_TRUE(socket.waitForConnected(2000));
    // The connection made by this process to its own registry's server has a peer of the same
    // user.
    EXPECT_TRUE(platform::peerIsOwnUser(socket.socketDescriptor()));

    if (!otheruser::available())
        GTEST_SKIP() << otheruser::whyNot().toStdString();
    const otheruser::SharedFolder shared;
    const QString path = shared.path() + "/listener";
    QProcess listener;
    // A Python listener run as the other user binds a Unix socket in the shared folder, prints
    // "ready" once listening, then accepts one connection and keeps it open for 20 s, so the peer
    // check runs on a live connection.
    otheruser::start(listener, "/usr/bin/python3",
                     {"-c",
                      "import socket,sys,time\n"
                      "s=socket.socket(socket.AF_UNIX)\ns.bind(sys.argv[1])\ns.listen()\n"
                      "print('ready',flush=True)\nc,_=s.accept()\ntime.sleep(20)\n",
                      path});
    ASSERT_TRUE(listener.waitForReadyRead(10000)) << "the other user's listener did not start";
    QLocalSocket foreign;
    foreign.connectToServer(path);
    ASSERT_TRUE(foreign.waitForConnected(2000));
    EXPECT_FALSE(platform::peerIsOwnUser(foreign.socketDescriptor()));
    // Killed, so the test does not wait out the listener's 20 s sleep.
    listener.kill();
    listener.waitForFinished();
}

TEST_F(InstanceRegistryTest, SocketLeftByACrashedInstanceIsTakenOver)
{
    useRuntimeFolder(testenv::root() + "/crash");
    QString leftOver;
    {
        InstanceRegistry crashed("/opt/glintpen/glintpen");
        ASSERT_TRUE(crashed.checkAndRegister());
        leftOver = crashed.serverName();
    }
    // A crash leaves the socket file behind without anybody listening.
    QFile(leftOver).open(QIODevice::WriteOnly);
    // A plain file now stands at the socket path with nobody listening; a new registration must
    // succeed, and a third registry must then be refused because next is listening.
    InstanceRegistry next("/opt/glintpen/glintpen");
    EXPECT_TRUE(next.checkAndRegister());
    EXPECT_FALSE(InstanceRegistry("/opt/glintpen/glintpen").checkAndRegister());
}

TEST_F(InstanceRegistryTest, ADirectoryAtTheSocketPathEndsTheStartInsteadOfASecondInstance)
{
    useRuntimeFolder(testenv::root() + "/dir");
    InstanceRegistry registry("/opt/glintpen/glintpen");
    QDir().mkpath(registry.serverName() + "/inside");
    // A directory at the socket path makes registration throw, not register and not report a
    // running instance.
    EXPECT_THROW(registry.checkAndRegister(), platform::InstanceError);
}

TEST_F(InstanceRegistryTest, ALockThatIsNotReleasedEndsTheStartAfterAFewSeconds)
{
    useRuntimeFolder(testenv::root() + "/lock");
    InstanceRegistry registry("/opt/glintpen/glintpen");
    QLockFile held(registry.lockPath());
    // tryLock(0) takes the lock at once without waiting, and this object holds it until the test
    // ends; checkAndRegister must then throw naming the lock path, well within 60 s.
    ASSERT_TRUE(held.tryLock(0));
    QElapsedTimer waited;
    waited.start();
    try {
        registry.checkAndRegister();
        ADD_FAILURE() << "the start went on without the lock";
    } catch (const platform::InstanceError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(registry.lockPath())) << error.what();
    }
    EXPECT_LT(waited.elapsed(), 60000) << "gave up in the end";
}

TEST_F(InstanceRegistryTest, NoInstanceAndNoAnswerAreToldApart)
{
    useRuntimeFolder(testenv::root() + "/none");
    const InstanceRegistry lone("/opt/glintpen/glintpen");
    // With no socket at all, send reports NoInstance rather than NoAnswer.
    EXPECT_EQ(lone.send("close").status, InstanceAnswer::NoInstance);

    // A listener that never answers: the sender gives up after its time-out.
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(lone.serverName()));
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(lone.send("close").status, InstanceAnswer::NoAnswer);
    // The send must have waited at least the answer time-out, less 100 ms of tolerance, before
    // reporting NoAnswer.
    EXPECT_GE(waited.elapsed(), InstanceRegistry::kAnswerTimeoutMs - 100);
}
