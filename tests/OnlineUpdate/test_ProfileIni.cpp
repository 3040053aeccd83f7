/*
 * Checks TProfileIniFile against a settings file in a fresh temporary directory. Writes produce
 * plain key=value lines in a file with only owner permissions. Edits keep foreign sections, keys
 * and comments. Section and key names match without regard to case, and values are trimmed.
 * Missing files, sections and keys fall back to the default, and integers and booleans are parsed
 * with prefixes. A failing write or a value with a line break throws EIniFileException and leaves
 * the file untouched.
 */
#include "ProfileIni.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ProfileIniTest : public testing::Test
{
protected:
    QString Path() const { return dir.filePath(QStringLiteral("settings.ini")); }

    // Writes raw bytes so a test controls the exact layout, including CR LF endings and comment
    // lines. The ASSERT only returns from this helper, not from the calling test.
    void Store(const QByteArray& content) const
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray Stored() const
    {
        QFile file(Path());
        // A missing file reads as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // QTemporaryDir removes its directory when the fixture is destroyed, so every test starts
    // without settings.ini.
    QTemporaryDir dir;
};

TEST_F(ProfileIniTest, WritesPlainLinesToANewOwnerOnlyFile)
{
    TProfileIniFile ini(Path());
    // The value contains =, a double quote and a backslash, and is expected to be stored verbatim
    // with no quoting or escaping.
    ini.WriteString("HTTPProxy", "ProxyHost", R"(a=b"c\d)");
    ini.WriteInteger("HTTPProxy", "ProxyPort", 8080);
    ini.WriteBool("HTTPProxy", "UseProxy", true);
    EXPECT_EQ(Stored(), QByteArray("[HTTPProxy]\nProxyHost=a=b\"c\\d\nProxyPort=8080\nUseProxy=1\n"));
    // The new file has read and write bits for its owner only, with no group or other bits.
    EXPECT_EQ(QFile::permissions(Path()), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(ini.ReadString("HTTPProxy", "ProxyHost", "x"), QString(R"(a=b"c\d)"));
}

TEST_F(ProfileIniTest, KeepsForeignSectionsKeysAndComments)
{
    Store("; made by hand\n[Other]\nforeign = 1\n\n[HTTPProxy]\nKeep=me\nProxyPort=1\n\n[Last]\nx=y\n");
    TProfileIniFile ini(Path());
    ini.WriteInteger("HTTPProxy", "ProxyPort", 3128);
    ini.WriteString("HTTPProxy", "ProxyUser", "bob");
    ini.WriteString("New", "k", "v");
    // ProxyPort is replaced in place. ProxyUser is appended at the end of its section, before the
    // blank line that separates it from Last. The new section is added at the end of the file
    // after a blank line.
    EXPECT_EQ(Stored(), QByteArray("; made by hand\n[Other]\nforeign = 1\n\n[HTTPProxy]\nKeep=me\nProxyPort=3128\n"
                                   "ProxyUser=bob\n\n[Last]\nx=y\n\n[New]\nk=v\n"));
    // Spaces around the = are trimmed, so "foreign = 1" reads as "1".
    EXPECT_EQ(ini.ReadString("Other", "foreign", ""), QStringLiteral("1"));
}

TEST_F(ProfileIniTest, MatchesNamesWithoutCaseAndTrimsValues)
{
    Store("[httpproxy]\r\n  proxyhost =  proxy.example  \r\nProxyUser=a b\r\n");
    TProfileIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("HTTPProxy", "ProxyHost", ""), QStringLiteral("proxy.example"));
    EXPECT_EQ(ini.ReadString("HTTPPROXY", "proxyuser", ""), QStringLiteral("a b"));

    // The key is spelled differently from the stored one, but the existing line is updated rather
    // than a second key or section being added.
    ini.WriteString("HTTPProxy", "PROXYHOST", "other");
    EXPECT_EQ(ini.ReadString("httpproxy", "ProxyHost", ""), QStringLiteral("other"));
    EXPECT_EQ(Stored().count("other"), 1);
    EXPECT_EQ(Stored().count("["), 1) << "no second section";
}

TEST_F(ProfileIniTest, DefaultsForMissingFileSectionOrKey)
{
    TProfileIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("HTTPProxy", "ProxyHost", "def"), QStringLiteral("def"));
    EXPECT_EQ(ini.ReadInteger("HTTPProxy", "ProxyPort", 7), 7);
    // The file is written after ini was constructed, so each read is expected to see the file as
    // it is on disk at that moment.
    Store("[HTTPProxy]\nProxyHost=\n");
    EXPECT_EQ(ini.ReadString("HTTPProxy", "ProxyHost", "def"), QString()) << "an empty value is a value";
    EXPECT_EQ(ini.ReadString("HTTPProxy", "ProxyUser", "def"), QStringLiteral("def"));
    EXPECT_EQ(ini.ReadString("Other", "ProxyHost", "def"), QStringLiteral("def"));
}

TEST_F(ProfileIniTest, ReadsIntegersAndBooleans)
{
    const struct
    {
        const char* text;
        int value;
    } cases[] = {
        {"8080", 8080}, {"-5", -5}, {"0x1F", 31}, {"0X1f", 31}, {"$10", 16}, {"$FFFFFFFF", -1},
        {"12a", 99}, {"", 99}, {"abc", 99}, {"0x", 99}, {"4294967296", 99}, {"1.5", 99},
    };
    TProfileIniFile ini(Path());
    for (const auto& c : cases) {
        Store(QByteArray("[S]\nK=") + c.text + "\n");
        EXPECT_EQ(ini.ReadInteger("S", "K", 99), c.value) << c.text;
    }

    const struct
    {
        const char* text;
        bool value;
    } flags[] = {{"1", true}, {"0", false}, {"2", true}, {"x", false}, {"", false}};
    for (const auto& c : flags) {
        Store(QByteArray("[S]\nK=") + c.text + "\n");
        EXPECT_EQ(ini.ReadBool("S", "K", false), c.value) << c.text;
    }
}

TEST_F(ProfileIniTest, WriteErrorNamesTheFile)
{
    // The missing subdirectory makes the write fail.
    const QString path = dir.filePath(QStringLiteral("missing/settings.ini"));
    TProfileIniFile ini(path);
    try {
        ini.WriteString("S", "K", "V");
        FAIL() << "no error";
    } catch (const EIniFileException& error) {
        // The exception text must contain the full path of the file.
        EXPECT_NE(QString::fromStdString(error.what()).indexOf(path), -1) << error.what();
    }
}

TEST_F(ProfileIniTest, RefusesLineBreaksThatWouldAddEntries)
{
    Store("[S]\nK=old\n");
    TProfileIniFile ini(Path());
    // A value with line breaks could inject a section, and a key containing = could split the
    // line. Both are rejected, and the stored file stays byte for byte the same.
    EXPECT_THROW(ini.WriteString("S", "K", "x\n[Evil]\nk=v"), EIniFileException);
    EXPECT_THROW(ini.WriteString("S", "K=1", "x"), EIniFileException);
    EXPECT_EQ(Stored(), QByteArray("[S]\nK=old\n"));
}

} // namespace
