/*
 * Tests the system helpers: a one-based text search, the rules for trailing delimiters, the
 * profile and temp folders taken from XDG_CONFIG_HOME and TMPDIR, temp file names, and process
 * start. Environment variables are changed only through EnvironmentGuard, which restores or unsets
 * them when the test ends. The process test waits for the started script's output with
 * readWhenPresent.
 */
#include "SystemHelpers.h"

#include "TestEnvironment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Sets an environment variable for one test and restores it afterwards.
class EnvironmentGuard
{
public:
    // The old value is kept only if the variable was set, so the destructor can tell "unset" from
    // "set to empty".
    EnvironmentGuard(const char* name, const QString& value)
        : FName(name)
    {
        if (qEnvironmentVariableIsSet(name))
            FOld = qgetenv(name);
        // QFile::encodeName gives the local 8-bit file-name encoding that the environment expects
        // for paths.
        qputenv(name, QFile::encodeName(value));
    }
    ~EnvironmentGuard()
    {
        if (FOld)
            qputenv(FName, *FOld);
        else
            qunsetenv(FName);
    }

private:
    // Only the pointer is stored; the tests pass string literals, which outlive the guard.
    const char* FName;
    std::optional<QByteArray> FOld;
};

// Polls every 20 ms for up to 60 s and gives an empty array if the file never appears or cannot be
// read. The script renames out.part to out.txt, so once the file exists it is complete.
QByteArray readWhenPresent(const QString& path)
{
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// TextPos returns a one-based position or 0. For example, "abc" starts at index 4 of "xxxxABCxx",
// giving 5, but only when case is ignored. An empty pattern also gives 0.
TEST(ToolsSystemHelpers, TextPosFindsTheFirstOccurrence)
{
    const struct
    {
        QString sub;
        QString s;
        bool caseSensitive;
        int expected;
    } cases[] = {
        {"abc", "xxxxABCxx", false, 5},
        {"abc", "xxxxABCxx", true, 0},
        {"ABC", "xxxxABCxx", true, 5},
        {"abc", "abcabc", true, 1},
        {QString::fromUtf8("äö"), QString::fromUtf8("xÄÖ"), false, 2},
        {"<modfile>", "a=1&m=<MODFILE>", false, 7},
        {"x", "", false, 0},
        {"", "abc", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.sub + " in " + c.s));
        EXPECT_EQ(TextPos(c.sub, c.s, c.caseSensitive), c.expected);
    }
}

// Exclude removes one trailing delimiter only, so "a//" becomes "a/". Include adds one only when
// it is missing, and an empty string becomes just the delimiter.
TEST(ToolsSystemHelpers, TrailingCharacterRules)
{
    const struct
    {
        QString s;
        QString delimiter;
        QString excluded;
        QString included;
    } cases[] = {
        {"/opt/glintpen", "/", "/opt/glintpen", "/opt/glintpen/"},
        {"/opt/glintpen/", "/", "/opt/glintpen", "/opt/glintpen/"},
        {"", "\\", "", "\\"},
        {"a//", "/", "a/", "a//"},
        // A delimiter of two characters never matches the last character.
        {"a::", "::", "a::", "a::::"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.s + " " + c.delimiter));
        EXPECT_EQ(ExcludeTrailingChar(c.s, c.delimiter), c.excluded);
        EXPECT_EQ(IncludeTrailingChar(c.s, c.delimiter), c.included);
    }
}

// A trailing slash in XDG_CONFIG_HOME is removed from the result.
TEST(ToolsSystemHelpers, UserProfileDirIsTheConfigFolderWithoutSeparator)
{
    const QString config = testenv::root() + "/profile";
    EnvironmentGuard guard("XDG_CONFIG_HOME", config + "/");
    EXPECT_EQ(GetUserProfileDir(), config);
}

// Three spellings of the same symbolic link all resolve to the real canonical path followed by
// exactly one '/'.
TEST(ToolsSystemHelpers, TempDirResolvesLinksAndEndsInOneSeparator)
{
    QTemporaryDir base(testenv::root() + "/tmpdir-XXXXXX");
    ASSERT_TRUE(QDir().mkpath(base.path() + "/real/temp"));
    ASSERT_TRUE(QFile::link(base.path() + "/real/temp", base.path() + "/link"));
    const QString real = QDir(base.path() + "/real/temp").canonicalPath();

    for (const QString& tmpdir : {base.path() + "/link", base.path() + "/link/", base.path() + "/real/../link"}) {
        SCOPED_TRACE(qPrintable(tmpdir));
        EnvironmentGuard guard("TMPDIR", tmpdir);
        EXPECT_EQ(GetTempDir(), real + "/");
    }
}

// The missing folders are created below the resolved link target.
TEST(ToolsSystemHelpers, TempDirIsCreatedWhenMissing)
{
    QTemporaryDir base(testenv::root() + "/tmpdir-XXXXXX");
    ASSERT_TRUE(QDir().mkpath(base.path() + "/real"));
    ASSERT_TRUE(QFile::link(base.path() + "/real", base.path() + "/link"));
    EnvironmentGuard guard("TMPDIR", base.path() + "/link/not/yet");
    EXPECT_EQ(GetTempDir(), QDir(base.path()).canonicalPath() + "/real/not/yet/");
    EXPECT_TRUE(QFileInfo(base.path() + "/real/not/yet").isDir());
}

// Each name is 32 upper-case hexadecimal digits plus ".tmp"; the set size shows that 1000 calls
// gave 1000 distinct names.
TEST(ToolsSystemHelpers, TempFileNamesAreUniqueHexadecimalNames)
{
    const QRegularExpression form("^[0-9A-F]{32}\\.tmp$");
    QSet<QString> names;
    for (int i = 0; i < 1000; ++i) {
        const QString name = CreateTempFileName();
        ASSERT_TRUE(form.match(name).hasMatch()) << qPrintable(name);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 1000);
}

// The script prints its working folder and then each argument followed by '|'. "two words|plain|"
// shows that a quoted argument stays one argument and that a program path with a space is accepted
// when quoted.
TEST(ToolsSystemHelpers, StartProcessRunsTheCommandLineInTheWorkingFolder)
{
    QTemporaryDir base(testenv::root() + "/start-XXXXXX");
    const QString programDir = base.path() + "/program folder";
    const QString workDir = base.path() + "/work";
    ASSERT_TRUE(QDir().mkpath(programDir));
    ASSERT_TRUE(QDir().mkpath(workDir));
    const QString script = programDir + "/report.sh";
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n"
                   "{ pwd; printf '%s|' \"$@\"; } > out.part && mv out.part out.txt\n");
    }
    // The owner execute bit lets the script be started directly through its shebang line.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ASSERT_TRUE(StartProcess("\"" + script + "\" \"two words\" plain", workDir));
    EXPECT_EQ(readWhenPresent(workDir + "/out.txt"),
              QFile::encodeName(QDir(workDir).canonicalPath()) + "\ntwo words|plain|");
}

TEST(ToolsSystemHelpers, StartProcessReportsFailure)
{
    // An empty command line and a program that does not exist both return false.
    EXPECT_FALSE(StartProcess("", QDir::currentPath()));
    EXPECT_FALSE(StartProcess("\"" + testenv::root() + "/no such program\"", QDir::currentPath()));
}
