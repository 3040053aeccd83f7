#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Replaces files of a folder as one change: each new file is written beside
// its target and renamed over it, the old one kept as a backup, so that a
// failure part way puts every replaced file back. Without Commit the
// destructor rolls back.
class TFileReplacement
{
public:
    explicit TFileReplacement(QString rootFolder);
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    // Puts a copy of source at relativeTarget below the folder. Throws
    // EUpdaterError; what was replaced so far stays replaced until Rollback.
    void Replace(const QString& source, const QString& relativeTarget);

    // Drops the backups: the new files stay.
    void Commit();
    // Puts every replaced file back and removes the ones that were new.
    void Rollback();

private:
    struct TDone
    {
        QString Target;
        QString Backup; // empty when there was no file before
    };

    QString FRoot;
    std::vector<TDone> FDone;
    QStringList FCreatedFolders;
    bool FFinished = false;
};
