#pragma once

#include "ReleaseCatalogue.h"

#include <QHash>
#include <QList>
#include <QString>

#include <stdexcept>

class EPackage : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Builds the tar.gz packages of a release into a cache folder, once for
// each distinct set of files: the files as regular entries under their
// relative names, plus manifest.txt and manifest.sig when the release has them.
class TPackageCache
{
public:
    TPackageCache(const TReleaseCatalogue& Release, QString CacheFolder);

    // The file name (no folder) of the package for these files; throws EPackage.
    QString Package(const QList<TReleaseFile>& Files);
    // The full path of a package built before; empty for an unknown name.
    QString PathOf(const QString& Name) const;

private:
    void Build(const QList<TReleaseFile>& Files, const QString& Path) const;

    const TReleaseCatalogue& FRelease;
    QString FCacheFolder;
    QHash<QString, QString> FBuilt; // package name -> path
};
