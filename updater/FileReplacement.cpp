/*
 * Makes a series of file replacements under a root folder undoable until Commit. Each Replace
 * creates missing parent folders, copies the source to a sibling with the new suffix, keeps the
 * old file under the backup suffix, renames the copy over the target, and only then records target
 * and backup. Rollback walks those records backwards, renaming each backup back or removing a file
 * that had none, and then removes the created folders, deepest first.
 */
#include "FileReplacement.h"

#include "UpdaterError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

const QString NewSuffix = QStringLiteral(".glintpen-new");
const QString BackupSuffix = QStringLiteral(".glintpen-old");

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// rename(2) replaces the target in one step, which QFile::rename does not.
bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A second name for the old file; a copy where links are not possible.
bool keepBackup(const QString& target, const QString& backup)
{
    // A stale backup from an earlier run is removed first, since link fails on an existing name.
    QFile::remove(backup);
    // The hard link shares the old file's data, so the later rename over the target leaves the
    // backup holding the old content without any copying.
    if (::link(QFile::encodeName(target).constData(), QFile::encodeName(backup).constData()) == 0)
        return true;
    return QFileInfo(target).isFile() && QFile::copy(target, backup);
}

} // namespace

TFileReplacement::TFileReplacement(QString rootFolder) : FRoot(std::move(rootFolder)) {}

TFileReplacement::~TFileReplacement()
{
    if (!FFinished)
        Rollback();
}

void TFileReplacement::Replace(const QString& source, const QString& relativeTarget)
{
    const QString target = QDir(FRoot).filePath(relativeTarget);
    const QFileInfo targetInfo(target);

    // Folders the release brings are made here and removed again on rollback.
    QStringList missing;
    // Walks up from the target's folder until one exists, prepending so the outermost comes first;
    // e.g. with root/a existing, root/a/b/c/f needs root/a/b, then root/a/b/c.
    for (QDir folder = targetInfo.dir(); !folder.exists(); folder.setPath(QFileInfo(folder.path()).path()))
        missing.prepend(folder.path());
    for (const QString& folder : missing) {
        if (!QDir().mkdir(folder))
            throw EUpdaterError(QStringLiteral("The folder %1 cannot be created.").arg(folder));
        // Recorded one by one, so a failing mkdir still leaves the folders made so far to
        // Rollback.
        FCreatedFolders.append(folder);
    }

    const QString beside = target + NewSuffix;
    // QFile::copy does not overwrite, so a leftover from an interrupted run must go first.
    QFile::remove(beside);
    if (!QFile::copy(source, beside)) {
        QFile::remove(beside);
        throw EUpdaterError(QStringLiteral("%1 cannot be written.").arg(beside));
    }
    QFile::setPermissions(beside, QFile::permissions(source));

    QString backup;
    // exists() follows symbolic links, so a dangling link is checked separately and still needs a
    // backup.
    if (targetInfo.exists() || targetInfo.isSymLink()) {
        backup = target + BackupSuffix;
        if (!keepBackup(target, backup)) {
            QFile::remove(beside);
            throw EUpdaterError(QStringLiteral("No backup of %1 can be made.").arg(target));
        }
    }
    if (!renameOver(beside, target)) {
        // errno is read before QFile::remove can change it.
        const QString reason = systemError();
        QFile::remove(beside);
        if (!backup.isEmpty())
            QFile::remove(backup);
        throw EUpdaterError(QStringLiteral("%1 cannot be replaced: %2").arg(target, reason));
    }
    // Only a finished replacement is recorded; a failing one has already removed its own copy and
    // backup above.
    FDone.push_back({target, backup});
}

void TFileReplacement::Commit()
{
    for (const TDone& done : FDone) {
        if (!done.Backup.isEmpty())
            QFile::remove(done.Backup);
    }
    FFinished = true;
}

void TFileReplacement::Rollback()
{
    for (auto it = FDone.rbegin(); it != FDone.rend(); ++it) {
        if (it->Backup.isEmpty())
            QFile::remove(it->Target);
        else
            renameOver(it->Backup, it->Target);
    }
    for (auto it = FCreatedFolders.crbegin(); it != FCreatedFolders.crend(); ++it)
        QDir().rmdir(*it);
    FDone.clear();
    FCreatedFolders.clear();
    // Marks the work finished so the destructor does not roll back a second time.
    FFinished = true;
}
