// The proxy settings file: read every value the proxy settings read, then
// write one back; lines we do not own must survive the write.
#include "FuzzInput.h"
#include "ProfileIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::scratchFile(fuzz::bytes(data, size), QStringLiteral("proxy.ini"));
    TProfileIniFile ini(path);
    const QString section = QStringLiteral("HTTPProxy");
    for (const char* key : {"ProxyHost", "ProxyUser", "ProxyPass"})
        (void)ini.ReadString(section, QString::fromLatin1(key), QString());
    for (const char* key : {"ProxyPort", "UseProxy", "UseUserPassAuth"})
        (void)ini.ReadInteger(section, QString::fromLatin1(key), 0);
    try {
        ini.WriteString(section, QStringLiteral("ProxyHost"), QStringLiteral("proxy.example"));
        (void)ini.ReadString(section, QStringLiteral("ProxyHost"), QString());
    } catch (const EIniFileException&) {
    }
    return 0;
}
