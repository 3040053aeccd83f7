/*
 * Runs the built updater binary as a child process against a program folder and an extraction
 * folder prepared by hand, then checks the files, the exit code, the restarted program and the
 * updater's log. Each test adds files, lets signExtracted write a manifest over them, writes
 * onlineupdate.xml with writeParams and only then starts the updater; tampering tests change a
 * file after signing. Exit code 0 means installed, 1 means refused or rolled back, and 2 means
 * another update already runs. The restarted program is a shell script that appends its version to
 * a marker file named in the environment.
 */
#include "InstanceName.h"
#include "ReleaseManifest.h"
#include "ReleaseSignature.h"
#include "UpdateFixture.h"
#include "XMLIniFile.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <unistd.h>

namespace {

// The program the updater restarts: it notes which version ran.
QByteArray programScript(const QByteArray& version)
{
    // Appends with >>, so a second start adds a line instead of overwriting the first.
    return "#!/bin/sh\necho " + version + " >> \"$GLINTPEN_TEST_MARKER\"\n";
}

class UpdaterTest : public UpdateFixture
{
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        // The real updater is copied in with its own permissions, so it stays executable inside
        // the program folder.
        ASSERT_TRUE(QFile::copy(GLINTPEN_UPDATER, inProgram("OnlineUpdate")));
        QFile::setPermissions(inProgram("OnlineUpdate"), QFile::permissions(GLINTPEN_UPDATER));
        writeFile(inProgram("glintpen"), programScript("old"));
        // The script borrows the updater's permissions only so that it is executable too.
        QFile::setPermissions(inProgram("glintpen"), QFile::permissions(inProgram("OnlineUpdate")));
        writeFile(inProgram("a.txt"), "old a");
        writeFile(inProgram("onlineupdate.dou"), "old modules");
        // The .new module file is the one the updater must turn into onlineupdate.dou.
        writeFile(inProgram("onlineupdate.dou.new"), "new modules");

        // The folder gets owner-only permissions; the three files added below match the FileCount
        // of 3 that writeParams writes.
        FExtracted = tempFolder() + "/00112233445566778899AABBCCDDEEFF";
        ASSERT_TRUE(QDir().mkdir(FExtracted, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        addNew("glintpen", programScript("new"));
        QFile::setPermissions(FExtracted + "/glintpen", QFile::permissions(inProgram("OnlineUpdate")));
        addNew("a.txt", "new a");
        addNew("sub/new.txt", "brand new");
    }

    void addNew(const QString& path, const QByteArray& content) { writeFile(FExtracted + "/" + path, content); }

    // The manifest covers the folder's files as they are now, so a change made afterwards makes
    // the folder fail verification.
    void signExtracted()
    {
        const TReleaseManifest manifest = TReleaseManifest::FromFiles(FExtracted, ReleaseFolderFiles(FExtracted));
        writeFile(FExtracted + "/manifest.txt", manifest.Serialize());
        writeFile(FExtracted + "/manifest.sig",
                  FormatReleaseSignature(SignRelease(manifest.Serialize(), PackageBuilder::testPrivateKey())));
    }

    // Writes the parameters the updater reads on start; the folder paths carry a trailing slash.
    void writeParams(const QString& language = "English")
    {
        TXMLIniFile ini(inProgram("onlineupdate.xml"));
        ini.WriteString("OnlineUpdate", "ApplicationRootPath", programFolder() + "/");
        ini.WriteString("OnlineUpdate", "ExtractedPath", FExtracted + "/");
        ini.WriteString("OnlineUpdate", "FileToStart", inProgram("glintpen"));
        ini.WriteString("OnlineUpdate", "FileCount", "3");
        ini.WriteString("OnlineUpdate", "Params", "");
        ini.WriteBool("OnlineUpdate", "WriteParamFile", false);
        ini.WriteString("OnlineUpdate", "Language", language);
        ini.Close();
    }

    void startUpdater(QProcess& updater) const
    {
        // The marker path and a private cache folder go in through the environment; log() reads
        // the updater's log from that cache folder.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("GLINTPEN_TEST_MARKER", marker());
        env.insert("XDG_CACHE_HOME", FDir.path() + "/cache"); // this test's own log
        updater.setProcessEnvironment(env);
        // Passes the updater's stderr straight through to the test output.
        updater.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        updater.start(inProgram("OnlineUpdate"), {});
        ASSERT_TRUE(updater.waitForStarted(30000));
    }

    int runUpdater() const
    {
        QProcess updater;
        startUpdater(updater);
        // EXPECT rather than ASSERT, so the exit code is still returned after the two-minute
        // timeout.
        EXPECT_TRUE(updater.waitForFinished(120000));
        return updater.exitCode();
    }

    QString marker() const { return FDir.path() + "/started.marker"; }

    // The restarted program's note, once it has run.
    QByteArray startedVersion() const
    {
        // Polls up to 30 seconds with QTest::qWait, which keeps processing events, and returns the
        // trimmed marker text, empty if the program never ran.
        const QDeadlineTimer deadline(30000);
        while (!QFile::exists(marker()) && !deadline.hasExpired())
            QTest::qWait(50);
        return readFile(marker()).trimmed();
    }

    QByteArray log() const
    {
        // An empty array when the updater wrote no log.
        QFile file(FDir.path() + "/cache/Glintpen/OnlineUpdate.log");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString FExtracted;
};

TEST_F(UpdaterTest, ReplacesEveryFileTurnsInTheModuleFileRemovesTheFolderAndRestarts)
{
    signExtracted();
    writeParams();
    EXPECT_EQ(runUpdater(), 0);

    EXPECT_EQ(readFile(inProgram("a.txt")), "new a");
    EXPECT_EQ(readFile(inProgram("sub/new.txt")), "brand new");
    EXPECT_EQ(readFile(inProgram("glintpen")), programScript("new"));
    EXPECT_EQ(readFile(inProgram("onlineupdate.dou")), "new modules");
    EXPECT_FALSE(QFile::exists(inProgram("onlineupdate.dou.new")));
    EXPECT_FALSE(QFile::exists(inProgram("manifest.txt"))) << "the manifest is not installed";
    // No temporary name containing ".glintpen-" may remain in the program folder after success.
    for (const QString& name : folderContents(programFolder()).keys())
        EXPECT_FALSE(name.contains(".glintpen-")) << "left behind: " << qPrintable(name);
    EXPECT_FALSE(QFile::exists(FExtracted));
    EXPECT_EQ(startedVersion(), "new");
    EXPECT_TRUE(log().contains("3 files were updated.")) << log().constData();
}

TEST_F(UpdaterTest, TamperedExtractionFolderIsNotInstalledAndReportedInGerman)
{
    signExtracted();
    // Changing a.txt after signing makes the folder disagree with its manifest.
    addNew("a.txt", "evil a");
    writeParams("German");
    const auto before = folderContents(programFolder());
    EXPECT_EQ(runUpdater(), 1);
    EXPECT_EQ(folderContents(programFolder()), before);
    EXPECT_FALSE(QFile::exists(FExtracted));
    EXPECT_EQ(startedVersion(), "old") << "the old program comes back";
    EXPECT_TRUE(QString::fromUtf8(log()).contains("Die Aktualisierung wurde nicht installiert")) << log().constData();
}

TEST_F(UpdaterTest, ExtractionFolderOthersCanWriteIsRefused)
{
    signExtracted();
    writeParams();
    // Adding write and search access for others to the owner-only folder must make the updater
    // refuse before touching the program folder.
    QFile::setPermissions(FExtracted, QFile::permissions(FExtracted) | QFile::WriteOther | QFile::ExeOther);
    const auto before = folderContents(programFolder());
    EXPECT_EQ(runUpdater(), 1);
    EXPECT_EQ(folderContents(programFolder()), before);
}

// A way to make the update fail after some files are already replaced; needsPermissions marks
// cases that rely on read-only files.
struct HalfWayCase
{
    const char* name;
    bool needsPermissions; // root writes anywhere
    std::function<void(const QString& program, const QString& extracted)> prepare;
};

class UpdaterHalfWayTest : public UpdaterTest, public testing::WithParamInterface<HalfWayCase>
{
protected:
    void TearDown() override
    {
        // ReadOnlyFile leaves ro without write permission; restoring it lets the folder be removed
        // again, and in the other case there is no ro to change.
        QFile::setPermissions(inProgram("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        UpdaterTest::TearDown();
    }
};

const HalfWayCase halfWayCases[] = {
    // Sorted after "a.txt" and "glintpen", so those are already replaced.
    {"FolderInTheWay", false,
     [](const QString& program, const QString& extracted) {
         // The program has a folder zz with content where the package has a plain file zz, so
         // replacing zz fails.
         UpdateFixture::writeFile(program + "/zz/keep", "folder where a file goes");
         UpdateFixture::writeFile(extracted + "/zz", "file");
     }},
    {"ReadOnlyFile", true,
     [](const QString& program, const QString& extracted) {
         UpdateFixture::writeFile(program + "/ro/file", "read-only");
         UpdateFixture::writeFile(extracted + "/ro/file", "new");
         // The file and its folder lose write permission, so the file can be neither overwritten
         // nor replaced.
         QFile::setPermissions(program + "/ro/file", QFile::ReadOwner);
         QFile::setPermissions(program + "/ro", QFile::ReadOwner | QFile::ExeOwner);
     }},
};

TEST_P(UpdaterHalfWayTest, FailureHalfWayRestoresTheOldState)
{
    // Root ignores file permissions, so the read-only case could not fail and is skipped.
    if (GetParam().needsPermissions && ::geteuid() == 0)
        GTEST_SKIP() << "root ignores read-only files";
    GetParam().prepare(programFolder(), FExtracted);
    signExtracted();
    writeParams();
    const auto before = folderContents(programFolder());

    // Matching the snapshot after a half-way failure means the files already replaced were put
    // back.
    EXPECT_EQ(runUpdater(), 1);
    EXPECT_EQ(folderContents(programFolder()), before);
    EXPECT_EQ(startedVersion(), "old");
    EXPECT_TRUE(log().contains("the previous files were restored")) << log().constData();
}

INSTANTIATE_TEST_SUITE_P(Table, UpdaterHalfWayTest, testing::ValuesIn(halfWayCases),
                         [](const testing::TestParamInfo<HalfWayCase>& info) { return info.param.name; });

TEST_F(UpdaterTest, WaitsForTheRunningProgramAndASecondCopyRefuses)
{
    signExtracted();
    writeParams();
    // The program's instance, as the running program holds it.
    QLocalServer program;
    // Listens under the server name of the program's instance, so the updater finds the program
    // running.
    const QString name = platform::instanceNameFor(inProgram("glintpen")).serverName;
    // Removes a leftover socket of that name so listen can succeed.
    QLocalServer::removeServer(name);
    ASSERT_TRUE(program.listen(name));
    // Accepts and drops every connection, so clients connect but receive nothing.
    QObject::connect(&program, &QLocalServer::newConnection, [&] {
        while (QLocalSocket* socket = program.nextPendingConnection())
            socket->deleteLater();
    });

    QProcess first;
    startUpdater(first);
    // For two seconds the first updater must keep waiting without touching a.txt.
    QTest::qWait(2000);
    EXPECT_EQ(first.state(), QProcess::Running) << "waits while the program runs";
    EXPECT_EQ(readFile(inProgram("a.txt")), "old a");

    QProcess second;
    // Started while the first still waits; it must give up with exit code 2 instead of waiting as
    // well.
    startUpdater(second);
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 2);
    EXPECT_TRUE(log().contains("Another update is already running.")) << log().constData();

    // Closing the server ends the program's instance; the first updater then installs and restarts
    // the new program.
    program.close();
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(readFile(inProgram("a.txt")), "new a");
    EXPECT_EQ(startedVersion(), "new");
}

} // namespace
