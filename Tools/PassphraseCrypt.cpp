/*
 * Implements the stored-password cipher with Crypto++ Blowfish. Each call makes a new Chain whose
 * key is the RIPEMD-256 digest of the pass phrase and whose chaining value starts as the
 * encryption of eight 0xFF bytes, so a result depends only on the phrase and the input. run treats
 * the whole eight-byte blocks in a chained mode and the tail with one keystream block, so nothing
 * is padded.
 */
#include "PassphraseCrypt.h"

#include "Base64.h"

#include <cryptopp/blowfish.h>
#include <cryptopp/ripemd.h>

#include <array>

namespace {

using Block = std::array<CryptoPP::byte, CryptoPP::Blowfish::BLOCKSIZE>;
using Digest = std::array<CryptoPP::byte, CryptoPP::RIPEMD256::DIGESTSIZE>;
constexpr qsizetype BlockSize = CryptoPP::Blowfish::BLOCKSIZE;

Digest passPhraseKey(const QByteArray& passPhrase)
{
    Digest digest;
    CryptoPP::RIPEMD256().CalculateDigest(digest.data(),
                                          reinterpret_cast<const CryptoPP::byte*>(passPhrase.constData()),
                                          size_t(passPhrase.size()));
    return digest;
}

Block blockAt(const QByteArray& data, qsizetype offset)
{
    Block block;
    // Callers pass only offsets of whole blocks, so all eight bytes lie inside the data.
    std::copy_n(data.constData() + offset, BlockSize, block.begin());
    return block;
}

void xorInto(Block& target, const Block& other)
{
    for (size_t i = 0; i < target.size(); ++i)
        target[i] ^= other[i];
}

void append(QByteArray& out, const Block& block)
{
    out.append(reinterpret_cast<const char*>(block.data()), BlockSize);
}

class Chain
{
public:
    explicit Chain(const QByteArray& passPhrase)
    {
        const Digest key = passPhraseKey(passPhrase);
        // Both directions are keyed with the 32-byte digest, which is within Blowfish's key range.
        FEncryption.SetKey(key.data(), key.size());
        FDecryption.SetKey(key.data(), key.size());
        FChain.fill(0xFF);
        // The starting chain value is fixed by the key, so it need not be stored with the text.
        FEncryption.ProcessBlock(FChain.data());
    }

    QByteArray run(const QByteArray& input, bool encrypt)
    {
        QByteArray out;
        out.reserve(input.size());
        const qsizetype whole = input.size() - input.size() % BlockSize;
        for (qsizetype offset = 0; offset < whole; offset += BlockSize) {
            const Block in = blockAt(input, offset);
            Block result = in;
            if (encrypt) {
                // Encrypting: cipher block = E(plain XOR chain).
                xorInto(result, FChain);
                FEncryption.ProcessBlock(result.data());
            } else {
                // Decrypting undoes that: plain = D(cipher block) XOR chain.
                FDecryption.ProcessBlock(result.data());
                xorInto(result, FChain);
            }
            append(out, result);
            // The chain moves on by the cipher block XOR the previous chain value.
            xorInto(FChain, encrypt ? result : in);
        }
        if (whole < input.size()) {
            Block pad = FChain;
            // The tail's keystream is the encryption of the chain in both directions, so the same
            // XOR both encrypts and decrypts. A 13-byte input gives one chained block and five
            // bytes XORed with the first five pad bytes.
            FEncryption.ProcessBlock(pad.data());
            for (qsizetype i = whole; i < input.size(); ++i)
                out.append(char(input[i] ^ char(pad[size_t(i - whole)])));
        }
        return out;
    }

private:
    CryptoPP::Blowfish::Encryption FEncryption;
    CryptoPP::Blowfish::Decryption FDecryption;
    Block FChain;
};

} // namespace

QByteArray EncryptWithPassphrase(const QByteArray& plain, const QByteArray& passPhrase, bool asBase64)
{
    // The Chain is a temporary, so every call starts from the initial chain value.
    const QByteArray out = Chain(passPhrase).run(plain, true);
    return asBase64 ? Base64Encode(out) : out;
}

QByteArray DecryptWithPassphrase(const QByteArray& text, const QByteArray& passPhrase, bool fromBase64)
{
    return Chain(passPhrase).run(fromBase64 ? Base64Decode(text) : text, false);
}
