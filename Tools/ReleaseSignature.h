#pragma once

#include <QByteArray>
#include <QList>

// Ed25519 signatures over release manifests. Keys are the raw 32-byte forms;
// key and signature files hold them as Base64 lines, "#" starts a comment.

struct TReleaseKeyPair
{
    QByteArray PrivateKey; // 32-byte seed
    QByteArray PublicKey;  // 32 bytes
};

TReleaseKeyPair GenerateReleaseKeyPair();

// The public key belonging to a private key. Throws ToolsError on a key of
// the wrong size.
QByteArray ReleasePublicKey(const QByteArray& privateKey);

// The 64-byte signature of data. Throws ToolsError on a key of the wrong size.
QByteArray SignRelease(const QByteArray& data, const QByteArray& privateKey);

// True when the signature is valid for data under any of the keys.
bool VerifyRelease(const QByteArray& data, const QByteArray& signature, const QList<QByteArray>& publicKeys);

// Every key of a key file (Base64 lines; blank and "#" lines skipped). Throws
// ToolsError on a line that is not a Base64 key of 32 bytes.
QList<QByteArray> ParseReleaseKeys(const QByteArray& text);

// A signature file: the signature as one Base64 line. Parsing gives an empty
// array for anything that is not a Base64 text of 64 bytes.
QByteArray FormatReleaseSignature(const QByteArray& signature);
QByteArray ParseReleaseSignature(const QByteArray& text);

// The public keys built into this program.
QList<QByteArray> BuiltInReleaseKeys();
