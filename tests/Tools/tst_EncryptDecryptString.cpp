/*
 * Tests the key-based string cipher against known answers, plus its empty-input behaviour, how
 * SetKey normalises the key, and what a wrong key gives. Each known answer is encrypted, decrypted
 * and encrypted again on the same object, so state carried from one call into the next would show
 * as a mismatch.
 */
#include "EncryptDecryptString.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace std::literals;

namespace {

// Builds the array from pointer and size so the zero byte inside the last plain text is kept.
QByteArray bytes(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

struct KnownAnswer
{
    std::string_view key;
    std::string_view plain;
    // Expected Encrypt output and the input given to Decrypt.
    const char* text;
};

// Made by make_known_answers.py beside this file with the openssl command:
// the initial vector with "openssl enc -aes-128-ecb -nopad" of sixteen 0xFF
// bytes, the data with "openssl enc -aes-128-cfb8", the AES key being the
// first four key characters (blank-padded) and twelve zero bytes.
const KnownAnswer knownAnswers[] = {
    {"Glintpen"sv, "Hello, update server!"sv,
     "w671Z3qQgAilbD8sapBB2e0kUTC/"},
    {"GlinXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"sv, "Hello, update server!"sv,
     "w671Z3qQgAilbD8sapBB2e0kUTC/"},
    {"Glim"sv, "Hello, update server!"sv,
     "1hd35E6u9t5u4r/yp+gzpRTb6bV7"},
    {"abc"sv, "Hello, update server!"sv,
     "w059P6729brmvnDTNTEBsCCVnBpU"},
    {""sv, "Hello, update server!"sv,
     "BU3BXvRB/i2ntJZTHbH+Ac3p4FDI"},
    {"Glintpen"sv, "x"sv,
     "8w=="},
    {"Glintpen"sv, "Glintpen.exe=1.0.0.1\r\nOnlineUpdate.exe=2.3.0.7\r\nUmlaute \xe4\xf6\xfc\xdf=\x80\xff\x00\x01\r\n"sv,
     "zH8a99lcdMQhvmryZXJ9HQ1nq5MXUhGPPhF1HkimzYo0gI9KFT+SuHgLklmIWMcY+lruCigijlSYk+SQAeUFqJxF/Q=="},
};

} // namespace

TEST(ToolsEncryptDecryptString, MatchesTheKnownAnswers)
{
    for (const KnownAnswer& a : knownAnswers) {
        SCOPED_TRACE(a.text);
        TEncryptDecryptString crypt;
        crypt.SetKey(bytes(a.key));
        EXPECT_EQ(crypt.Encrypt(bytes(a.plain)), QByteArray(a.text));
        EXPECT_EQ(crypt.Decrypt(a.text), bytes(a.plain));
        // The cipher starts afresh with every call.
        EXPECT_EQ(crypt.Encrypt(bytes(a.plain)), QByteArray(a.text));
    }
}

TEST(ToolsEncryptDecryptString, EmptyInputGivesEmptyOutput)
{
    TEncryptDecryptString crypt;
    crypt.SetKey("Glintpen");
    EXPECT_EQ(crypt.Encrypt({}), QByteArray());
    EXPECT_EQ(crypt.Decrypt({}), QByteArray());
}

// Key() shows the stored key: longer keys are cut to their first 32 characters and shorter ones
// are padded with blanks, e.g. "abc" plus 29 spaces, or 32 spaces for an empty key.
TEST(ToolsEncryptDecryptString, SetKeyCutsOrPadsToThirtyTwoCharacters)
{
    const struct
    {
        QByteArray key;
        QByteArray stored;
    } cases[] = {
        {"0123456789abcdefghijklmnopqrstuvWXYZ0123", "0123456789abcdefghijklmnopqrstuv"},
        {"abc", "abc" + QByteArray(29, ' ')},
        {"", QByteArray(32, ' ')},
        {"0123456789abcdefghijklmnopqrstuv", "0123456789abcdefghijklmnopqrstuv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.constData());
        TEncryptDecryptString crypt;
        crypt.SetKey(c.key);
        EXPECT_EQ(crypt.Key(), c.stored);
    }
}

// "Hello, update server!" is 21 characters, so decrypting its cipher text under another key keeps
// the length but changes the bytes.
TEST(ToolsEncryptDecryptString, WrongKeyGivesOtherBytesOfTheSameLength)
{
    TEncryptDecryptString crypt;
    crypt.SetKey("Glim");
    const QByteArray plain = crypt.Decrypt("w671Z3qQgAilbD8sapBB2e0kUTC/");
    EXPECT_EQ(plain.size(), 21);
    EXPECT_NE(plain, QByteArray("Hello, update server!"));
}
