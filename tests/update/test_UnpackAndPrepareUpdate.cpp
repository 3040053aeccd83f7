/*
 * Drives UnpackAndPrepareUpdate end to end against packages that PackageBuilder writes into the
 * fixture's folders, and drives StartUpdater against a small shell script placed as the updater. A
 * good package must be extracted into a fresh owner-only folder under the temp folder. The
 * top-level updater must be moved into the program folder, the package deleted and the parameter
 * file written, while the program itself stays old. Each row of a table of broken or hostile
 * packages must throw EUpdateError with a recognisable message. In those cases the program folder
 * must stay as folderContents saw it before, and no extraction folder may remain.
 */
#include "ReleaseSignature.h"
#include "UpdateError.h"
#include "UpdateFixture.h"
#include "UpdateHandOff.h"
#include "XMLIniFile.h"

#include <QDeadlineTimer>
#include <QThread>

#include <functional>

namespace {

class UnpackAndPrepareUpdateTest : public UpdateFixture
{
protected:
    // Every test starts from an old program, an old updater and a module file, so a test can tell
    // old files from ones the update put there.
    void SetUp() override
    {
        UpdateFixture::SetUp();
        writeFile(inProgram("glintpen"), "old program");
        writeFile(inProgram("OnlineUpdate"), "old updater");
        writeFile(inProgram("onlineupdate.dou"), "<modules/>");
    }

    // Builds a request for the fixture's package and program folder; only the language varies
    // between tests, and it decides the language of refusal messages.
    TUnpackRequest request(const QString& language = "English") const
    {
        TUnpackRequest r;
        r.PackagePath = packagePath();
        r.ApplicationRootPath = programFolder();
        r.FileToStart = inProgram("glintpen");
        r.Language = language;
        return r;
    }
};

TEST_F(UnpackAndPrepareUpdateTest, SignedPackageIsUnpackedVerifiedAndHandedOver)
{
    PackageBuilder()
        .file("glintpen", "new program", 0755)
        .file("OnlineUpdate", "new updater", 0755)
        .file("translations/de.qm", "neu")
        .sign()
        .write(packagePath());
    // Records every progress value reported, so the test can check that reporting happened and
    // ended at 100.
    std::vector<int> progress;
    TUnpackRequest r = request();
    r.OnProgress = [&](int percent) { progress.push_back(percent); };

    UnpackAndPrepareUpdate(r);

    const QStringList folders = extractionFolders(tempFolder());
    ASSERT_EQ(folders.size(), 1);
    const QString extracted = tempFolder() + "/" + folders.first();
    // The mask keeps Qt's owner, group and other permission bits, so the check demands full owner
    // access and nothing at all for group and others.
    EXPECT_EQ(QFile::permissions(extracted) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        << "the extraction folder is the owner's alone";
    EXPECT_EQ(readFile(extracted + "/glintpen"), "new program");
    EXPECT_EQ(readFile(extracted + "/translations/de.qm"), "neu");
    EXPECT_EQ(readFile(inProgram("glintpen")), "old program") << "the updater replaces it later";
    EXPECT_EQ(readFile(inProgram("OnlineUpdate")), "new updater");
    EXPECT_TRUE(QFileInfo(inProgram("OnlineUpdate")).isExecutable());
    EXPECT_FALSE(QFile::exists(extracted + "/OnlineUpdate")) << "moved, not copied";
    // A successful run deletes the package it unpacked.
    EXPECT_FALSE(QFile::exists(packagePath()));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);

    TXMLIniFile ini(inProgram("onlineupdate.xml"));
    ini.Close();
    // cleanPath drops any trailing separator the stored path may carry, so it compares equal to
    // the folder found on disk.
    EXPECT_EQ(QDir::cleanPath(ini.ReadString("OnlineUpdate", "ExtractedPath", "")), extracted);
    EXPECT_EQ(ini.ReadString("OnlineUpdate", "FileCount", ""), "5");
    EXPECT_EQ(ini.ReadString("OnlineUpdate", "Language", ""), "English");
}

TEST_F(UnpackAndPrepareUpdateTest, EveryRunGetsANewExtractionFolder)
{
    // The package is written again before each run because a successful run deletes it.
    for (int run = 0; run < 2; ++run) {
        PackageBuilder().file("a", "1").sign().write(packagePath());
        UnpackAndPrepareUpdate(request());
    }
    EXPECT_EQ(extractionFolders(tempFolder()).size(), 2);
}

// One row of the hostile-package table: a name that becomes the test's suffix, a function writing
// the package to the given path, and a fragment the error text must contain.
struct HostileCase
{
    const char* name;
    std::function<void(const QString& package)> build;
    const char* messagePart; // in the English finish-page message
};

QByteArray otherKey()
{
    // A freshly generated private key, which the unpacking code cannot know, so a package signed
    // with it fails the key check.
    return GenerateReleaseKeyPair().PrivateKey;
}

QByteArray bomb()
{
    // 64 MiB of zero bytes (64 << 20), which compresses to very little, so the refusal expected is
    // for output far larger than the package.
    return QByteArray(64 << 20, '\0');
}

// Rows built without sign() expect the entry's own fault rather than the missing signature, so
// those entry checks must be reported first; EmptyTar, with no entries at all, gets the signature
// refusal.
const HostileCase hostileCases[] = {
    {"FlippedByte",
     [](const QString& p) { PackageBuilder().file("glintpen", "new program").sign().flipByte("glintpen").write(p); },
     "does not match its manifest"},
    {"FileNotInManifest",
     [](const QString& p) { PackageBuilder().file("glintpen", "new").sign().file("extra", "x").write(p); },
     "not listed in its manifest"},
    {"OtherKey", [](const QString& p) { PackageBuilder().file("glintpen", "new").sign(otherKey()).write(p); },
     "not signed by a known key"},
    {"NoSignature", [](const QString& p) { PackageBuilder().file("glintpen", "new").write(p); }, "not signed"},
    {"DotDot", [](const QString& p) { PackageBuilder().file("../x", "evil").write(p); }, "leaves"},
    {"DotDotInside", [](const QString& p) { PackageBuilder().file("a/../../x", "evil").write(p); }, "leaves"},
    {"Absolute", [](const QString& p) { PackageBuilder().file("/etc/x", "evil").write(p); }, "absolute"},
    {"SymlinkThenFileThroughIt",
     [](const QString& p) {
         // A link entry pointing outside, then a file written through it; the refusal must name
         // the symbolic link.
         PackageBuilder()
             .entry(TestEntry::symLink("lnk", "/tmp"))
             .file("lnk/x", "evil")
             .write(p);
     },
     "symbolic link"},
    {"HardLink",
     [](const QString& p) {
         PackageBuilder().file("a", "1").entry(TestEntry::hardLink("b", "a")).write(p);
     },
     "hard link"},
    {"Device", [](const QString& p) { PackageBuilder().entry(TestEntry::device("null")).write(p); },
     "device"},
    {"Fifo", [](const QString& p) { PackageBuilder().entry(TestEntry::fifo("pipe")).write(p); }, "FIFO"},
    {"NameNotUtf8", [](const QString& p) { PackageBuilder().file("bad\xff\xfe", "x").write(p); }, "not UTF-8"},
    {"GzipBomb", [](const QString& p) { PackageBuilder().file("zeros", bomb()).sign().write(p); }, "far more"},
    {"TruncatedGzip",
     [](const QString& p) {
         // After writing 300000 bytes of content, the last 1000 bytes of the package file are cut
         // off so the compressed stream ends early; the fragment omits the first letter so both
         // "Truncated" and "truncated" match.
         QByteArray data(300000, '\0');
         for (qsizetype i = 0; i < data.size(); ++i)
             data[i] = char(i * 131 % 251);
         PackageBuilder().file("glintpen", data).sign().write(p);
         QFile file(p);
         file.resize(file.size() - 1000);
     },
     "runcated"},
    {"EmptyTar", [](const QString& p) { PackageBuilder().write(p); }, "not signed"},
};

// Runs the whole refusal test once per table row.
class HostilePackageTest : public UnpackAndPrepareUpdateTest, public testing::WithParamInterface<HostileCase>
{
};

TEST_P(HostilePackageTest, IsRefusedWithNothingChangedInTheProgramFolder)
{
    // The snapshot is taken after the package is built, so the comparison covers only what
    // UnpackAndPrepareUpdate does.
    GetParam().build(packagePath());
    const auto before = folderContents(programFolder());

    try {
        UnpackAndPrepareUpdate(request());
        // Reaching this line means nothing was thrown, which counts as acceptance.
        FAIL() << "accepted";
    } catch (const EUpdateError& error) {
        EXPECT_TRUE(QString::fromStdString(error.what()).contains(GetParam().messagePart)) << error.what();
    }

    EXPECT_EQ(folderContents(programFolder()), before);
    EXPECT_TRUE(extractionFolders(tempFolder()).isEmpty()) << "the extraction folder is removed";
    // Looks in the fixture folder for a file named x, the name the path-traversal rows try to
    // create.
    EXPECT_FALSE(QFile::exists(FDir.path() + "/x")) << "nothing written beside the folders";
}

// Names each instantiated test after its row, e.g. the suffix DotDot.
INSTANTIATE_TEST_SUITE_P(Table, HostilePackageTest, testing::ValuesIn(hostileCases),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

TEST_F(UnpackAndPrepareUpdateTest, RefusalKeepsAnEarlierParameterFileAsItWas)
{
    // A parameter file from an earlier run must survive a refused package unchanged, so refusal
    // may not write or truncate it first.
    writeFile(inProgram("onlineupdate.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><inifile/>");
    PackageBuilder().file("glintpen", "new").sign(otherKey()).write(packagePath());
    EXPECT_THROW(UnpackAndPrepareUpdate(request()), EUpdateError);
    EXPECT_EQ(readFile(inProgram("onlineupdate.xml")), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><inifile/>");
}

TEST_F(UnpackAndPrepareUpdateTest, RefusalIsShownInTheActiveLanguage)
{
    // Builds a fresh package for each call and returns the refusal text, or an empty string if
    // nothing was thrown so the startsWith checks fail.
    const auto messageFor = [&](const QString& language) {
        PackageBuilder().file("glintpen", "new").sign(otherKey()).write(packagePath());
        try {
            UnpackAndPrepareUpdate(request(language));
        } catch (const EUpdateError& error) {
            return QString::fromStdString(error.what());
        }
        return QString();
    };
    EXPECT_TRUE(messageFor("German").startsWith("Das Update-Paket ist nicht vom Hersteller signiert"));
    EXPECT_TRUE(messageFor("English").startsWith("The update package is not signed by the maker"));
}

} // namespace

namespace {

TEST_F(UnpackAndPrepareUpdateTest, UpdaterOnlyInASubFolderLeavesTheOldOneInPlace)
{
    // An updater below a sub folder is an ordinary package file; only a top-level entry replaces
    // the program folder's updater.
    PackageBuilder().file("sub/OnlineUpdate", "nested updater").sign().write(packagePath());
    UnpackAndPrepareUpdate(request());
    EXPECT_EQ(readFile(inProgram("OnlineUpdate")), "old updater");
}

TEST_F(UnpackAndPrepareUpdateTest, StartUpdaterRunsTheProgramFolderUpdaterThereWithoutArguments)
{
    const QString marker = FDir.path() + "/updater.marker";
    // The script records its working folder and its argument count ($#) in the marker, so one line
    // shows where and how it was started.
    writeFile(inProgram(UpdaterFileName()), "#!/bin/sh\necho \"$(pwd) $#\" > '" + marker.toUtf8() + "'\n");
    QFile::setPermissions(inProgram(UpdaterFileName()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    StartUpdater(programFolder() + "/");

    // The script runs in its own process, so the test polls for the marker every 50 ms for up to
    // 30 seconds.
    const QDeadlineTimer deadline(30000);
    while (!QFile::exists(marker) && !deadline.hasExpired())
        QThread::msleep(50);
    // The expected text is the canonical program folder followed by " 0", zero being the argument
    // count.
    EXPECT_EQ(readFile(marker).trimmed(), QFileInfo(programFolder()).canonicalFilePath().toUtf8() + " 0");
}

} // namespace
