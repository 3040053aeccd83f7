#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

class ERelease : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct TReleaseFile
{
    QString Path; // below the program folder, "/" separators, "" for the folder itself
    QString Name;
    QString Para1, Para2, Para3;
    QString FMask;
    // Where the package entry lives and what it is called inside the package.
    QString EntryName() const { return Path.isEmpty() ? Name : Path + QLatin1Char('/') + Name; }
};

struct TReleaseModule
{
    QString Id;
    QString Name;
    QString Caption;
    QString Version;
    QString State;
    QStringList Changes;
    QList<TReleaseFile> Files;
};

// A release folder: "release.xml", the files below "files/", and the
// signed manifest that goes into every package.
class TReleaseCatalogue
{
public:
    // Throws ERelease naming the fault: a missing or broken catalogue, a file
    // that is not there, a path that leaves the folder.
    explicit TReleaseCatalogue(const QString& Folder);

    const QList<TReleaseModule>& Modules() const { return FModules; }
    QString Folder() const { return FFolder; }
    QString FilePath(const TReleaseFile& File) const;

private:
    QString FFolder;
    QList<TReleaseModule> FModules;
};

// Whether a path below the release stays below it: relative, no "..", no "\".
bool IsSafeRelativePath(const QString& Path);
