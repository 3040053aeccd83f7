/*
 * Tests the Base64 helpers: decoding works on whole four-character groups only, encoding uses the
 * standard alphabet with '=' padding and no line breaks, and data of every tail length
 * round-trips.
 */
#include "Base64.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace std::literals;

namespace {

// Builds the array from pointer and size, so embedded zero bytes such as in "ABC\x00\x04\x44" are
// kept.
QByteArray bytes(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

} // namespace

TEST(ToolsBase64, DecodesWholeGroupsOnly)
{
    const struct
    {
        const char* text;
        std::string_view expected;
    } cases[] = {
        {"", ""sv},
        {"QUJD", "ABC"sv},
        {"QUI=", "AB"sv},
        {"QQ==", "A"sv},
        {"/+/+", "\xff\xef\xfe"sv},
        // A trailing group of fewer than four characters is dropped.
        {"QQ", ""sv},
        {"QUJDRA", "ABC"sv},
        {"QUJDREU", "ABC"sv},
        // Nothing is skipped: the line break takes part in the group as zero bits.
        {"QUJD\r\nREVG", "ABC\x00\x04\x44"sv},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64Decode(c.text), bytes(c.expected));
    }
}

TEST(ToolsBase64, EncodesWithTheStandardAlphabetAndNoLineBreaks)
{
    EXPECT_EQ(Base64Encode({}), QByteArray());
    EXPECT_EQ(Base64Encode("\xfb\xff"), QByteArray("+/8="));
    const QByteArray text = Base64Encode(QByteArray(200, 'x'));
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_FALSE(text.contains('\r'));
}

TEST(ToolsBase64, RoundTripsEveryTailLength)
{
    // Lengths 0 to 11 hit tails of zero, one and two bytes several times; the bytes from 0xF0
    // upward all have the high bit set.
    for (int n = 0; n < 12; ++n) {
        QByteArray data;
        for (int i = 0; i < n; ++i)
            data.append(char(0xF0 + i));
        SCOPED_TRACE(n);
        EXPECT_EQ(Base64Decode(Base64Encode(data)), data);
    }
}
