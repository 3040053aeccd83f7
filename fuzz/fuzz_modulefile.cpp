// The installed-modules file as the program folder holds it: read with any
// bytes, marked up and written back for the server, never an error.
#include "FuzzInput.h"
#include "ModuleFile.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    (void)LoadText(input);
    const QString path = fuzz::scratchFile(input, QString::fromLatin1(ModuleFileName));
    const TModuleFile prepared = PrepareModuleFile(QFileInfo(path).absolutePath() + QLatin1Char('/'));
    (void)prepared.Lines.join(QStringLiteral("\r\n"));
    return 0;
}
