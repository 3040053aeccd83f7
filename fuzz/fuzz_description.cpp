// The update description of the server's update reply: parsed into modules
// and files, or refused with the update's error.
#include "FuzzInput.h"
#include "ModuleFile.h"
#include "UpdateDescription.h"
#include "UpdateError.h"
#include "UpdateProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines = UpdateProtocol::SplitLines(LoadText(fuzz::bytes(data, size)));
    try {
        for (const TModule& module : ParseUpdateDescription(lines))
            (void)DecodeCaption(module.Caption, module.Name);
    } catch (const EUpdateError&) {
    }
    return 0;
}
