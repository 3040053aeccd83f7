/*
 * Tests the release manifest, its signatures and the command-line release tool. A manifest maps
 * file names to a size and a SHA-256 digest. It serializes to versioned text with one line per
 * file, and it parses only text of exactly that form. A signature over the manifest verifies with
 * any one key from a list of public keys. ReleaseToolTest runs the built tool as a process through
 * keygen, sign and verify on a release folder, then checks packages built from its output.
 */
#include "ReleaseManifest.h"
#include "ReleaseSignature.h"
#include "ToolsError.h"
#include "UpdateFixture.h"

#include <QProcess>

namespace {

TReleaseManifest::TEntry entryOf(const QByteArray& data)
{
    // The size and digest of the given bytes, as a manifest entry.
    return {data.size(), Sha256(data)};
}

TEST(ReleaseManifestTest, SerializesSortedAndParsesBack)
{
    TReleaseManifest manifest;
    manifest.Add("translations/de.qm", entryOf("de"));
    manifest.Add("glintpen", entryOf("program"));
    const QByteArray text = manifest.Serialize();
    // "glintpen" comes first although it was added second, so lines are sorted by name; each line
    // holds the hex digest, the size ("program" is 7 bytes) and the name.
    EXPECT_TRUE(text.startsWith("glintpen-manifest 1\n" + Sha256("program").toHex() + " 7 glintpen\n"));
    // Parsing the text and serializing it again gives the same bytes.
    EXPECT_EQ(TReleaseManifest::Parse(text).Serialize(), text);
}

TEST(ReleaseManifestTest, DamagedTextsAreRefused)
{
    const QByteArray line = Sha256("x").toHex() + " 1 a\n";
    // Each text breaks one rule of the format, and every one must throw.
    const QByteArray damaged[] = {
        "",
        line,                                                     // no header
        "glintpen-manifest 2\n" + line,                           // unknown version
        "glintpen-manifest 1\n" + line.chopped(1),                // no final line end
        "glintpen-manifest 1\n" + line + line,                    // listed twice
        "glintpen-manifest 1\n" + Sha256("x").toHex().left(60) + " 1 a\n",
        "glintpen-manifest 1\n" + Sha256("x").toHex() + " x a\n", // size no number
        "glintpen-manifest 1\n" + Sha256("x").toHex() + " 1 ../a\n",
        "glintpen-manifest 1\n" + Sha256("x").toHex() + " 1 /a\n",
        "glintpen-manifest 1\n" + Sha256("x").toHex() + " 1 a//b\n",
    };
    for (const QByteArray& text : damaged)
        EXPECT_THROW(TReleaseManifest::Parse(text), ToolsError) << text.constData();
}

TEST(ReleaseManifestTest, CheckFileNamesTheFault)
{
    TReleaseManifest manifest;
    manifest.Add("a", entryOf("abc"));
    // Name, size and digest must all match; changing any one of them throws.
    EXPECT_NO_THROW(manifest.CheckFile("a", 3, Sha256("abc")));
    EXPECT_THROW(manifest.CheckFile("a", 3, Sha256("abd")), ToolsError);
    EXPECT_THROW(manifest.CheckFile("a", 4, Sha256("abc")), ToolsError);
    EXPECT_THROW(manifest.CheckFile("b", 3, Sha256("abc")), ToolsError);
}

TEST(ReleaseSignatureTest, OnlyTheRightKeyAndTheExactBytesVerify)
{
    const TReleaseKeyPair pair = GenerateReleaseKeyPair();
    const TReleaseKeyPair other = GenerateReleaseKeyPair();
    EXPECT_EQ(ReleasePublicKey(pair.PrivateKey), pair.PublicKey);
    const QByteArray signature = SignRelease("manifest", pair.PrivateKey);
    EXPECT_EQ(ParseReleaseSignature(FormatReleaseSignature(signature)), signature);

    // Verification succeeds when any listed key fits, whatever its position in the list.
    EXPECT_TRUE(VerifyRelease("manifest", signature, {other.PublicKey, pair.PublicKey}));
    EXPECT_FALSE(VerifyRelease("manifest", signature, {other.PublicKey}));
    // A changed letter in the text, a signature cut by one byte, or an empty key list each fail.
    EXPECT_FALSE(VerifyRelease("manifesT", signature, {pair.PublicKey}));
    EXPECT_FALSE(VerifyRelease("manifest", signature.left(63), {pair.PublicKey}));
    EXPECT_FALSE(VerifyRelease("manifest", signature, {}));
    // Text that is not Base64 parses to an empty signature.
    EXPECT_TRUE(ParseReleaseSignature("not base64 !").isEmpty());
}

TEST(ReleaseSignatureTest, KeyFilesSkipCommentsAndRefuseOtherLines)
{
    const QByteArray key(32, 'k');
    // Comment and blank lines are skipped; a key is 32 bytes, so a 31-byte key throws.
    EXPECT_EQ(ParseReleaseKeys("# comment\n\n" + key.toBase64() + "\n"), QList<QByteArray>({key}));
    EXPECT_THROW(ParseReleaseKeys(QByteArray(31, 'k').toBase64()), ToolsError);
    EXPECT_THROW(ParseReleaseKeys("nonsense"), ToolsError);
}

TEST(ReleaseSignatureTest, TheBuildCarriesTheRepositoryTestKey)
{
    // The built-in keys are exactly the public key derived from PackageBuilder's test private key.
    EXPECT_EQ(BuiltInReleaseKeys(), QList<QByteArray>({ReleasePublicKey(PackageBuilder::testPrivateKey())}));
}

class ReleaseToolTest : public UpdateFixture
{
protected:
    int run(const QStringList& arguments, QByteArray* output = nullptr)
    {
        QProcess tool;
        tool.start(GLINTPEN_RELEASE_TOOL, arguments);
        // A tool that hangs fails this check after 60 seconds, but the test still reads its exit
        // code.
        EXPECT_TRUE(tool.waitForFinished(60000));
        if (output)
            *output = tool.readAllStandardOutput() + tool.readAllStandardError();
        return tool.exitCode();
    }
};

TEST_F(ReleaseToolTest, KeygenSignAndVerifyAgree)
{
    const QString release = FDir.path() + "/release";
    writeFile(release + "/release.xml", R"(<release>
  <module id="1" name="glintpen" caption="Glintpen" version="1.0.1.0" state="Release">
    <change description="Strokes follow the pointer at once"/>
    <file path="" name="glintpen" para1="" para2="" para3="" fmask="0"/>
    <file path="translations" name="de.qm" fmask="0"/>
  </module>
</release>)");
    writeFile(release + "/files/glintpen", "new program");
    writeFile(release + "/files/translations/de.qm", "deutsch");

    const QString key = FDir.path() + "/maker.key";
    const QString pub = FDir.path() + "/maker.pub";
    ASSERT_EQ(run({"keygen", key, pub}), 0);
    // The mask selects the group and other permission bits, and all of them must be clear.
    EXPECT_EQ(QFile::permissions(key) & 0x0077, 0) << "the private key is the owner's alone";
    EXPECT_NE(run({"keygen", key, pub}), 0) << "an existing key is never overwritten";

    ASSERT_EQ(run({"sign", "--key", key, release}), 0);
    const QByteArray manifest = readFile(release + "/manifest.txt");
    // Lines are sorted by name, with 11 bytes for "new program" and 7 for "deutsch".
    EXPECT_EQ(manifest, "glintpen-manifest 1\n" + Sha256("new program").toHex() + " 11 glintpen\n"
                            + Sha256("deutsch").toHex() + " 7 translations/de.qm\n");

    // The package the server would build from it.
    PackageBuilder good;
    // The package holds only glintpen of the two listed files, and it is still expected to verify.
    good.file("glintpen", "new program").file("manifest.txt", manifest).file("manifest.sig",
                                                                             readFile(release + "/manifest.sig"));
    good.write(packagePath());
    QByteArray output;
    EXPECT_EQ(run({"verify", "--keys", pub, packagePath()}, &output), 0) << output.constData();
    // Without --keys only the built-in keys are tried, and none of them matches the key just
    // generated.
    EXPECT_NE(run({"verify", packagePath()}, &output), 0) << "the build's keys do not know the new key";
    EXPECT_TRUE(output.contains("not signed by a known key")) << output.constData();

    PackageBuilder changed;
    // The same manifest and signature, but glintpen's content and size have changed, so
    // verification must fail on that file's entry.
    changed.file("glintpen", "new programme").file("manifest.txt", manifest).file("manifest.sig",
                                                                                 readFile(release + "/manifest.sig"));
    changed.write(packagePath());
    EXPECT_NE(run({"verify", "--keys", pub, packagePath()}, &output), 0);
    EXPECT_TRUE(output.contains("does not match")) << output.constData();
}

TEST_F(ReleaseToolTest, VerifyUsesTheBuiltInKeysByDefault)
{
    // The package is signed with a key the build knows, so verify passes without --keys.
    PackageBuilder().file("glintpen", "new").sign().write(packagePath());
    QByteArray output;
    EXPECT_EQ(run({"verify", packagePath()}, &output), 0) << output.constData();
}

} // namespace
