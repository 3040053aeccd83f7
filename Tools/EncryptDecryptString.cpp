/*
 * Wraps AES in CFB mode with 8-bit feedback, as the update server uses it. SetKey brings the key
 * to 32 characters. Each Encrypt or Decrypt call builds a fresh cipher from the key's first four
 * bytes, so calls share no state and every text starts from the same initial vector. Encrypt adds
 * Base64 on the way out, and Decrypt removes it on the way in.
 */
#include "EncryptDecryptString.h"

#include "Base64.h"

#include <cryptopp/aes.h>
#include <cryptopp/modes.h>

#include <algorithm>
#include <array>

namespace {

constexpr qsizetype KeyLength = 32;
// The server initialises the cipher with a declared key size of 32 bits,
// so only the first four key characters count.
constexpr qsizetype UsedKeyBytes = 4;

using AesKey = std::array<CryptoPP::byte, CryptoPP::AES::DEFAULT_KEYLENGTH>;
using AesBlock = std::array<CryptoPP::byte, CryptoPP::AES::BLOCKSIZE>;

AesKey aesKey(const QByteArray& key)
{
    // Zero-initialised, so the twelve bytes after the used ones, and any missing because the key
    // is short, stay zero.
    AesKey result{};
    std::copy_n(key.constData(), std::min(UsedKeyBytes, key.size()), result.begin());
    return result;
}

AesBlock initialVector(const AesKey& key)
{
    AesBlock iv;
    // The vector depends only on the key, so the same key and plaintext always give the same
    // output.
    iv.fill(0xFF);
    CryptoPP::AES::Encryption aes(key.data(), key.size());
    aes.ProcessBlock(iv.data());
    return iv;
}

// CFB-8 encryption and decryption differ only in their direction object.
template<typename Direction>
QByteArray cfb8(const QByteArray& key, const QByteArray& input)
{
    // Empty input skips the cipher and gives empty text.
    if (input.isEmpty())
        return {};
    const AesKey k = aesKey(key);
    const AesBlock iv = initialVector(k);
    // A feedback size of one byte makes this CFB-8, a stream mode, so the output has exactly the
    // input's length and needs no padding.
    Direction cipher(k.data(), k.size(), iv.data(), 1);
    QByteArray output(input.size(), Qt::Uninitialized);
    cipher.ProcessData(reinterpret_cast<CryptoPP::byte*>(output.data()),
                       reinterpret_cast<const CryptoPP::byte*>(input.constData()), size_t(input.size()));
    return output;
}

} // namespace

void TEncryptDecryptString::SetKey(const QByteArray& key)
{
    // "abc" becomes "abc" followed by 29 blanks; a 40-character key loses its last 8.
    FKey = key.left(KeyLength).leftJustified(KeyLength, ' ');
}

QByteArray TEncryptDecryptString::Encrypt(const QByteArray& plain) const
{
    return Base64Encode(cfb8<CryptoPP::CFB_Mode<CryptoPP::AES>::Encryption>(FKey, plain));
}

QByteArray TEncryptDecryptString::Decrypt(const QByteArray& text) const
{
    return cfb8<CryptoPP::CFB_Mode<CryptoPP::AES>::Decryption>(FKey, Base64Decode(text));
}
