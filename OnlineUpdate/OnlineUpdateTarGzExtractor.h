#pragma once

#include "TarGzExtractor.h"

// The extractor of the online update: after unpacking it leaves the
// parameter file "onlineupdate.xml" for the updater in the program folder and
// deletes the package. When unpacking fails neither happens.
class TOnlineUpdateTarGzExtractor : public TTarGzExtractor
{
public:
    static inline const QString ParamFileName = QStringLiteral("onlineupdate.xml");
    static inline const QString ParamSection = QStringLiteral("OnlineUpdate");

    const QString& ApplicationRootPath() const { return FApplicationRootPath; }
    // Ends in exactly one separator.
    void SetApplicationRootPath(const QString& Value);
    void SetFileToStart(const QString& Value) { FFileToStart = Value; }
    void SetCreateParamFile(bool Value) { FCreateParamFile = Value; }
    void SetParams(const QString& Value) { FParams = Value; }
    void SetLanguage(const QString& Value) { FLanguage = Value; }
    void SetWriteParamFile(bool Value) { FWriteParamFile = Value; }

    // True when any stored name contains Text (case-sensitive).
    bool ContainsFile(const QString& Text) const;

    // Throws what the unpacking throws, and ToolsError when the parameter
    // file cannot be written.
    void Execute() override;

private:
    void WriteParameterFile() const;

    QString FApplicationRootPath;
    QString FFileToStart;
    bool FCreateParamFile = false;
    QString FParams;
    QString FLanguage;
    bool FWriteParamFile = false;
};
