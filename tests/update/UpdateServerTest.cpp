/*
 * Tests parts of the update server in process, then the real server over HTTP. Version comparison
 * and multipart parsing run on literals. Before each test, ReleaseTest writes a fresh signed
 * release into a temporary folder, which the catalogue, planner and package cache then read;
 * Entries unpacks a built package for inspection. The last test starts the server on that folder,
 * sends requests through Request, and checks both the statuses and the lines the server logged.
 */
#include "EncryptDecryptString.h"
#include "MultipartForm.h"
#include "PackageCache.h"
#include "TestEnvironment.h"
#include "UpdatePlanner.h"
#include "UpdateServerProcess.h"
#include "VersionCompare.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(UpdateServerParts, VersionsCompareAsNumbers)
{
    const struct { const char* a; const char* b; int sign; } cases[] = {
        {"1.0.10.0", "1.0.9.0", 1}, {"1.0", "1.0.0.0", 0}, {"2", "10", -1}, {"1.0.0.1", "1.0.0", 1}, {"", "0", 0},
    };
    for (const auto& c : cases) {
        const int result = CompareVersions(c.a, c.b);
        // Folds any result into -1, 0 or 1, so only the sign is compared; for example, 7 gives 1 -
        // 0 = 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(UpdateServerParts, MultipartFormFields)
{
    const QByteArray body = "--XyZ\r\nContent-Disposition: form-data; name=\"modfile\"\r\nContent-Type: text/plain\r\n\r\n"
                            "AbC=\r\n--XyZ\r\nContent-Disposition: form-data; name=\"lang\"\r\n\r\nGerman\r\n--XyZ--\r\n";
    const auto fields = ParseMultipartForm("multipart/form-data; boundary=\"XyZ\"", body);
    ASSERT_TRUE(fields);
    EXPECT_EQ(*fields, (TFormFields{{"modfile", "AbC="}, {"lang", "German"}}));
    // A content type that is not multipart, and a body cut off after 60 bytes, both give no
    // fields.
    EXPECT_FALSE(ParseMultipartForm("text/plain", body));
    EXPECT_FALSE(ParseMultipartForm("multipart/form-data; boundary=XyZ", body.left(60)));
}

class ReleaseTest : public testing::Test
{
protected:
    void SetUp() override { release.write(dir.path() + "/release"); }
    QTemporaryDir dir;
    ReleaseFixture release;
};

// Maps each entry name in a gzip-compressed tar to its bytes and permission bits; an archive that
// cannot be opened gives an empty map.
std::map<QString, std::pair<QByteArray, int>> Entries(const QString& package)
{
    std::map<QString, std::pair<QByteArray, int>> entries;
    archive* a = archive_read_new();
    archive_read_support_filter_gzip(a);
    archive_read_support_format_tar(a);
    if (archive_read_open_filename(a, package.toLocal8Bit().constData(), 65536) == ARCHIVE_OK) {
        archive_entry* entry = nullptr;
        while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
            // Sized from the entry header, so each entry is read whole in one call.
            QByteArray data(archive_entry_size(entry), '\0');
            archive_read_data(a, data.data(), size_t(data.size()));
            entries[QString::fromUtf8(archive_entry_pathname(entry))] = {data, int(archive_entry_perm(entry))};
        }
    }
    archive_read_free(a);
    return entries;
}

TEST_F(ReleaseTest, PlanOffersNewerModulesAndMissingFiles)
{
    const TReleaseCatalogue catalogue(release.folder);
    const auto names = [](const TUpdatePlan& plan) {
        QStringList list;
        for (const TReleaseFile& f : plan.Files)
            list << f.EntryName();
        return list;
    };
    // With no installed list, every file of both modules is planned.
    EXPECT_EQ(names(PlanUpdate(catalogue, {})), QStringList({"glintpen", "OnlineUpdate", "translations/de.qm"}))
        << "nothing installed: everything";
    // Both installed versions equal the release's, yet OnlineUpdate is marked download="true", so
    // it is the only file planned.
    const QString installed = "<update><module id=\"1\" version=\"1.0.1.0\"><file path=\"\" name=\"OnlineUpdate\" "
                              "download=\"true\"/></module><module id=\"2\" version=\"1.0.0.0\"/></update>";
    const TUpdatePlan plan = PlanUpdate(catalogue, installed);
    EXPECT_EQ(names(plan), QStringList({"OnlineUpdate"}));
    EXPECT_TRUE(plan.Description.contains("name=\"OnlineUpdate\" para1=\"\" para2=\"\" para3=\"\" fmask=\"0\" update=\"true\""));
    // Expects each of the caption's UTF-8 bytes to come back as one Latin-1 character.
    EXPECT_TRUE(plan.Description.contains("caption=\"" + QString::fromLatin1(QString::fromUtf8("Glintpen Zeichenstift äöü").toUtf8()) + "\""));
    // Malformed installed text throws instead of producing a plan.
    EXPECT_THROW(PlanUpdate(catalogue, "<update><module"), EBadModuleFile);

    TPackageCache packages(catalogue, dir.path() + "/cache");
    const QString name = packages.Package(PlanUpdate(catalogue, {}).Files);
    // Asking twice for the same files must give the same package name.
    EXPECT_EQ(packages.Package(PlanUpdate(catalogue, {}).Files), name) << "one package per set of files";
    const auto entries = Entries(packages.PathOf(name));
    // The three release files plus manifest.txt and manifest.sig.
    EXPECT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries.at("glintpen").first, readAll(release.folder + "/files/glintpen"));
    EXPECT_EQ(entries.at("glintpen").second, 0755);
    EXPECT_EQ(entries.at("translations/de.qm").second, 0644);
    EXPECT_EQ(entries.at("manifest.sig").first, readAll(release.folder + "/manifest.sig"));
    EXPECT_EQ(entries.at("manifest.txt").first, readAll(release.folder + "/manifest.txt"));
    // An unknown package name gives an empty path.
    EXPECT_TRUE(packages.PathOf("other.tar.gz").isEmpty());
}

TEST_F(ReleaseTest, CatalogueRefusesPathsOutsideTheRelease)
{
    writeFile(release.folder + "/release.xml", "<release><module id=\"1\"><file path=\"../x\" name=\"f\"/></module></release>");
    // A path leading above the release folder throws, and so does a listed file that is absent on
    // disk.
    EXPECT_THROW(TReleaseCatalogue{release.folder}, ERelease);
    writeFile(release.folder + "/release.xml", "<release><module id=\"1\"><file path=\"\" name=\"absent\"/></module></release>");
    EXPECT_THROW(TReleaseCatalogue{release.folder}, ERelease);
}

// Status and body of one request to the real server.
std::pair<int, QByteArray> Request(const QString& url, QHttpMultiPart* form = nullptr)
{
    QNetworkAccessManager manager;
    // Set explicitly as well, so no system proxy setting can route the loopback traffic.
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request{QUrl(url)};
    std::unique_ptr<QNetworkReply> reply(form ? manager.post(request, form) : manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks in a local event loop until the reply finishes; a reply without an HTTP status reads
    // as 0.
    loop.exec();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

TEST_F(ReleaseTest, BadRequestsGetAnErrorAndALogLine)
{
    clearProxyEnvironment();
    UpdateServerProcess server;
    ASSERT_TRUE(server.start(release.folder)) << server.log().toStdString();

    auto post = [&](const QByteArray& modFile) {
        // Builds a form with a single part "modfile" holding the given bytes; the form is deleted
        // only after the reply has finished.
        auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"modfile\"");
        part.setBody(modFile);
        form->append(part);
        auto result = Request(server.baseUrl() + "/submit", form);
        delete form;
        return result;
    };
    TEncryptDecryptString crypt;
    crypt.SetKey({});
    // Text that is not Base64, and encrypted text that is not valid XML, both get 400.
    EXPECT_EQ(post("not base64!").first, 400);
    EXPECT_EQ(post(crypt.Encrypt("<update><module")).first, 400);
    EXPECT_EQ(Request(server.baseUrl() + "/packages/nothing.tar.gz").first, 404);
    // An encoded "../" must not reach files outside the package cache.
    EXPECT_EQ(Request(server.baseUrl() + "/packages/..%2Frelease.xml").first, 404) << "no way out of the cache";
    EXPECT_EQ(Request(server.baseUrl() + "/packages/..update.tar.gz").first, 400);
    // An empty update list means nothing is installed, so the answer is a package URL covering all
    // three files.
    const auto [status, body] = post(crypt.Encrypt("<update/>"));
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(body.startsWith(server.baseUrl().toLatin1() + "/packages/update-"));

    const QString log = server.log();
    EXPECT_TRUE(log.contains("POST /submit 400 The module file is not Base64 text."));
    EXPECT_TRUE(log.contains("POST /submit 400 The module file is not readable"));
    EXPECT_TRUE(log.contains("GET /packages/nothing.tar.gz 404"));
    // The success line counts the files: three here, as in the planner test.
    EXPECT_TRUE(log.contains("POST /submit 200 3 files"));
}

} // namespace
