// The pass-phrase protection of stored passwords: decrypting any text, raw
// and as Base64, and a round trip in both forms.
#include "FuzzInput.h"
#include "PassphraseCrypt.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [phrase, text] = fuzz::splitKeyedText(fuzz::bytes(data, size), 64);

    (void)DecryptWithPassphrase(text, phrase, false);
    (void)DecryptWithPassphrase(text, phrase, true);
    for (const bool base64 : {false, true}) {
        if (DecryptWithPassphrase(EncryptWithPassphrase(text, phrase, base64), phrase, base64) != text)
            std::abort();
    }
    return 0;
}
