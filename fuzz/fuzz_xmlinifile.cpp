// The XML settings file, in both layouts: load, read everything, change one
// value and write the file back.
#include "FuzzInput.h"
#include "ToolsError.h"
#include "XMLIniFile.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::scratchFile(fuzz::bytes(data, size), QStringLiteral("settings.xml"));
    try {
        TXMLIniFile ini(path);
        QStringList sections;
        ini.ReadSections(sections);
        for (const QString& section : sections) {
            QStringList values;
            ini.ReadSectionValues(section, values);
            QStringList keys;
            ini.ReadSection(section, keys);
            for (const QString& key : keys)
                (void)ini.ReadInteger(section, key, 0);
        }
        ini.WriteString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("value"));
        ini.UpdateFile();
        ini.Close();
    } catch (const ToolsError&) {
        // A clear refusal is the expected answer to bad input.
    }
    (void)TXMLIniFile::TakeReleaseError();
    return 0;
}
