#pragma once

#include <QByteArray>

// Protects the update traffic. The update server applies the same scheme, so
// every byte is fixed: AES-128 whose key is the first four characters of the
// 32-character key followed by twelve zero bytes, CFB with 8-bit feedback,
// initial vector the encryption of sixteen 0xFF bytes, text in Base64.
class TEncryptDecryptString
{
public:
    // Cut to 32 characters or padded with blanks to 32; empty gives 32 blanks.
    void SetKey(const QByteArray& key);
    const QByteArray& Key() const { return FKey; }

    // Returns Base64 text of as many bytes as the input.
    QByteArray Encrypt(const QByteArray& plain) const;
    // A wrong key or damaged text gives other bytes, never an error.
    QByteArray Decrypt(const QByteArray& text) const;

private:
    QByteArray FKey;
};
