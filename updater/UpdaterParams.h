#pragma once

#include <QString>

// The parameter file "onlineupdate.xml" the program leaves beside the
// updater, in the layout of the program's XML settings file.
struct TUpdaterParams
{
    QString ApplicationRootPath;
    QString ExtractedPath;
    QString FileToStart;
    int FileCount = 0;
    QString Params;
    bool WriteParamFile = false;
    QString Language;
};

// Reads section "OnlineUpdate". Throws EUpdaterError when the file cannot be
// read, is not well-formed or lacks the folders or the program to start.
TUpdaterParams ReadUpdaterParams(const QString& fileName);
