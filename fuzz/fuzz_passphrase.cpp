// The pass-phrase protection of stored passwords: decrypting any text, raw
// and as Base64, and a round trip in both forms.
#include "FuzzInput.h"
#include "PassphraseCrypt.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    if (input.isEmpty())
        return 0;
    const qsizetype phraseLength = qMin<qsizetype>(static_cast<unsigned char>(input[0]) % 64, input.size() - 1);
    const QByteArray phrase = input.mid(1, phraseLength);
    const QByteArray text = input.mid(1 + phraseLength);

    (void)DecryptWithPassphrase(text, phrase, false);
    (void)DecryptWithPassphrase(text, phrase, true);
    for (const bool base64 : {false, true}) {
        if (DecryptWithPassphrase(EncryptWithPassphrase(text, phrase, base64), phrase, base64) != text)
            std::abort();
    }
    return 0;
}
