/*
 * Runs the online-update wizard end to end against a real update server process that serves a
 * release folder written by ReleaseFixture. Each test starts the server first, because the client
 * is built from the server's index URL. It then installs module versions into the program folder,
 * drives the wizard with WizardDriver, and checks the recorded WizardRun, the files left in the
 * program folder and the server's log. Module rows read name|installed version|offered
 * version|installed state|offered state, so an empty second or fourth column means no installed
 * value is known.
 */
#include "UpdateClientFixture.h"

#include <QFile>
#include <QNetworkProxy>
#include <QRegularExpression>

#include <unistd.h>

namespace {

class UpdateClientTest : public UpdateClientFixture
{
protected:
    // Writes the release before starting, so the server has a folder to serve; if the start fails,
    // the server log is printed.
    void startServer(const QStringList& arguments = {})
    {
        release.write(base + "/release");
        ASSERT_TRUE(server.start(release.folder, arguments)) << server.log().toStdString();
    }

    ReleaseFixture release;
    UpdateServerProcess server;
};

TEST_F(UpdateClientTest, CheckListsModulesWithInstalledVersionsAndDownloadReachesTheFinishPage)
{
    startServer();
    install("1.0.0.0", "1.0.0.0");
    auto client = newClient(server.indexUrl());
    const WizardRun run = WizardDriver(*client).run();

    EXPECT_EQ(run.modules, QStringList({
        QString::fromUtf8("Glintpen Zeichenstift äöü|1.0.0.0|1.0.1.0|Release|Release"),
        "translations|1.0.0.0|1.0.0.0|Alpha|Beta"}))
        << "captions decoded from UTF-8, a module without caption under its name";
    EXPECT_EQ(run.updated, QStringList({QString::fromUtf8("Glintpen Zeichenstift äöü")}));
    EXPECT_EQ(run.changes, QStringList({QString::fromUtf8("Glintpen Zeichenstift äöü: Strokes follow the pointer at once"),
                               QString::fromUtf8("Glintpen Zeichenstift äöü: Quotes \"kept\""), "translations: German texts"}));
    EXPECT_EQ(run.state, usSuccess) << run.error.toStdString();
    EXPECT_EQ(run.finished, "The Online Update has finished. Click Finish to restart Glintpen.");

    // The package the server built (the newer module's files and the manifest)
    // was unpacked into the folder the parameter file names, then deleted.
    ASSERT_TRUE(client->PackageUrl().startsWith(server.baseUrl() + "/packages/"));
    // The package stays on the server after the download; only the client's local copy at
    // PackagePath is removed.
    EXPECT_FALSE(fetch(client->PackageUrl()).isEmpty());
    EXPECT_FALSE(QFile::exists(client->PackagePath()));
    // The extraction folder is read from the parameter file; names are appended to it below
    // without a separator, so it ends with one.
    const QRegularExpression extracted(R"(<data name="ExtractedPath">([^<]+)</data>)");
    const QString extractedPath = extracted.match(QString::fromUtf8(readAll(programFolder + "/onlineupdate.xml"))).captured(1);
    ASSERT_FALSE(extractedPath.isEmpty());
    // The program file is compared with the release's files folder, and the two manifest files
    // with the release folder itself.
    for (const char* name : {"glintpen", "manifest.txt", "manifest.sig"})
        EXPECT_EQ(readAll(extractedPath + name), readAll(release.folder + (QString(name).startsWith("manifest") ? "/" : "/files/") + name))
            << name;
    EXPECT_FALSE(QFile::exists(extractedPath + "translations/de.qm")) << "an unchanged module is not packed";
    EXPECT_EQ(readAll(programFolder + "/OnlineUpdate"), readAll(release.folder + "/files/OnlineUpdate"))
        << "the new updater is copied into the program folder";
    QDir(extractedPath).removeRecursively();

    // The description is kept beside the installed one, with CR LF and 8-bit text.
    const QByteArray saved = readAll(programFolder + "/onlineupdate.dou.new");
    EXPECT_TRUE(saved.contains("<module id=\"1\" name=\"glintpen\" caption=\"Glintpen Zeichenstift \xc3\xa4\xc3\xb6\xc3\xbc\""))
        << "the caption's UTF-8 bytes, one per character";
    // Passes when the text has no LF at all, or when every LF belongs to a CR LF pair.
    EXPECT_FALSE(saved.contains("\n") && saved.count("\n") != saved.count("\r\n"));
    // No UTF-8 byte order mark at the start.
    EXPECT_FALSE(saved.startsWith("\xef\xbb\xbf"));
    EXPECT_EQ(closeCalls, 1) << "an update was available: the program is asked to close";
    EXPECT_TRUE(server.log().contains("POST /submit 200 2 files"));
}

TEST_F(UpdateClientTest, UpToDateInstallationEndsWithNoUpdates)
{
    startServer();
    install("1.0.1.0", "1.0.0.0");
    // German selects the German finish text checked below.
    auto client = newClient(server.indexUrl(), "German");
    const WizardRun run = WizardDriver(*client).run();
    EXPECT_FALSE(run.sawUpdatesPage);
    EXPECT_EQ(run.state, usNoUpdates);
    EXPECT_EQ(run.finished, QString::fromUtf8("Das Online Update ist abgeschlossen. Es sind keine neueren Programmteile verfügbar."));
    EXPECT_FALSE(QFile::exists(programFolder + "/onlineupdate.dou.new"));
    EXPECT_EQ(closeCalls, 0);
}

TEST_F(UpdateClientTest, FileMissingOnDiskIsReportedAndOffered)
{
    startServer();
    install("1.0.1.0", "1.0.0.0");
    // Versions match the server, so only this deleted file makes translations worth downloading.
    QFile::remove(programFolder + "/translations/de.qm");
    auto client = newClient(server.indexUrl());
    const WizardRun run = WizardDriver(*client).run();

    // ModuleFileLines is the module file the client built and sent with the submit request.
    const QString sent = client->ModuleFileLines().join("\n");
    EXPECT_EQ(sent.count("download=\"true\""), 1) << "only the missing file is marked";
    EXPECT_FALSE(sent.contains("<change")) << "change logs are not sent";
    EXPECT_EQ(run.updated, QStringList({"translations"})) << "the module is offered again for its missing file";
    EXPECT_EQ(run.state, usSuccess) << run.error.toStdString();
    EXPECT_TRUE(server.log().contains("POST /submit 200 1 files"));
}

TEST_F(UpdateClientTest, MissingOrDamagedModuleFileShowsNoInstalledVersions)
{
    startServer();
    // Two cases: a null array means no module file at all, and a truncated XML means a damaged
    // one; neither may yield lines to send.
    for (const QByteArray& content : {QByteArray(), QByteArray("<update><module id=\"1\" version=\"1.0.0.0\"")}) {
        QFile::remove(programFolder + "/onlineupdate.dou");
        if (!content.isNull())
            writeFile(programFolder + "/onlineupdate.dou", content);
        auto client = newClient(server.indexUrl());
        // Cancelled on the updates page, so the run ends after the check and must write nothing.
        const WizardRun run = WizardDriver(*client, WizardDriver::OnUpdates::Cancel).run();
        EXPECT_TRUE(client->ModuleFileLines().isEmpty());
        EXPECT_EQ(run.modules, QStringList({QString::fromUtf8("Glintpen Zeichenstift äöü||1.0.1.0||Release"),
                                   "translations||1.0.0.0||Beta"}));
        EXPECT_FALSE(QFile::exists(programFolder + "/onlineupdate.dou.new")) << "cancelled: nothing written";
        EXPECT_EQ(readAll(programFolder + "/onlineupdate.dou"), content);
    }
}

TEST_F(UpdateClientTest, ProtectedRepliesOnBothRequests)
{
    // The server protects its replies with this key; the client has to be given the same key
    // before it runs.
    startServer({"--crypt", "--transfer-key", "Key-of-this-test"});
    install("1.0.0.0", "1.0.0.0");
    auto client = newClient(server.indexUrl());
    client->SetTransferKey("Key-of-this-test");
    const WizardRun run = WizardDriver(*client).run();
    EXPECT_EQ(run.updated.size(), 1);
    // The second column is the installed version, which the server can only fill in once it has
    // read the protected module file.
    EXPECT_EQ(run.modules.value(0).section('|', 1, 1), "1.0.0.0") << "the server read the protected module file";
    EXPECT_EQ(run.state, usSuccess) << run.error.toStdString();
    EXPECT_TRUE(server.log().contains("GET /check 200"));

    // The same server with a client of another key cannot read its replies.
    auto stranger = newClient(server.indexUrl());
    stranger->SetTransferKey("another key");
    // Same server, other key: the replies cannot be read and the run ends in an error.
    const WizardRun failed = WizardDriver(*stranger).run();
    EXPECT_EQ(failed.state, usError);
}

TEST_F(UpdateClientTest, MaintenanceReplyEndsTheCheck)
{
    // In maintenance mode the error text stays English, while the German finish page begins with
    // its own sentence and ends with that error.
    startServer({"--maintenance"});
    auto client = newClient(server.indexUrl(), "German");
    const WizardRun run = WizardDriver(*client).run();
    EXPECT_EQ(run.state, usError);
    EXPECT_EQ(run.error, "Maintenance work on updateserver, please try again later.");
    EXPECT_TRUE(run.finished.startsWith(QString::fromUtf8("Während des Online Updates ist ein Fehler aufgetreten.")));
    EXPECT_TRUE(run.finished.endsWith(run.error));
}

TEST_F(UpdateClientTest, ProgramFolderOfTheSystemIsNotUpdated)
{
    startServer();
    install("1.0.0.0", "1.0.0.0");
    // The owner may only read and enter the folder, so the client cannot write its update there.
    QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::ExeOwner);
    auto client = newClient(server.indexUrl());
    // Root writes into every folder but not into /proc.
    if (geteuid() == 0)
        client->SetApplicationRootPath("/proc");
    const WizardRun run = WizardDriver(*client).run();
    // Write permission is given back before the checks, so the folder can still be removed
    // afterwards.
    QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(run.state, usError);
    EXPECT_TRUE(run.error.contains("was installed by the system")) << run.error.toStdString();
    // The folder is checked before any package is fetched.
    EXPECT_FALSE(server.log().contains("GET /packages/")) << "nothing downloaded";
}

} // namespace
