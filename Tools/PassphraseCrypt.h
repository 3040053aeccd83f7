#pragma once

#include <QByteArray>

// Protects the stored proxy password. Stored values must stay readable, so
// the scheme is fixed: Blowfish keyed with the RIPEMD-256 digest of the pass
// phrase, whole blocks chained through the XOR of each cipher block with the
// previous chaining value, a last partial block XORed with the encryption of
// the chaining value. The output has the length of the input.

// Returns Base64 text when asBase64 is set, else the raw bytes.
QByteArray EncryptWithPassphrase(const QByteArray& plain, const QByteArray& passPhrase, bool asBase64);

// Decodes Base64 first when fromBase64 is set. A wrong pass phrase gives
// other bytes of the same length, never an error.
QByteArray DecryptWithPassphrase(const QByteArray& text, const QByteArray& passPhrase, bool fromBase64);
