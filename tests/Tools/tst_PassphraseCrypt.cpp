#include "PassphraseCrypt.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace std::literals;

namespace {

QByteArray bytes(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

struct KnownAnswer
{
    std::string_view passPhrase;
    std::string_view plain;
    const char* base64;
    const char* hex;
};

// Made by make_known_answers.py beside this file: the Blowfish key is the
// RIPEMD-256 digest of the pass phrase taken from the published test vectors
// of that hash (the pass phrases are inputs of those vectors), the blocks are
// encrypted with Blowfish of Python's "cryptography" package (on OpenSSL) and
// chained there. 12345678 / ...abcde / ...abcdefgh share their first block:
// the 5-byte tail uses the chaining value reached after that block.
const KnownAnswer knownAnswers[] = {
    {"abc"sv, "short"sv,
     "x03WJYw=", "c74dd6258c"},
    {"abc"sv, "12345678"sv,
     "8E7R3kXmJUw=", "f04ed1de45e6254c"},
    {"abc"sv, "12345678abcde"sv,
     "8E7R3kXmJUw7N38mOA==", "f04ed1de45e6254c3b377f2638"},
    {"abc"sv, "12345678abcdefgh"sv,
     "8E7R3kXmJUwlWjyOy48tVg==", "f04ed1de45e6254c255a3c8ecb8f2d56"},
    {"message digest"sv, "twenty-one bytes long"sv,
     "6eU0wG4QdF3hfO38TH5BIJxr7yQH", "e9e534c06e10745de17cedfc4c7e41209c6bef2407"},
    {""sv, "Proxy-Pass13!"sv,
     "jvJf2/6KaYu0GvCInQ==", "8ef25fdbfe8a698bb41af0889d"},
    {"abcdefghijklmnopqrstuvwxyz"sv, "Glintpen.exe=1.0.0.1\r\nOnlineUpdate.exe=2"sv,
     "Ewu+nUDGgdR5Bwdznu8sO+n7bhcjoJAT6VlRA19WFGKe0EE0t+ltcA==", "130bbe9d40c681d4790707739eef2c3be9fb6e1723a09013e95951035f5614629ed04134b7e96d70"},
};

} // namespace

TEST(ToolsPassphraseCrypt, MatchesTheKnownAnswers)
{
    for (const KnownAnswer& a : knownAnswers) {
        SCOPED_TRACE(a.base64);
        const QByteArray phrase = bytes(a.passPhrase);
        const QByteArray plain = bytes(a.plain);
        EXPECT_EQ(EncryptWithPassphrase(plain, phrase, true), QByteArray(a.base64));
        EXPECT_EQ(EncryptWithPassphrase(plain, phrase, false).toHex(), QByteArray(a.hex));
        EXPECT_EQ(DecryptWithPassphrase(a.base64, phrase, true), plain);
        EXPECT_EQ(DecryptWithPassphrase(QByteArray::fromHex(a.hex), phrase, false), plain);
    }
}

TEST(ToolsPassphraseCrypt, EmptyInputGivesEmptyOutput)
{
    for (const bool base64 : {true, false}) {
        EXPECT_EQ(EncryptWithPassphrase({}, "abc", base64), QByteArray());
        EXPECT_EQ(DecryptWithPassphrase({}, "abc", base64), QByteArray());
    }
}

TEST(ToolsPassphraseCrypt, WrongPassPhraseGivesOtherBytesOfTheSameLength)
{
    for (const KnownAnswer& a : knownAnswers) {
        SCOPED_TRACE(a.base64);
        const QByteArray wrong = DecryptWithPassphrase(a.base64, bytes(a.passPhrase) + "!", true);
        EXPECT_EQ(wrong.size(), qsizetype(a.plain.size()));
        EXPECT_NE(wrong, bytes(a.plain));
    }
}
