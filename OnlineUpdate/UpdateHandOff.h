#pragma once

#include <QString>

#include <functional>

// What the client hands to the unpacking step after a successful download.
struct TUnpackRequest
{
    QString PackagePath;         // the downloaded tar.gz
    QString ApplicationRootPath; // program folder, with trailing separator
    QString FileToStart;         // the program's executable
    QString Language;            // "German" or "English"
    bool WriteParamFile = false;
    // Decompression progress in percent, 0..100.
    std::function<void(int Percent)> OnProgress;
};

// Unpacks the package into a fresh extraction folder, verifies it and leaves
// the updater's parameter file in the program folder. Throws EUpdateError
// carrying the message for the finish page; on failure nothing in the
// program folder has changed.
void UnpackAndPrepareUpdate(const TUnpackRequest& Request);

// Starts the external updater of the program folder, detached and without
// arguments. A failed start is only logged.
void StartUpdater(const QString& ApplicationRootPath);

// File name of the external updater.
QString UpdaterFileName();
