/*
 * Unit tests, run without a server, of the update protocol helpers, the update description parser
 * and the module file preparation. Index, check and submit texts are fed in as line lists. Results
 * and the exact EUpdateError texts are compared through Message.
 */
#include "ModuleFile.h"
#include "OnlineUpdate.h"
#include "TestEnvironment.h"
#include "UpdateDescription.h"
#include "UpdateError.h"
#include "UpdateProtocol.h"
#include "UpdateServerProcess.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace UpdateProtocol;

namespace {

// Runs the action and returns the EUpdateError text, or an empty string when nothing is thrown;
// other exceptions pass through.
QString Message(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EUpdateError& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

TEST(UpdateProtocol, PlaceholdersInOrderAndAnyCase)
{
    int modFileCalls = 0;
    // Counts its calls, and its result contains a placeholder, which shows whether replaced text
    // gets searched again.
    auto modFile = [&] {
        ++modFileCalls;
        return QStringLiteral("MOD<lang>");
    };
    // ClientVersion becomes 3, and LANG and lang both take the language.
    EXPECT_EQ(ReplacePlaceholders("a=<ClientVersion>&b=<LANG>&c=<lang>", "German", modFile), "a=3&b=German&c=German");
    EXPECT_EQ(modFileCalls, 0) << "the module file is only made when asked for";
    EXPECT_EQ(ReplacePlaceholders("<modfile>|<MODFILE>", "English", modFile), "MOD<lang>|MOD<lang>")
        << "the module file comes last, so its text is not searched again";
    EXPECT_EQ(modFileCalls, 1);
}

TEST(UpdateProtocol, ReplyProtectionAndMaintenance)
{
    // Crypt=1 in the URL asks for protected replies; crypt=0 does not.
    EXPECT_TRUE(AsksForProtection("http://x/check?Crypt=1"));
    EXPECT_FALSE(AsksForProtection("http://x/check?crypt=0"));
    // Unprotected replies are read as Latin-1, so byte 0xE9 becomes é.
    EXPECT_EQ(ReplyText("caf\xe9", false, {}), QString::fromUtf8("café")) << "8-bit text";
    EXPECT_EQ(Message([] { CheckMaintenance("under construction, back soon"); }),
        "Maintenance work on updateserver, please try again later.");
    // Only a reply that starts exactly with lower-case "under construction" counts as maintenance.
    EXPECT_TRUE(Message([] { CheckMaintenance(" under construction"); }).isEmpty());
    EXPECT_TRUE(Message([] { CheckMaintenance("Under construction"); }).isEmpty());
}

TEST(UpdateProtocol, IndexAndCheckReply)
{
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd\r\n"), QStringList({"a", "b", "c", "d"}));
    // The one line that is a URL is chosen; a list without one is rejected.
    EXPECT_EQ(CheckUrlOfIndex({"junk", "", "http://x/check", "?"}), "http://x/check");
    EXPECT_EQ(Message([] { CheckUrlOfIndex({"a", "b", "c"}); }), "Received URL's not valid!");

    // Two lines: the submit URL and a numeric bandwidth limit, with no fields.
    const TCheckReply two = ParseCheckReply({"http://x/submit", "2048"});
    EXPECT_EQ(two.SubmitUrl, "http://x/submit");
    EXPECT_EQ(two.BandwidthLimit, 2048);
    EXPECT_TRUE(two.Fields.isEmpty());

    // The lines between the first and the last are form fields, split at the first '='; the last
    // line, fast, is not a number, so the limit is 0.
    const TCheckReply fields = ParseCheckReply({"u", "a=1", "B=2", "A=3", "c", "d=x=y", "fast"});
    EXPECT_EQ(fields.BandwidthLimit, 0) << "not a number";
    // A=3 keeps its own spelling but takes the value of the earlier a, so names are compared
    // without case.
    const QList<QPair<QString, QString>> expected{{"a", "1"}, {"B", "2"}, {"A", "1"}, {"c", ""}, {"d", "x=y"}};
    EXPECT_EQ(fields.Fields, expected) << "a repeated name sends its first value";
    // Fewer than two lines are invalid.
    EXPECT_EQ(Message([] { ParseCheckReply({}); }), "Received data not valid!");
    EXPECT_EQ(Message([] { ParseCheckReply({"only"}); }), "Received data not valid!");
}

TEST(UpdateProtocol, ClientProperties)
{
    // Ensures no proxy from the environment reaches the client.
    clearProxyEnvironment();
    TOnlineUpdate client;
    const struct { const char* in; const char* out; } servers[] = {
        {"update.example/index", "http://update.example/index"},
        {"http://update.example/", "http://update.example/"},
        {"HTTP://update.example/", "http://HTTP://update.example/"},
        {"https://update.example/", "https://update.example/"},
    };
    for (const auto& s : servers) {
        client.SetUpdateServer(s.in);
        EXPECT_EQ(client.UpdateServer(), s.out);
    }
    // The root path gets one trailing slash, never two.
    client.SetApplicationRootPath("/opt/glintpen");
    EXPECT_EQ(client.ApplicationRootPath(), "/opt/glintpen/");
    client.SetApplicationRootPath("/opt/glintpen/");
    EXPECT_EQ(client.ApplicationRootPath(), "/opt/glintpen/");
    EXPECT_EQ(client.BandwidthLimit(), 0);
    EXPECT_TRUE(client.TransferKey().isEmpty());
}

TEST(UpdateDescription, ModulesFilesAndCaptions)
{
    // Latin-1 decoding keeps the caption's UTF-8 bytes as one character each; the parser turns
    // them back into Zähler.
    const QStringList lines = SplitLines(QString::fromLatin1(
        "<?xml version=\"1.0\"?>\r\n<anything>\r\n"
        "<module id=\"7\" name=\"pen\" caption=\"Z\xc3\xa4hler\" version=\"2\" state=\"Beta\">"
        "<change description=\"one\"/><other/><file path=\"a/b\" name=\"f\" para1=\"p\" fmask=\"261\" update=\"TrUe\"/></module>\r\n"
        "<skipped/><module id=\"x\" name=\"noCaption\"><file name=\"g\" update=\"yes\"/></module>\r\n"
        "</anything>"));
    const QList<TModule> modules = ParseUpdateDescription(lines);
    ASSERT_EQ(modules.size(), 2);
    EXPECT_EQ(modules[0].ID, 7);
    EXPECT_EQ(modules[0].Caption, QString::fromUtf8("Zähler"));
    EXPECT_EQ(modules[0].Changes, QStringList({"one"}));
    EXPECT_TRUE(modules[0].Updated);
    ASSERT_EQ(modules[0].Files.size(), 1);
    EXPECT_EQ(modules[0].Files[0].Path, QDir::toNativeSeparators("a/b"));
    // Three parameters; the ones not given are empty.
    EXPECT_EQ(modules[0].Files[0].Params, QStringList({"p", "", ""}));
    // fmask 261 is 0x105, so 5 remains.
    EXPECT_EQ(modules[0].Files[0].Flags, 5) << "the low byte of fmask";
    // A non-numeric id becomes -1, a missing caption falls back to the name, and update="yes" is
    // not true while TrUe is.
    EXPECT_EQ(modules[1].ID, -1);
    EXPECT_EQ(modules[1].Caption, "noCaption");
    EXPECT_FALSE(modules[1].Updated);

    EXPECT_EQ(Message([] { ParseUpdateDescription({}); }), "New download informations not received.");
    // Malformed XML gives a message that starts with this text.
    EXPECT_TRUE(Message([] { ParseUpdateDescription({"<a><b></a>"}); }).startsWith("Update informations not readable"));
}

TEST(ModuleFile, MissingFilesMarkedChangesDropped)
{
    // here and sub/there exist, while sub/gone and x/y/z do not; the module file starts with a
    // byte order mark and carries a change entry.
    const QString root = testenv::root() + "/modulefile/";
    QDir(root).removeRecursively();
    QDir().mkpath(root + "sub");
    writeFile(root + "here", "x");
    writeFile(root + "sub/there", "x");
    writeFile(root + "onlineupdate.dou",
        "\xef\xbb\xbf<update><module id=\"1\" version=\"1\"><change description=\"c\"/>"
        "<file path=\"\" name=\"here\"/><file path=\"sub\" name=\"there\"/><file path=\"sub\" name=\"gone\"/></module>"
        "<module id=\"2\"><file path=\"x/y\" name=\"z\"/></module></update>");
    // Files missing on disk are marked download="true", and change entries are dropped from the
    // text to send.
    const TModuleFile prepared = PrepareModuleFile(root);
    const QString text = prepared.Lines.join("\n");
    EXPECT_TRUE(prepared.Lines.value(0).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_EQ(text.count("download=\"true\""), 2);
    QDomDocument sent;
    ASSERT_TRUE(sent.setContent(text));
    const QDomNodeList files = sent.elementsByTagName("file");
    QStringList marked;
    for (int i = 0; i < files.size(); ++i)
        if (files.at(i).toElement().attribute("download") == "true")
            marked << files.at(i).toElement().attribute("name");
    EXPECT_EQ(marked, QStringList({"gone", "z"}));
    EXPECT_FALSE(text.contains("change"));
    // The parsed installed document is kept for the version lookups below.
    EXPECT_FALSE(prepared.Installed.isNull());

    EXPECT_EQ(FindInstalled(prepared.Installed, "1").Version, "1");
    EXPECT_TRUE(FindInstalled(prepared.Installed, "01").Version.isEmpty()) << "ids compared as text";

    // A damaged module file gives nothing to send and no installed document.
    writeFile(root + "onlineupdate.dou", "<update><module");
    EXPECT_TRUE(PrepareModuleFile(root).Lines.isEmpty());
    EXPECT_TRUE(PrepareModuleFile(root).Installed.isNull());
}

} // namespace
