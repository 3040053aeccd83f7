#pragma once

#include <QDomDocument>
#include <QList>
#include <QString>
#include <QStringList>

// One "file" element of the update description.
struct TFile
{
    QString Path;       // folder below the program folder, native separators
    QString Name;
    QStringList Params; // para1, para2, para3
    quint8 Flags = 0;   // bit n of "fmask" is flag n
};

// One "module" element of the update description.
struct TModule
{
    QList<TFile> Files;
    int ID = -1;        // -1 when "id" is missing or not a number
    QString State;
    QString Name;
    QString Version;
    QString Caption;
    // What the wizard shows besides.
    QString IdText;     // the "id" attribute as written, the key into the installed modules
    QStringList Changes;
    bool Updated = false;
};

// Parses the description (the update reply without its first line); throws
// "New download informations not received." when it is empty and an
// EUpdateError naming the fault when it is not XML.
QList<TModule> ParseUpdateDescription(const QStringList& Lines);

// A caption arrives as UTF-8 bytes, one character each; "name" stands in
// for an empty result.
QString DecodeCaption(const QString& Caption, const QString& Name);

// Version and state of the installed module whose "id" is IdText exactly;
// empty without one.
struct TInstalledModule
{
    QString Version;
    QString State;
};
TInstalledModule FindInstalled(const QDomDocument& Installed, const QString& IdText);
