/*
 * Checks that shortcut values become German key text with modifiers in the fixed order Umsch,
 * Strg, Alt, and that split and make take a value apart and rebuild it.
 */
#include "ShortCut.h"

#include <gtest/gtest.h>

TEST(ShortCut, TextUsesGermanKeyNamesInFixedModifierOrder)
{
    const struct {
        TShortCut value;
        const char* text;
    } cases[] = {
        {0x8032, "Alt+2"},
        {0x8033, "Alt+3"},
        {0x6044, "Umsch+Strg+D"},
        {0xE02E, "Umsch+Strg+Alt+Entf"},
        {0x0041, "A"},
        {0x0074, "F5"},
        {0x0087, "F24"},
        {0x0063, "3"}, // numeric keypad 3
        {0x0008, "Rück"},
        {0x0009, "Tab"},
        {0x000D, "Eingabe"},
        {0x001B, "Esc"},
        {0x0020, "Leertaste"},
        {0x0021, "BildAuf"},
        {0x0022, "BildAb"},
        {0x0023, "Ende"},
        {0x0024, "Pos1"},
        {0x0025, "Links"},
        {0x0026, "Auf"},
        {0x0027, "Rechts"},
        {0x0028, "Ab"},
        {0x002D, "Einfg"},
        {0x402E, "Strg+Entf"},
        // A key without a name gives no text at all, modifiers included.
        {0x8007, ""},
        {0x0000, ""},
    };
    // The value is streamed in hex into the failure message, so a failing case names its own
    // input.
    for (const auto& c : cases)
        EXPECT_EQ(shortcut::toText(c.value), QString::fromUtf8(c.text)) << std::hex << c.value;
}

TEST(ShortCut, SplitAndMakeAreInverse)
{
    // 0xA044 has the 0x8000 bit (Alt, as in 0x8032 "Alt+2") and the 0x2000 bit (Umsch) but not
    // 0x4000 (Strg), so split gives key 0x44 with alt and shift only.
    const shortcut::Split s = shortcut::split(0xA044);
    EXPECT_EQ(s.key, 0x44);
    EXPECT_TRUE(s.alt);
    EXPECT_TRUE(s.shift);
    EXPECT_FALSE(s.ctrl);
    EXPECT_EQ(shortcut::make(s.key, s.shift, s.ctrl, s.alt), 0xA044);
}
