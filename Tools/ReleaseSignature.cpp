/*
 * Wraps Crypto++ Ed25519 for signing releases: a 32-byte private seed yields the public key and
 * 64-byte signatures, and verification tries each trusted key in turn. Keys and signatures travel
 * as Base64 text. ParseReleaseKeys throws on a bad line, while ParseReleaseSignature returns an
 * empty array, which VerifyRelease then rejects through its size check.
 */
#include "ReleaseSignature.h"

#include "ToolsError.h"

#include <cryptopp/osrng.h>
#include <cryptopp/xed25519.h>

namespace {

constexpr int KeySize = 32;
constexpr int SignatureSize = 64;

const CryptoPP::byte* bytes(const QByteArray& data)
{
    return reinterpret_cast<const CryptoPP::byte*>(data.constData());
}

void requireKeySize(const QByteArray& key)
{
    // Checked before each Crypto++ constructor below, which reads exactly 32 bytes from the
    // pointer it is given.
    if (key.size() != KeySize)
        throw ToolsError(QStringLiteral("A release key has 32 bytes."));
}

} // namespace

TReleaseKeyPair GenerateReleaseKeyPair()
{
    CryptoPP::AutoSeededRandomPool random;
    // These random bytes are the private key itself (the Ed25519 seed); the public half is derived
    // from them rather than generated separately.
    QByteArray seed(KeySize, '\0');
    random.GenerateBlock(reinterpret_cast<CryptoPP::byte*>(seed.data()), seed.size());
    return {seed, ReleasePublicKey(seed)};
}

QByteArray ReleasePublicKey(const QByteArray& privateKey)
{
    requireKeySize(privateKey);
    const CryptoPP::ed25519Signer signer(bytes(privateKey));
    // The signer holds a private key object that also keeps the derived public key; the cast
    // reaches its byte accessor.
    const auto& key = static_cast<const CryptoPP::ed25519PrivateKey&>(signer.GetPrivateKey());
    return QByteArray(reinterpret_cast<const char*>(key.GetPublicKeyBytePtr()), KeySize);
}

QByteArray SignRelease(const QByteArray& data, const QByteArray& privateKey)
{
    requireKeySize(privateKey);
    const CryptoPP::ed25519Signer signer(bytes(privateKey));
    CryptoPP::AutoSeededRandomPool random; // unused by Ed25519, required by the interface
    // The buffer is sized to the signer's maximum, then cut to the length SignMessage reports,
    // which is 64 for Ed25519.
    QByteArray signature(int(signer.MaxSignatureLength()), '\0');
    const size_t length = signer.SignMessage(random, bytes(data), data.size(),
                                             reinterpret_cast<CryptoPP::byte*>(signature.data()));
    signature.resize(qsizetype(length));
    return signature;
}

bool VerifyRelease(const QByteArray& data, const QByteArray& signature, const QList<QByteArray>& publicKeys)
{
    // A signature of the wrong length, including the empty array ParseReleaseSignature gives for
    // bad input, fails before any key is tried.
    if (signature.size() != SignatureSize)
        return false;
    // Keys are tried in order and the first match wins; a key of the wrong size is skipped rather
    // than thrown on, and an empty key list verifies nothing.
    for (const QByteArray& key : publicKeys) {
        if (key.size() != KeySize)
            continue;
        const CryptoPP::ed25519Verifier verifier(bytes(key));
        if (verifier.VerifyMessage(bytes(data), data.size(), bytes(signature), signature.size()))
            return true;
    }
    return false;
}

QList<QByteArray> ParseReleaseKeys(const QByteArray& text)
{
    QList<QByteArray> keys;
    for (const QByteArray& rawLine : text.split('\n')) {
        // trimmed also drops the carriage return of CRLF files, so such key files parse the same.
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const auto decoded = QByteArray::fromBase64Encoding(line, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.size() != KeySize)
            throw ToolsError(QStringLiteral("A release key file holds a line that is no key."));
        keys.append(decoded.decoded);
    }
    return keys;
}

QByteArray FormatReleaseSignature(const QByteArray& signature)
{
    return signature.toBase64() + '\n';
}

QByteArray ParseReleaseSignature(const QByteArray& text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != SignatureSize)
        return {};
    return decoded.decoded;
}
