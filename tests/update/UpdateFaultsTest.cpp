/*
 * Drives the wizard against a scripted in-process FaultServer to check how each broken reply,
 * dropped connection, stall or truncated package ends. good answers the index, check, submit and
 * package requests the way a working server does. on swaps in one bad answer for paths that start
 * with a given prefix. runAgainst builds the server, points a client at its /index with a transfer
 * timeout and runs the wizard. The tests then compare the run's state and error text and count the
 * requests the server recorded.
 */
#include "FaultServer.h"
#include "PackageBuilder.h"
#include "UpdateClientFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using Act = FaultServer::Act;
using Answer = FaultServer::Answer;

// One module at version 2 whose single file is marked for update; a good submit reply sends it
// after the package URL.
const QByteArray Description =
    "<update><module id=\"1\" name=\"glintpen\" version=\"2\" state=\"Release\">"
    "<file path=\"\" name=\"glintpen\" update=\"TRUE\"/></module></update>";

// A server whose index, check, submit and package replies a case chooses;
// the parts a case leaves alone answer as a good server does.
struct Behaviour
{
    const char* name;
    // Receives the request path including its query, plus the server itself, so replies can name
    // the server's own URLs.
    std::function<Answer(const QString& path, const FaultServer& self)> answer;
    QString error; // expected error text; empty: success
};

// A genuine package with the one file the description offers.
const QByteArray& Package()
{
    // Built once per process and shared by every case; the temporary folder goes away when the
    // lambda returns, after its bytes have been read.
    static const QByteArray package = [] {
        QTemporaryDir dir(testenv::root() + "/package-XXXXXX");
        const QString path = dir.filePath("p.tar.gz");
        // One file of 100000 bytes with mode 0755, signed.
        PackageBuilder().file("glintpen", QByteArray(100000, 'g'), 0755).sign().write(path);
        return readAll(path);
    }();
    return package;
}

Answer good(const QString& path, const FaultServer& self)
{
    // Four lines, and only the third is a URL; the client picks it out, which the first case
    // relies on when it expects success from good.
    if (path == "/index")
        return {Act::Reply, "200 OK", "server\r\n1\r\n" + self.url("/check?lang=<LANG>&v=<ClientVersion>").toLatin1() + "\r\nend\r\n"};
    // The submit URL, then one form field carrying the module file placeholder, and last a
    // bandwidth limit of 4096.
    if (path.startsWith("/check"))
        return {Act::Reply, "200 OK", self.url("/submit").toLatin1() + "\r\nmodfile=<modfile>\r\n4096\r\n"};
    // The package URL on the first line, followed by the update description.
    if (path == "/submit")
        return {Act::Reply, "200 OK", self.url("/package").toLatin1() + "\r\n" + Description};
    // Every other path, which here is /package, gets the whole package.
    return {Act::Reply, "200 OK", Package()};
}

// Matches by prefix, so /check also catches /check?lang=...; target and answer are copied into the
// lambda.
std::function<Answer(const QString&, const FaultServer&)> on(const QString& target, Answer bad)
{
    return [target, bad](const QString& path, const FaultServer& self) {
        return path.startsWith(target) ? bad : good(path, self);
    };
}

class UpdateFaultsTest : public UpdateClientFixture
{
protected:
    WizardRun runAgainst(const Behaviour& behaviour, FaultServer*& serverOut, int timeoutMs = 30000)
    {
        // The handler reads server when a request arrives, which only happens once the client
        // below sends, after server has been assigned.
        server = std::make_unique<FaultServer>([this, behaviour](const FaultServer::Request& request) {
            return behaviour.answer(request.path, *server);
        });
        serverOut = server.get();
        auto client = newClient(server->url("/index"));
        // Milliseconds; the silence message shows whole seconds, so 1500 gives 1.
        client->SetTransferTimeout(timeoutMs);
        return WizardDriver(*client).run();
    }
    std::unique_ptr<FaultServer> server;
};

TEST_F(UpdateFaultsTest, EachServerFaultEndsOnTheFinishPageWithItsText)
{
    // One byte over the client's reply limit.
    const QByteArray big(TOnlineUpdate::ReplySizeLimit + 1, 'x');
    const Behaviour cases[] = {
        {"junk around the check URL", good, {}},
        {"index of three lines", on("/index", {Act::Reply, "200 OK", "a\r\nb\r\nc\r\n"}), "Received URL's not valid!"},
        {"maintenance index", on("/index", {Act::Reply, "200 OK", "under construction\r\n"}),
            "Maintenance work on updateserver, please try again later."},
        {"blank before under construction", on("/index", {Act::Reply, "200 OK", " under construction\r\n"}),
            "Received URL's not valid!"},
        {"maintenance check", on("/check", {Act::Reply, "200 OK", "under construction"}),
            "Maintenance work on updateserver, please try again later."},
        {"empty check reply", on("/check", {Act::Reply, "200 OK", ""}), "Received data not valid!"},
        {"maintenance update reply", on("/submit", {Act::Reply, "200 OK", "under construction\r\n"}),
            "Maintenance work on updateserver, please try again later."},
        {"https package URL", on("/submit", {Act::Reply, "200 OK", "https://127.0.0.1/p\r\n" + Description}),
            "Received update informations not valid!"},
        {"update reply without description", on("/submit", {Act::Reply, "200 OK", "Http://127.0.0.1/p\r\n"}),
            "New download informations not received."},
        {"404 with a body", on("/check", {Act::Reply, "404 Not Found", "no such page"}),
            "HTTP/1.1 404 Not Found\r\nno such page"},
        {"404 with an HTML body", on("/check", {Act::Reply, "404 Not Found", "<html><body>gone</body></html>"}),
            "HTTP/1.1 404 Not Found"},
        {"connection closed", on("/index", {Act::Close}),
            "Connection closed by Host or local ugly Internet-Security Software!"},
        {"never answers", on("/submit", {Act::Silence}), "The update server sent nothing for 1 seconds."},
        {"reply too large", on("/check", {Act::Reply, "200 OK", big}), "The reply of the update server is too large."},
    };
    for (const Behaviour& c : cases) {
        SCOPED_TRACE(c.name);
        FaultServer* fault = nullptr;
        // A 1500 ms timeout keeps the silent case short.
        const WizardRun run = runAgainst(c, fault, 1500);
        if (c.error.isEmpty()) {
            EXPECT_EQ(run.state, usSuccess) << run.error.toStdString();
            // The index, check, submit and package requests.
            EXPECT_EQ(fault->requests.size(), 4);
        } else {
            EXPECT_EQ(run.state, usError);
            EXPECT_EQ(run.error, c.error);
            EXPECT_FALSE(run.sawUpdatesPage);
        }
        // A copy of the description may only remain after a success; it is removed so the next
        // case starts clean.
        EXPECT_FALSE(QFile::exists(programFolder + "/onlineupdate.dou.new") && !c.error.isEmpty());
        QFile::remove(programFolder + "/onlineupdate.dou.new");
    }
}

TEST_F(UpdateFaultsTest, RequestsCarryPlaceholdersAndTheModuleFileAsAForm)
{
    FaultServer* fault = nullptr;
    const WizardRun run = runAgainst({"good", good, {}}, fault);
    ASSERT_GE(fault->requests.size(), 2);
    // The request after the index is the check, with both placeholders filled: English by default
    // and client version 3.
    EXPECT_EQ(fault->requests[1].path, "/check?lang=English&v=3") << "placeholders in any case";
    // The third request, the submit, sends the module file as a form.
    EXPECT_EQ(fault->requests[2].method, "POST");
    EXPECT_EQ(run.state, usSuccess);
}

TEST_F(UpdateFaultsTest, DroppedDownloadIsTriedThreeTimesThenFails)
{
    // Two downloads break off halfway, the third finds the package gone.
    int packageRequests = 0;
    // Counts package requests across retries; it is captured by reference so the count can be
    // checked after the run.
    const Behaviour dropping{"cut", [&](const QString& path, const FaultServer& self) {
        if (path != "/package")
            return good(path, self);
        // The first two requests have their 200000-byte bodies cut off; the third and any later
        // one get a 404 with an HTML body.
        return ++packageRequests < 3 ? Answer{Act::CutBody, "200 OK", QByteArray(200000, 'p')}
                                     : Answer{Act::Reply, "404 Not Found", "<html>x</html>"};
    }, {}};
    FaultServer* fault = nullptr;
    const WizardRun run = runAgainst(dropping, fault);
    // Qt itself may send a request that broke off once more.
    EXPECT_GE(packageRequests, 3);
    EXPECT_EQ(run.state, usError);
    EXPECT_EQ(run.error, "HTTP/1.1 404 Not Found\r\n<html>x</html>") << "the download always shows the body";
    EXPECT_FALSE(QFile::exists(programFolder + "/onlineupdate.dou.new"));
}

TEST_F(UpdateFaultsTest, TruncatedPackageIsDownloadedAgainUpToThreePasses)
{
    // A complete reply carrying half a package: what a proxy that drops the
    // transfer but not the connection leaves. The extractor finds it truncated.
    struct Case
    {
        const char* name;
        int cutDownloads;
        bool succeeds;
    };
    // Two cuts followed by a whole package succeed on the third pass; 99 cuts use up all three
    // passes.
    for (const Case c : {Case{"cut twice, then whole", 2, true}, Case{"always cut", 99, false}}) {
        SCOPED_TRACE(c.name);
        int packageRequests = 0;
        const Behaviour cutting{c.name, [&](const QString& path, const FaultServer& self) {
            if (path != "/package")
                return good(path, self);
            // A complete 200 reply whose body is only the first half of the package.
            return ++packageRequests <= c.cutDownloads ? Answer{Act::Reply, "200 OK", Package().left(Package().size() / 2)}
                                                       : Answer{Act::Reply, "200 OK", Package()};
        }, {}};
        FaultServer* fault = nullptr;
        const WizardRun run = runAgainst(cutting, fault);
        // Three passes in both cases: the success needs the third one, and the failure stops after
        // it.
        EXPECT_EQ(packageRequests, 3);
        if (c.succeeds) {
            EXPECT_EQ(run.state, usSuccess) << run.error.toStdString();
            EXPECT_TRUE(QFile::exists(programFolder + "/onlineupdate.xml"));
        } else {
            EXPECT_EQ(run.state, usError);
            EXPECT_TRUE(run.error.contains("truncated", Qt::CaseInsensitive)) << run.error.toStdString();
            EXPECT_FALSE(QFile::exists(programFolder + "/onlineupdate.dou.new"));
            EXPECT_FALSE(QFile::exists(programFolder + "/onlineupdate.xml"));
        }
        QFile::remove(programFolder + "/onlineupdate.dou.new");
        QFile::remove(programFolder + "/onlineupdate.xml");
    }
}

TEST_F(UpdateFaultsTest, AbortDuringTheDownloadEndsAtOnce)
{
    FaultServer* fault = nullptr;
    // The package request is never answered, so the download waits until the abort.
    server = std::make_unique<FaultServer>([this](const FaultServer::Request& request) {
        return request.path == "/package" ? Answer{Act::Silence} : good(request.path, *server);
    });
    fault = server.get();
    auto client = newClient(server->url("/index"));
    WizardDriver driver(*client);
    // Clicks Abort 300 ms after the download page appears, while the package request is still
    // pending.
    driver.onDownloadPage = [](TfrmOnlineUpdate& w) {
        QTimer::singleShot(300, &w, [&w] {
            QTest::mouseClick(w.findChild<TMLButton*>("btnAbort"), Qt::LeftButton);
        });
    };
    const WizardRun run = driver.run();
    EXPECT_EQ(run.state, usAborted);
    EXPECT_EQ(run.finished, "The Online Update has cancel. Click Finish to close the Online Update.");
    int packageRequests = 0;
    // Counts package requests among everything the server recorded.
    for (const auto& request : fault->requests)
        packageRequests += request.path == "/package";
    EXPECT_EQ(packageRequests, 1) << "no retries after an abort";
    EXPECT_FALSE(QFile::exists(programFolder + "/onlineupdate.dou.new"));
}

} // namespace
