/*
 * Checks TXMLIniFile, a store of named sections and keys kept as an XML document, against real
 * files in a temporary directory. Each test either prepares the file with writeFile or lets the
 * store create it, then drives the store through its Read, Write, Delete and Erase methods and
 * inspects the bytes on disk with readFile. The store loads the whole file in its constructor and
 * writes the file back on UpdateFile, on Close, or when it is destroyed. A failure during
 * destruction cannot throw, so it is kept and later collected with TakeReleaseError. Many tests
 * open an inner scope so the destructor has written the file before readFile runs.
 */
#include "XMLIniFile.h"

#include "TestEnvironment.h"
#include "ToolsError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The exact XML declaration the tests expect at the head of each file the store writes. Every
// expected file content is built by prefixing it, so a change to the writer's header shows up in
// all of them.
const QByteArray Declaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";

// Gives each test its own directory under the test environment root. QTemporaryDir deletes that
// directory when the fixture is destroyed, so no file carries over into the next test.
class ToolsXMLIniFile : public testing::Test
{
protected:
    // The default name, settings.xml, is the file most tests use. Tests pass another name when
    // they need a directory or a second path beside it.
    QString path(const QString& name = "settings.xml") const { return FDir.path() + "/" + name; }

    static void writeFile(const QString& fileName, const QByteArray& content)
    {
        QFile file(fileName);
        // A fatal assertion in a void helper returns only from the helper. The calling test goes
        // on, and its later content checks then fail.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static QByteArray readFile(const QString& fileName)
    {
        QFile file(fileName);
        // Returns a marker instead of failing when the file cannot be opened. A missing or
        // unreadable file then shows up as a mismatched comparison; none of the expected contents
        // equals the marker.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // Wraps the out-parameter form of ReadSections so that section lists can be compared inline.
    static QStringList sections(const TXMLIniFile& ini)
    {
        QStringList list;
        ini.ReadSections(list);
        return list;
    }

    QTemporaryDir FDir{testenv::root() + "/xmlini-XXXXXX"};
};

} // namespace

// Loading an absent file must not create it. The empty document reaches the disk only when the
// inner scope ends and the destructor writes it.
TEST_F(ToolsXMLIniFile, MissingFileGivesAnEmptyStoreWrittenAtRelease)
{
    {
        TXMLIniFile ini(path());
        EXPECT_TRUE(sections(ini).isEmpty());
        EXPECT_FALSE(QFile::exists(path())); // nothing is written while loading
    }
    // A root without sections is written in its self-closing form.
    EXPECT_EQ(readFile(path()), Declaration + "<inifile/>");
    // An empty result means the write done by the destructor succeeded and left no error for the
    // caller to collect.
    EXPECT_TRUE(TXMLIniFile::TakeReleaseError().isEmpty());
}

// An empty file and a file with unclosed elements both count as not well-formed. The constructor
// must throw and must leave the bytes exactly as they were.
TEST_F(ToolsXMLIniFile, FileThatIsNotWellFormedFailsAndStaysUntouched)
{
    for (const QByteArray& content : {QByteArray(), QByteArray("<inifile><section name=\"a\">")}) {
        SCOPED_TRACE(content.constData());
        writeFile(path(), content);
        // When a constructor throws, C++ runs no destructor for that object, so the temporary has
        // no chance to write anything back.
        EXPECT_THROW(TXMLIniFile{path()}, ToolsError);
        EXPECT_EQ(readFile(path()), content);
    }
}

TEST_F(ToolsXMLIniFile, UnreadableFileFails)
{
    // A directory with the file's name exists and cannot be read as a file, so construction must
    // throw rather than start an empty store.
    ASSERT_TRUE(QDir().mkpath(path("folder.xml")));
    EXPECT_THROW(TXMLIniFile{path("folder.xml")}, ToolsError);
}

// Sections keep the order in which they were first written, even when writes to two sections
// interleave. Keys keep the same order within their own section.
TEST_F(ToolsXMLIniFile, WritesTheLayoutInTheOrderOfFirstWriting)
{
    {
        TXMLIniFile ini(path());
        ini.WriteString("OnlineUpdate", "ApplicationRootPath", "/opt/old/");
        ini.WriteInteger("OnlineUpdate", "FileCount", 12);
        ini.WriteString("Other", "Key", "value");
        // An empty value is written as a self-closing data element.
        ini.WriteString("OnlineUpdate", "Params", "");
        // Booleans are stored as 0 and 1.
        ini.WriteBool("OnlineUpdate", "WriteParamFile", false);
        ini.WriteBool("Other", "Flag", true);
        // A rewritten key keeps its place and holds one value.
        ini.WriteString("OnlineUpdate", "ApplicationRootPath", "/opt/glintpen/");
        ini.WriteInteger("OnlineUpdate", "FileCount", -3);
    }
    // The writer puts no whitespace or newlines between elements, so the whole document is
    // compared as a single line.
    EXPECT_EQ(readFile(path()),
              Declaration + "<inifile>"
                            "<section name=\"OnlineUpdate\">"
                            "<data name=\"ApplicationRootPath\">/opt/glintpen/</data>"
                            "<data name=\"FileCount\">-3</data>"
                            "<data name=\"Params\"/>"
                            "<data name=\"WriteParamFile\">0</data>"
                            "</section>"
                            "<section name=\"Other\">"
                            "<data name=\"Key\">value</data>"
                            "<data name=\"Flag\">1</data>"
                            "</section>"
                            "</inifile>");
}

// A missing key in an existing section gives the caller's default. A missing section gives
// ReadString an empty string whatever the default, while ReadInteger and ReadBool still return
// their defaults.
TEST_F(ToolsXMLIniFile, MissingSectionAndMissingKeyReadDifferently)
{
    TXMLIniFile ini(path());
    ini.WriteString("S", "K", "v");

    EXPECT_EQ(ini.ReadString("S", "K", "default"), "v");
    EXPECT_EQ(ini.ReadString("S", "missing", "default"), "default");
    EXPECT_EQ(ini.ReadString("missing", "K", "default"), "");
    EXPECT_EQ(ini.ReadInteger("missing", "K", 7), 7);
    EXPECT_TRUE(ini.ReadBool("missing", "K", true));
    EXPECT_EQ(ini.ReadInteger("S", "missing", 7), 7);

    EXPECT_TRUE(ini.ValueExists("S", "K"));
    EXPECT_FALSE(ini.ValueExists("S", "missing"));
    EXPECT_FALSE(ini.ValueExists("missing", "K"));
}

TEST_F(ToolsXMLIniFile, ReadsIntegersAndBooleans)
{
    // Accepted integers are decimal with an optional sign, or hex with a 0x or 0X prefix. Hex is
    // taken as 32 bits, so 0xFFFFFFFF reads as -1. Decimal overflow, a bare prefix, stray
    // characters, leading spaces or empty text all give the default 99. ReadBool is false only for
    // text that parses to 0.
    const struct
    {
        QString text;
        // -2147483647 - 1 spells the smallest int without an out-of-range literal.
        int integer; // default 99
        bool boolean; // default true
    } cases[] = {
        {"42", 42, true},
        {"-7", -7, true},
        {"+5", 5, true},
        {"0", 0, false},
        {"0x1F", 31, true},
        {"0X1f", 31, true},
        {"0xFFFFFFFF", -1, true},
        {"-2147483648", -2147483647 - 1, true},
        {"2147483648", 99, true},
        {"0x", 99, true},
        {"0x1G", 99, true},
        {"12abc", 99, true},
        {" 12", 99, true},
        {"", 99, true},
    };
    TXMLIniFile ini(path());
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        // Each round overwrites the same key, so the store holds one data element and each case
        // reads only its own text.
        ini.WriteString("S", "K", c.text);
        EXPECT_EQ(ini.ReadInteger("S", "K", 99), c.integer);
        EXPECT_EQ(ini.ReadBool("S", "K", true), c.boolean);
    }
    ini.WriteString("S", "K", "no number");
    // Text that is not a number makes ReadBool return the caller's default, here false. The
    // earlier cases could not show this because their default was true.
    EXPECT_FALSE(ini.ReadBool("S", "K", false));
}

// Names that differ only in case are separate sections and separate keys. A lookup needs the exact
// spelling of both names.
TEST_F(ToolsXMLIniFile, NamesAreCaseSensitive)
{
    TXMLIniFile ini(path());
    ini.WriteString("Section", "Key", "1");
    ini.WriteString("section", "Key", "2");
    ini.WriteString("Section", "key", "3");

    EXPECT_EQ(sections(ini), QStringList({"Section", "section"}));
    EXPECT_EQ(ini.ReadString("Section", "Key", ""), "1");
    EXPECT_EQ(ini.ReadString("section", "Key", ""), "2");
    EXPECT_EQ(ini.ReadString("Section", "key", ""), "3");
    EXPECT_EQ(ini.ReadString("section", "key", "none"), "none");
}

// Both list readers replace the list's contents and do not append to them. Keys come in document
// order, not sorted order: b before a.
TEST_F(ToolsXMLIniFile, ListsKeysAndValuesInDocumentOrder)
{
    TXMLIniFile ini(path());
    ini.WriteString("S", "b", "2");
    ini.WriteString("S", "a", "1");

    // The stale entry shows that ReadSection clears the list before filling it.
    QStringList list{"stale"};
    ini.ReadSection("S", list);
    EXPECT_EQ(list, QStringList({"b", "a"}));
    ini.ReadSectionValues("S", list);
    EXPECT_EQ(list, QStringList({"2", "1"}));
    // A missing section leaves an empty list rather than the previous contents.
    ini.ReadSection("missing", list);
    EXPECT_TRUE(list.isEmpty());
    list = QStringList{"stale"};
    ini.ReadSectionValues("missing", list);
    EXPECT_TRUE(list.isEmpty());
}

// Deleting a key or erasing a section that does not exist is a silent no-op.
TEST_F(ToolsXMLIniFile, EraseSectionAndDeleteKey)
{
    TXMLIniFile ini(path());
    ini.WriteString("A", "k1", "1");
    ini.WriteString("A", "k2", "2");
    ini.WriteString("B", "k", "3");

    ini.DeleteKey("A", "k1");
    ini.DeleteKey("A", "missing");
    ini.DeleteKey("missing", "k2");
    QStringList keys;
    ini.ReadSection("A", keys);
    EXPECT_EQ(keys, QStringList({"k2"}));

    ini.EraseSection("B");
    ini.EraseSection("missing");
    EXPECT_EQ(sections(ini), QStringList({"A"}));
}

// Any empty section name or key name throws with this exact message, and the store keeps its
// earlier data unchanged.
TEST_F(ToolsXMLIniFile, EmptyNamesAreRejected)
{
    TXMLIniFile ini(path());
    ini.WriteString("S", "K", "v");
    // Covers an empty section name, an empty key name, and both at once.
    for (const auto& [section, key] : {std::pair<QString, QString>{"", "K"}, {"S", ""}, {"", ""}}) {
        try {
            ini.WriteString(section, key, "x");
            ADD_FAILURE() << "no error";
        } catch (const ToolsError& e) {
            EXPECT_STREQ(e.what(), "TXMLIniFile.WriteString: Attempt to write empty strings!");
        }
    }
    EXPECT_EQ(sections(ini), QStringList({"S"}));
    EXPECT_EQ(ini.ReadString("S", "K", ""), "v");
}

// Values, key names and the section name contain markup characters, quotes, the CDATA terminator,
// whitespace-only text, tabs, all three line-ending styles and non-ASCII text. Each must read back
// exactly after a save and a reload. XML readers turn raw carriage returns into newlines and tabs
// in attributes into spaces, so the stored form has to keep those characters intact.
TEST_F(ToolsXMLIniFile, AnyTextSurvivesAWriteAndReadCycle)
{
    const QStringList values = {
        "a<b>&c",
        "<data name=\"x\">&amp;</data> ]]>",
        "  padded  ",
        "   ",
        "\t",
        "line1\r\nline2\rline3\n",
        QString::fromUtf8("Ümlaut € 漢字"),
    };
    const QString section = "S&<>\"' \t";
    {
        TXMLIniFile ini(path());
        for (qsizetype i = 0; i < values.size(); ++i)
            ini.WriteString(section, QString("key%1 <&>\"").arg(i), values[i]);
    }
    // The raw text <b> must not appear on disk. This shows the value was escaped rather than
    // written out as a nested element.
    EXPECT_FALSE(readFile(path()).contains("<b>"));
    TXMLIniFile ini(path());
    EXPECT_EQ(sections(ini), QStringList({section}));
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(ini.ReadString(section, QString("key%1 <&>\"").arg(i), "missing"), values[i]) << i;
}

// The file mixes a DOCTYPE with an internal entity, comments, a duplicate key, a child element
// with another name and a duplicate section. Lookups take the first match, while the list readers
// report every element.
TEST_F(ToolsXMLIniFile, LookupSkipsOtherNodesAndTakesTheFirstMatch)
{
    writeFile(path(), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<!DOCTYPE inifile [ <!ENTITY product \"Glint&amp;pen\"> ]>\n"
                      "<!-- settings -->\n"
                      "<inifile>\n"
                      "  <section name=\"S\">\n"
                      "    <!-- a comment -->\n"
                      "    <data name=\"K\">a<!-- c -->b&amp;&#x41;&product;<![CDATA[<raw>]]></data>\n"
                      "    <data name=\"K\">second</data>\n"
                      "    <other name=\"E\">element of another name</other>\n"
                      "  </section>\n"
                      "  <section name=\"S\"><data name=\"X\">in the second S</data></section>\n"
                      "</inifile>\n");
    TXMLIniFile ini(path());
    // The value is built as a, then b with the comment dropped, then & from &amp;, then A from the
    // character reference, then the entity's expansion, then <raw> from the CDATA section.
    EXPECT_EQ(ini.ReadString("S", "K", ""), "ab&AGlint&pen<raw>");
    // An element with a name other than data still counts as a key.
    EXPECT_EQ(ini.ReadString("S", "E", ""), "element of another name");
    // Only the first section named S is searched, so X in the second S is not found and the
    // default is returned.
    EXPECT_EQ(ini.ReadString("S", "X", "default"), "default");
    QStringList keys;
    ini.ReadSection("S", keys);
    EXPECT_EQ(keys, QStringList({"K", "K", "E"}));
    EXPECT_EQ(sections(ini), QStringList({"S", "S"}));
}

// The file is read correctly whether it is UTF-8 with a byte-order mark, UTF-16 with a byte-order
// mark, or declared as ISO-8859-1. In every case the store writes it back as plain UTF-8 with the
// store's own declaration.
TEST_F(ToolsXMLIniFile, DetectsTheEncodingOfTheFile)
{
    const QString value = QString::fromUtf8("Grüße");
    const QByteArray body = "<inifile><section name=\"S\"><data name=\"K\">" + value.toUtf8() + "</data></section></inifile>";
    // FF FE is the byte-order mark for little-endian UTF-16.
    QByteArray utf16 = "\xff\xfe";
    const QString utf16Text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + QString::fromUtf8(body);
    // Copies the QString's 16-bit code units in host byte order behind the FF FE mark.
    utf16.append(reinterpret_cast<const char*>(utf16Text.utf16()), utf16Text.size() * 2);
    const QByteArray files[] = {
        "\xef\xbb\xbf" + Declaration + body,
        utf16,
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + QString::fromUtf8(body).toLatin1(),
    };
    for (const QByteArray& content : files) {
        writeFile(path(), content);
        {
            TXMLIniFile ini(path());
            EXPECT_EQ(ini.ReadString("S", "K", ""), value);
        }
        // Written back as UTF-8 without a byte-order mark.
        EXPECT_EQ(readFile(path()), Declaration + body);
    }
}

// The older layout nests each section's name and its Data entries, with Ident and Value, as child
// elements in either order. On load it is converted to the section and data layout. Names and
// values lose surrounding whitespace, including whitespace written as character references: Tom &
// Jerry loses its padding and ä loses its trailing newline.
TEST_F(ToolsXMLIniFile, OlderLayoutIsConvertedOnLoad)
{
    const QByteArray older =
        "<?xml version = \"1.0\" ?>\n"
        "<!DOCTYPE Section-list [\n"
        "<!ELEMENT Section-list (Section*)>\n"
        "<!ELEMENT Section (SectionData, SectionName)>\n"
        "<!ELEMENT SectionData (Data*)>\n"
        "<!ELEMENT SectionName (#PCDATA)>\n"
        "<!ELEMENT Data (Ident, Value)>\n"
        "<!ELEMENT Ident (#PCDATA)>\n"
        "<!ELEMENT Value (#PCDATA)>\n"
        "]>\n"
        "<Section-list>\n"
        "<Section><SectionData>"
        "<Data><Ident>Path</Ident><Value>C&#x3A;&#x5C;Program Files&#x5C;Glintpen&#x5C;</Value></Data>"
        "<Data><Value>  Tom &#x26; Jerry&#x20; </Value><Ident>Names</Ident></Data>"
        "</SectionData><SectionName>Online&#x5F;Update</SectionName></Section>\n"
        "<Section><SectionName> Second </SectionName><SectionData>"
        "<Data><Ident>Lt&#x3C;Gt&#x3E;</Ident><Value>&#xE4;&#x0A;</Value></Data>"
        "</SectionData></Section>\n"
        "</Section-list>\n";
    writeFile(path(), older);
    {
        TXMLIniFile ini(path());
        EXPECT_EQ(sections(ini), QStringList({"Online_Update", "Second"}));
        EXPECT_EQ(ini.ReadString("Online_Update", "Path", ""), "C:\\Program Files\\Glintpen\\");
        EXPECT_EQ(ini.ReadString("Online_Update", "Names", ""), "Tom & Jerry");
        EXPECT_EQ(ini.ReadString("Second", "Lt<Gt>", ""), QString::fromUtf8("ä"));
        // Loading alone leaves the older file untouched. Only the write at release replaces it
        // with the new layout.
        EXPECT_EQ(readFile(path()), older); // converted in memory only
    }
    EXPECT_EQ(readFile(path()),
              Declaration + "<inifile>"
                            "<section name=\"Online_Update\">"
                            "<data name=\"Path\">C:\\Program Files\\Glintpen\\</data>"
                            "<data name=\"Names\">Tom &amp; Jerry</data>"
                            "</section>"
                            "<section name=\"Second\">"
                            "<data name=\"Lt&lt;Gt&gt;\">" + QString::fromUtf8("ä").toUtf8() + "</data>"
                            "</section>"
                            "</inifile>");
}

TEST_F(ToolsXMLIniFile, OlderLayoutKeepsWhatALookupByNameSaw)
{
    // A section without keys is dropped; a repeated section name copies the
    // first section's keys, a repeated key its first value.
    writeFile(path(), "<?xml version = \"1.0\" ?><Section-list>"
                      "<Section><SectionData></SectionData><SectionName>Empty</SectionName></Section>"
                      "<Section><SectionData>"
                      "<Data><Ident>k</Ident><Value>first</Value></Data>"
                      "<Data><Ident>k</Ident><Value>second</Value></Data>"
                      "</SectionData><SectionName>A</SectionName></Section>"
                      "<Section><SectionData><Data><Ident>other</Ident><Value>x</Value></Data>"
                      "</SectionData><SectionName>A</SectionName></Section>"
                      "</Section-list>");
    // ReadSection returning only k shows that the key other, from the second section named A, was
    // not merged in.
    TXMLIniFile ini(path());
    EXPECT_EQ(sections(ini), QStringList({"A"}));
    QStringList keys;
    ini.ReadSection("A", keys);
    EXPECT_EQ(keys, QStringList({"k"}));
    EXPECT_EQ(ini.ReadString("A", "k", ""), "first");
}

// A name made only of whitespace trims to empty, and empty names are refused. Loading therefore
// throws, and the file stays in the older layout.
TEST_F(ToolsXMLIniFile, OlderLayoutWithAnEmptyKeyFails)
{
    const QByteArray older = "<?xml version = \"1.0\" ?><Section-list>"
                             "<Section><SectionData><Data><Ident>&#x20;</Ident><Value>v</Value></Data>"
                             "</SectionData><SectionName>A</SectionName></Section></Section-list>";
    writeFile(path(), older);
    EXPECT_THROW(TXMLIniFile{path()}, ToolsError);
    EXPECT_EQ(readFile(path()), older);
}

// Once the directory is removed, both UpdateFile and Close throw. After a failed Close the
// destructor does not write again and leaves no release error. A store that was never closed fails
// its write in the destructor, and that error can be taken once.
TEST_F(ToolsXMLIniFile, WriteFailuresReachTheCaller)
{
    const QString dir = path("gone");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString fileName = dir + "/settings.xml";

    // Held through unique_ptr so that reset() decides exactly when the destructor runs.
    auto ini = std::make_unique<TXMLIniFile>(fileName);
    ini->WriteString("S", "K", "v");
    ASSERT_TRUE(QDir(dir).removeRecursively());
    EXPECT_THROW(ini->UpdateFile(), ToolsError);
    EXPECT_THROW(ini->Close(), ToolsError);
    ini.reset(); // Close() took over the duty to write
    EXPECT_TRUE(TXMLIniFile::TakeReleaseError().isEmpty());

    // Construction succeeds even though the directory is missing, because a missing file is an
    // empty store. Only the write at release fails.
    ini = std::make_unique<TXMLIniFile>(fileName);
    ini.reset();
    EXPECT_FALSE(TXMLIniFile::TakeReleaseError().isEmpty());
    EXPECT_TRUE(TXMLIniFile::TakeReleaseError().isEmpty()); // taken
}

TEST_F(ToolsXMLIniFile, FailedWriteLeavesThePreviousFile)
{
    {
        TXMLIniFile ini(path());
        ini.WriteString("S", "K", "kept");
    }
    const QByteArray before = readFile(path());
    TXMLIniFile ini(path());
    // U+0001 is not a character XML 1.0 allows, so the document cannot be saved and Close throws.
    ini.WriteString("S", "K", QString("no XML") + QChar(1));
    EXPECT_THROW(ini.Close(), ToolsError);
    // The file written earlier must still hold the value kept.
    EXPECT_EQ(readFile(path()), before);
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList({"settings.xml"})); // no temporary left
}

// Close writes the file. Later writes change only memory, and the destructor does not flush them,
// so the file keeps closed.
TEST_F(ToolsXMLIniFile, CloseWritesAndTheReleaseThenWritesNothing)
{
    {
        TXMLIniFile ini(path());
        ini.WriteString("S", "K", "closed");
        ini.Close();
        EXPECT_TRUE(QFile::exists(path()));
        ini.WriteString("S", "K", "after close");
    }
    TXMLIniFile ini(path());
    EXPECT_EQ(ini.ReadString("S", "K", ""), "closed");
}

// The destructor rewrites the file even when nothing changed. The indentation and the original
// declaration are replaced by the compact form.
TEST_F(ToolsXMLIniFile, ReleaseRewritesAnUnchangedFile)
{
    writeFile(path(), "<?xml version=\"1.0\"?>\n<inifile>\n <section name=\"S\">\n  <data name=\"K\">v</data>\n </section>\n</inifile>\n");
    { TXMLIniFile ini(path()); }
    EXPECT_EQ(readFile(path()), Declaration + "<inifile><section name=\"S\"><data name=\"K\">v</data></section></inifile>");
}

// Each file is either refused with a ToolsError whose message names the native path and contains
// the case's reason word, or read when the reason is null. Sizes are chosen to trip one limit
// each. Nesting is 100,000 deep. One entity expands to 4000 × 200,000 = 800,000,000 characters.
// Five levels of 16 expansions make e 16^5 = 1,048,576 characters, and &e;&e; makes 2,097,152. The
// first five files stay under 4 MiB, so only the last one, 5,242,880 bytes, trips the size limit.
TEST_F(ToolsXMLIniFile, AbsurdFilesAreRefusedQuicklyAndStayUntouched)
{
    const auto repeated = [](const QByteArray& piece, int count) { return piece.repeated(count); };
    const QByteArray bigEntity(4000, 'x');
    const struct {
        const char* what;
        QByteArray content;
        const char* reason;
    } cases[] = {
        {"100,000 nested elements",
         Declaration + "<inifile>" + repeated("<a>", 100000) + repeated("</a>", 100000) + "</inifile>", "nested"},
        {"one large entity referenced many times",
         Declaration + "<!DOCTYPE inifile [<!ENTITY e \"" + bigEntity + "\">]><inifile><section name=\"s\">"
             + "<data name=\"k\">" + repeated("&e;", 200000) + "</data></section></inifile>",
         "expand"},
        {"entities that expand each other",
         Declaration + "<!DOCTYPE inifile [<!ENTITY a \"aaaaaaaaaaaaaaaa\">"
             + "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
             + "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
             + "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
             + "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
             + "<inifile><section name=\"s\"><data name=\"k\">&e;&e;</data></section></inifile>",
         "expand"},
        {"200,000 unclosed tags of the older layout",
         "<?xml version = \"1.0\" ?><Section-list><Section><SectionData><Data><Ident>k</Ident><Value><![CDATA["
             + repeated("<Value>", 200000) + "]]></Value></Data></SectionData><SectionName>S</SectionName>"
             + "</Section></Section-list>",
         "tangled"},
        {"200,000 tags of other names in an older file, never closed",
         "<?xml version = \"1.0\" ?><Section-list><Section><SectionData><Data><Ident>k</Ident><Value><![CDATA["
             + repeated("<a>", 200000) + "]]></Value></Data></SectionData><SectionName>S</SectionName>"
             + "</Section></Section-list>",
         nullptr},
        {"a file of more than 4 MiB", Declaration + "<inifile>" + QByteArray(5 * 1024 * 1024, ' ') + "</inifile>",
         "larger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path(), c.content);
        try {
            TXMLIniFile ini(path());
            // Reaching this line means construction succeeded, which only the case with a null
            // reason allows.
            EXPECT_EQ(c.reason, nullptr) << "read without complaint";
        } catch (const ToolsError& error) {
            // A fatal assertion here ends the whole test, because a refused file that should have
            // been read leaves the remaining checks without meaning.
            ASSERT_NE(c.reason, nullptr) << error.what();
            const QString message = QString::fromUtf8(error.what());
            // The message must show the path with the platform's native separators.
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path()))) << error.what();
            EXPECT_TRUE(message.contains(QLatin1String(c.reason))) << error.what();
            EXPECT_EQ(readFile(path()), c.content) << "the original is left as it was";
        }
    }
}

// Small entities and a few levels of nesting stay within the limits. The entity's own &amp;
// becomes a single ampersand, and the text of nested elements inside data is gathered into the
// value.
TEST_F(ToolsXMLIniFile, ModestEntitiesAndNestingStillRead)
{
    writeFile(path(), Declaration + "<!DOCTYPE inifile [<!ENTITY who \"Glintpen &amp; co\">]>"
                          + "<inifile><section name=\"s\"><data name=\"k\">&who;, &who;</data>"
                          + "<data name=\"deep\"><b><b><b><b><b>x</b></b></b></b></b></data></section></inifile>");
    TXMLIniFile ini(path());
    EXPECT_EQ(ini.ReadString("s", "k", "?"), "Glintpen & co, Glintpen & co");
    EXPECT_EQ(ini.ReadString("s", "deep", "?"), "x");
    // An explicit Close makes any write error throw inside the test instead of being kept as a
    // release error.
    ini.Close();
}
