// Base64 decoding of any text, and encoding that always decodes back.
#include "Base64.h"
#include "FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    (void)Base64Decode(input);
    if (Base64Decode(Base64Encode(input)) != input)
        std::abort();
    return 0;
}
