/*
 * Checks the command-line helpers. prioritySwitch maps a /PRIORITY: word to a priority class.
 * isCloseSwitch finds /CLOSE within a single argument, and hasCloseSwitch looks for it in the
 * arguments after the program path.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

using platform::PriorityClass;

TEST(CommandLine, PrioritySwitchMatching)
{
    // The prefix must start the argument and is matched without regard to ASCII case. HIGHEST
    // gives High and ABOVENORMAL gives Normal, so the word after the colon is found inside the
    // text rather than by equality. A missing or unknown word gives no class.
    const struct {
        const char* argument;
        std::optional<PriorityClass> expected;
    } cases[] = {
        {"/priority:idle", PriorityClass::Idle},
        {"/Priority:Idle", PriorityClass::Idle},
        {"/PRIORITY:HIGH", PriorityClass::High},
        {"/PRIORITY:HIGHEST", PriorityClass::High},
        {"/PRIORITY:ABOVENORMAL", PriorityClass::Normal},
        {"/PRIORITY:REALTIME", PriorityClass::Realtime},
        {"/PRIORITY:FAST", std::nullopt},
        {"x/PRIORITY:HIGH", std::nullopt},
        {"/PRIORITY", std::nullopt},
        // Words are searched in a fixed order, so HIGH wins over anything after it.
        {"/PRIORITY:IDLEHIGH", PriorityClass::High},
        // Only ASCII letters are upper-cased: a dotless i does not make IDLE.
        {"/prıority:idle", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commandline::prioritySwitch(QString::fromUtf8(c.argument)), c.expected) << c.argument;
}

TEST(CommandLine, CloseSwitchMatching)
{
    // /CLOSE may follow other characters and be followed by more letters. Without the slash, with
    // a space after it, or with the word cut short, it does not match.
    for (const char* yes : {"/CLOSE", "/close", "-x/CLOSE", "/CLOSEALL"})
        EXPECT_TRUE(commandline::isCloseSwitch(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"CLOSE", "/CLOS", "/ CLOSE", ""})
        EXPECT_FALSE(commandline::isCloseSwitch(QString::fromUtf8(no))) << no;
}

TEST(CommandLine, ProgramPathIsNeverASwitch)
{
    // The first element is the program path, so a lone /CLOSE there is not a switch.
    EXPECT_FALSE(commandline::hasCloseSwitch({"/CLOSE"}));
    EXPECT_TRUE(commandline::hasCloseSwitch({"glintpen", "/x", "/close"}));
}
