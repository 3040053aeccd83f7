// The transfer protection: decrypting any text under any key, and a round
// trip that must give the plain text back. The first byte splits the input
// into key and text.
#include "EncryptDecryptString.h"
#include "FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [key, text] = fuzz::splitKeyedText(fuzz::bytes(data, size), 48);

    TEncryptDecryptString crypt;
    crypt.SetKey(key);
    (void)crypt.Decrypt(text);
    if (crypt.Decrypt(crypt.Encrypt(text)) != text)
        std::abort();
    return 0;
}
