// The signed manifest and its signature and key files: any text either
// parses to paths the manifest may hold and serialises back to the same
// manifest, or is refused with a clear error.
#include "FuzzInput.h"
#include "ReleaseManifest.h"
#include "ReleaseSignature.h"
#include "ToolsError.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    try {
        const TReleaseManifest manifest = TReleaseManifest::Parse(input);
        for (const auto& [path, entry] : manifest.Entries())
            if (!TReleaseManifest::IsValidPath(path) || entry.Size < 0)
                std::abort();
        if (TReleaseManifest::Parse(manifest.Serialize()).Serialize() != manifest.Serialize())
            std::abort();
    } catch (const ToolsError&) {
    }
    try {
        (void)VerifyRelease(input, ParseReleaseSignature(input), ParseReleaseKeys(input));
    } catch (const ToolsError&) {
    }
    return 0;
}
