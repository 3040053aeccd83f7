/*
 * Tests the extractor that unpacks an update package into a folder and records the run in
 * onlineupdate.xml in the program folder. Each test writes a package with PackageBuilder,
 * configures the shared extractor through prepared, and runs Execute. It then inspects the
 * unpacked files, the parameter file and whether the package is still there. Success deletes the
 * package, while the abort and truncation failures keep it. Aborts, truncation, damage and size
 * limits each raise a distinct error type.
 */
#include "OnlineUpdateTarGzExtractor.h"
#include "UpdateFixture.h"
#include "XMLIniFile.h"

#include <QFileInfo>

#include <vector>

namespace {

class TarGzExtractorTest : public UpdateFixture
{
protected:
    // Ends with a slash, and the parameter file stores it in this form.
    QString extractFolder() const { return FDir.path() + "/out/"; }

    void SetUp() override
    {
        UpdateFixture::SetUp();
        QDir().mkpath(extractFolder());
    }

    TOnlineUpdateTarGzExtractor& prepared()
    {
        FExtractor.SetTarGzFileName(packagePath());
        FExtractor.SetExtractDirectory(extractFolder());
        FExtractor.SetApplicationRootPath(programFolder());
        FExtractor.SetFileToStart(inProgram("glintpen"));
        // Asks for the parameter file so that later reads find it.
        FExtractor.SetCreateParamFile(true);
        return FExtractor;
    }

    QString param(const QString& key) const
    {
        TXMLIniFile ini(inProgram("onlineupdate.xml"));
        ini.Close();
        return ini.ReadString("OnlineUpdate", key, "<none>");
    }

    TOnlineUpdateTarGzExtractor FExtractor;
};

TEST_F(TarGzExtractorTest, MissingNamesFailBeforeAnythingIsOpened)
{
    TTarGzExtractor extractor;
    // The package name is checked first and the target folder second, each with its own message.
    try {
        extractor.Execute();
        FAIL();
    } catch (const EUpdateError& e) {
        EXPECT_STREQ(e.what(), "TarGz Filename not set.");
    }
    extractor.SetTarGzFileName(packagePath());
    try {
        extractor.Execute();
        FAIL();
    } catch (const EUpdateError& e) {
        EXPECT_STREQ(e.what(), "Directory to extract not set.");
    }
}

TEST_F(TarGzExtractorTest, UnpacksEveryEntryCountsFoldersAndWritesTheParameterFile)
{
    // Four entries: one stored folder and three files.
    PackageBuilder()
        .entry(TestEntry::folder("translations"))
        .file("translations/de.qm", "deutsch")
        .file("glintpen", "#!/bin/sh\n", 0755)
        .file("docs/readme.txt", "hello") // folder not stored: made on the way
        .write(packagePath());

    auto& extractor = prepared();
    extractor.SetLanguage("English");
    extractor.SetWriteParamFile(false);
    extractor.Execute();

    // The stored folder counts as an entry, so the count is 4, not 3.
    EXPECT_EQ(extractor.FileCount(), 4);
    EXPECT_EQ(extractor.ExtractedFiles(),
              QStringList({"translations/", "translations/de.qm", "glintpen", "docs/readme.txt"}))
        << "names as stored, folders included";
    EXPECT_EQ(readFile(extractFolder() + "translations/de.qm"), "deutsch");
    EXPECT_EQ(readFile(extractFolder() + "docs/readme.txt"), "hello");
    // Mode 0755 is kept, and the file stored without a mode is not executable.
    EXPECT_TRUE(QFileInfo(extractFolder() + "glintpen").isExecutable());
    EXPECT_FALSE(QFileInfo(extractFolder() + "docs/readme.txt").isExecutable());
    EXPECT_FALSE(QFile::exists(packagePath())) << "the package is deleted after success";

    TXMLIniFile ini(inProgram("onlineupdate.xml"));
    ini.Close();
    QStringList keys;
    ini.ReadSection("OnlineUpdate", keys);
    // The keys appear in the order they were written.
    EXPECT_EQ(keys, QStringList({"ApplicationRootPath", "ExtractedPath", "FileToStart", "FileCount", "Params",
                                 "WriteParamFile", "Language"}));
    // A slash is appended to the root path, while the extract folder is stored as given.
    EXPECT_EQ(ini.ReadString("OnlineUpdate", "ApplicationRootPath", ""), programFolder() + "/");
    EXPECT_EQ(ini.ReadString("OnlineUpdate", "ExtractedPath", ""), extractFolder());
    EXPECT_EQ(ini.ReadString("OnlineUpdate", "FileToStart", ""), inProgram("glintpen"));
    EXPECT_EQ(ini.ReadString("OnlineUpdate", "FileCount", ""), "4");
    // The default "x" shows that the key exists with an empty value.
    EXPECT_EQ(ini.ReadString("OnlineUpdate", "Params", "x"), "");
    // Stored as "0" because SetWriteParamFile(false) was called.
    EXPECT_EQ(ini.ReadString("OnlineUpdate", "WriteParamFile", ""), "0");
    EXPECT_EQ(ini.ReadString("OnlineUpdate", "Language", ""), "English");
}

TEST_F(TarGzExtractorTest, ExistingParameterFileKeepsOtherKeysAndAnOlderLanguage)
{
    {
        TXMLIniFile ini(inProgram("onlineupdate.xml"));
        ini.WriteString("OnlineUpdate", "Language", "German");
        ini.WriteString("OnlineUpdate", "Custom", "kept");
        ini.WriteString("Other", "Key", "also kept");
        ini.Close();
    }
    PackageBuilder().file("a", "1").write(packagePath());
    // An empty language keeps the stored "German"; other keys and sections survive, while
    // FileCount is rewritten to 1.
    prepared().Execute(); // Language left empty

    EXPECT_EQ(param("Language"), "German");
    EXPECT_EQ(param("Custom"), "kept");
    EXPECT_EQ(param("FileCount"), "1");
    TXMLIniFile ini(inProgram("onlineupdate.xml"));
    ini.Close();
    EXPECT_EQ(ini.ReadString("Other", "Key", ""), "also kept");
}

TEST_F(TarGzExtractorTest, EmptyTarCountsNothingYetWritesTheParameterFileAndDeletesThePackage)
{
    // A package with no entries still succeeds.
    PackageBuilder().write(packagePath());
    auto& extractor = prepared();
    extractor.Execute();
    EXPECT_EQ(extractor.FileCount(), 0);
    EXPECT_TRUE(extractor.ExtractedFiles().isEmpty());
    EXPECT_FALSE(extractor.ContainsFile("OnlineUpdate"));
    EXPECT_EQ(param("FileCount"), "0");
    EXPECT_FALSE(QFile::exists(packagePath()));
}

TEST_F(TarGzExtractorTest, PlainTarIsReadToo)
{
    // The second argument asks for an uncompressed tar.
    PackageBuilder().file("a.txt", "plain").write(packagePath(), true);
    prepared().Execute();
    EXPECT_EQ(readFile(extractFolder() + "a.txt"), "plain");
}

TEST_F(TarGzExtractorTest, ContainsFileSearchesEveryStoredNameCaseSensitively)
{
    PackageBuilder().file("sub/OnlineUpdate", "x").write(packagePath());
    auto& extractor = prepared();
    extractor.Execute();
    // A name inside a subfolder is found by its last part, but only with the same case.
    EXPECT_TRUE(extractor.ContainsFile("OnlineUpdate"));
    EXPECT_FALSE(extractor.ContainsFile("onlineupdate"));
}

TEST_F(TarGzExtractorTest, ProgressRisesToOneHundredAndAbortStops)
{
    // 3 MiB per file, so extraction reports progress several times.
    QByteArray big(3 << 20, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char((i * 7919) >> 3); // poorly compressible
    PackageBuilder().file("a", big).file("b", big).write(packagePath());

    std::vector<int> seen;
    auto& extractor = prepared();
    extractor.SetOnProgress([&](int progress, bool&) { seen.push_back(progress); });
    extractor.Execute();
    // At least three reports, never falling, and ending at 100.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);

    PackageBuilder().file("a", big).write(packagePath());
    // Asks to abort at the first report above 0; the same extractor is reused for this second run.
    extractor.SetOnProgress([](int progress, bool& abort) { abort = progress > 0; });
    EXPECT_THROW(extractor.Execute(), EUpdateError);
    EXPECT_TRUE(QFile::exists(packagePath())) << "a failed extraction keeps the package";
}

TEST_F(TarGzExtractorTest, TruncatedGzipIsReportedAsTruncatedAndKeepsThePackage)
{
    QByteArray data(200000, 'x');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(i * 31 % 251);
    PackageBuilder().file("a", data).write(packagePath());
    QFile file(packagePath());
    // Cuts the file to half its size, so the gzip stream ends early.
    ASSERT_TRUE(file.resize(file.size() / 2));

    EXPECT_THROW(prepared().Execute(), ETruncatedArchive);
    EXPECT_TRUE(QFile::exists(packagePath()));
    // No parameter file is written when extraction fails.
    EXPECT_FALSE(QFile::exists(inProgram("onlineupdate.xml")));
}

TEST_F(TarGzExtractorTest, DamagedGzipIsAnArchiveError)
{
    writeFile(packagePath(), QByteArray("\x1f\x8b\x08\x00", 4) + QByteArray(600, 'z'));
    // A file that is not a readable package must raise the archive error, not the truncation
    // error.
    EXPECT_THROW(prepared().Execute(), EArchiveError);
}

TEST_F(TarGzExtractorTest, SizeLimitRefusesTheWholePackage)
{
    PackageBuilder().file("a", QByteArray(1000, 'a')).file("b", QByteArray(1000, 'b')).write(packagePath());
    auto& extractor = prepared();
    // The two files total 2000 bytes, which is over the 1500-byte limit.
    extractor.SetMaxUnpackedSize(1500);
    EXPECT_THROW(extractor.Execute(), EUnsafeArchive);
    // The second file is never written.
    EXPECT_FALSE(QFile::exists(extractFolder() + "b"));
}

} // namespace
