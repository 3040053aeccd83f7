#pragma once

#include <QDomDocument>
#include <QString>
#include <QStringList>

// What the server is told about the installation: the installed-modules
// file "onlineupdate.dou" of the program folder, with every file that is
// missing on disk marked download="true" and without change logs.
struct TModuleFile
{
    QStringList Lines;      // the text to send, empty when there is none
    QDomDocument Installed; // the installed modules; null without a usable file
};

inline constexpr char ModuleFileName[] = "onlineupdate.dou";

// ApplicationRootPath ends in a separator. An unreadable or unparsable file
// gives empty lines and no document, never an error.
TModuleFile PrepareModuleFile(const QString& ApplicationRootPath);

// Text of a file the way the platform's text loading reads it: 8-bit unless
// a byte-order mark says otherwise.
QString LoadText(const QByteArray& Bytes);
