#pragma once

#include "ReleaseCatalogue.h"

#include <QList>
#include <QString>

#include <stdexcept>

class EBadModuleFile : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What one client gets: the update description and the files of its package.
struct TUpdatePlan
{
    QString Description;         // XML, without the package line
    QList<TReleaseFile> Files;   // to update, in catalogue order
};

// Compares the client's installed modules (the module file it sent, empty
// when it has none) with the catalogue. A file is updated when its module is
// newer than the installed one (or not installed) or when the client
// reported it missing. Throws EBadModuleFile when the text is not XML.
TUpdatePlan PlanUpdate(const TReleaseCatalogue& Release, const QString& ModuleFile);
