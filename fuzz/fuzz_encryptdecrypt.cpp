// The transfer protection: decrypting any text under any key, and a round
// trip that must give the plain text back. The first byte splits the input
// into key and text.
#include "EncryptDecryptString.h"
#include "FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    if (input.isEmpty())
        return 0;
    const qsizetype keyLength = qMin<qsizetype>(static_cast<unsigned char>(input[0]) % 48, input.size() - 1);
    const QByteArray key = input.mid(1, keyLength);
    const QByteArray text = input.mid(1 + keyLength);

    TEncryptDecryptString crypt;
    crypt.SetKey(key);
    (void)crypt.Decrypt(text);
    if (crypt.Decrypt(crypt.Encrypt(text)) != text)
        std::abort();
    return 0;
}
