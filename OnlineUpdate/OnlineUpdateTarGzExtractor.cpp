/*
 * Extends the tar.gz extraction for the update. Execute unpacks through the base class, then
 * optionally records the run in an XML parameter file under the program root, then deletes the
 * package. Every setter must be called before Execute, because the parameter file is written from
 * their values.
 */
#include "OnlineUpdateTarGzExtractor.h"

#include "SystemHelpers.h"
#include "XMLIniFile.h"

#include <QDir>

void TOnlineUpdateTarGzExtractor::SetApplicationRootPath(const QString& Value)
{
    FApplicationRootPath = IncludeTrailingChar(Value, QDir::separator());
}

bool TOnlineUpdateTarGzExtractor::ContainsFile(const QString& Text) const
{
    // The match is on any part of a name, so "app.exe" also finds "bin/app.exe".
    for (const QString& name : ExtractedFiles()) {
        if (name.contains(Text, Qt::CaseSensitive))
            return true;
    }
    return false;
}

void TOnlineUpdateTarGzExtractor::Execute()
{
    // An exception here skips both steps below, so no parameter file is written and the package
    // file stays on disk.
    TTarGzExtractor::Execute();
    if (FCreateParamFile)
        WriteParameterFile();
    DeleteTarGzFile();
}

void TOnlineUpdateTarGzExtractor::WriteParameterFile() const
{
    TXMLIniFile ini(FApplicationRootPath + ParamFileName);
    ini.WriteString(ParamSection, QStringLiteral("ApplicationRootPath"), FApplicationRootPath);
    ini.WriteString(ParamSection, QStringLiteral("ExtractedPath"), ExtractDirectory());
    ini.WriteString(ParamSection, QStringLiteral("FileToStart"), FFileToStart);
    ini.WriteString(ParamSection, QStringLiteral("FileCount"), QString::number(FileCount()));
    ini.WriteString(ParamSection, QStringLiteral("Params"), FParams);
    ini.WriteBool(ParamSection, QStringLiteral("WriteParamFile"), FWriteParamFile);
    if (!FLanguage.isEmpty())
        ini.WriteString(ParamSection, QStringLiteral("Language"), FLanguage);
    ini.Close();
}
