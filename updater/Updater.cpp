/*
 * Installs an extracted release into the program folder in one run guarded by a lock file. The run
 * reads its parameters, makes sure they name this folder and that the program has ended, then
 * checks that the extraction folder is private, verifies it against the built-in release keys and
 * copies its files through one TFileReplacement, so that a failure while copying leaves the old
 * files in place. Outcomes go to TUpdaterLog as messages, and the result is UpdaterInstalled only
 * when every file was replaced and committed.
 */
#include "Updater.h"

#include "FileReplacement.h"
#include "InstanceName.h"
#include "ReleaseManifest.h"
#include "ReleaseSignature.h"
#include "ToolsError.h"
#include "UpdaterError.h"
#include "UpdaterLog.h"
#include "UpdaterParams.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <unistd.h>

namespace {

const QString ModuleFile = QStringLiteral("onlineupdate.dou");

bool waitForProgramEnd(const QString& fileToStart)
{
    QString server;
    try {
        server = platform::instanceNameFor(fileToStart).serverName;
    } catch (const platform::InstanceError&) {
        return true; // without a private instance folder the program cannot run either
    }
    // Polls every 100 ms whether the program's instance server still listens and gives up once
    // ProgramEndTimeoutMs has passed, about 300 polls at 30000 ms.
    const QDeadlineTimer deadline(ProgramEndTimeoutMs);
    while (platform::instanceListening(server)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

// The temporary folder is shared ground: the extraction folder must be the
// program's own, private, and named as the program names it.
void checkExtractionFolder(const QString& folder)
{
    const QFileInfo info(folder);
    static const QRegularExpression name(QStringLiteral("^[0-9A-F]{32}$"));
    // All must hold: a name of 32 upper-case hex digits, a real folder and not a link to one,
    // owned by the running user, and no group or other permission bits; e.g. mode 0700 passes,
    // 0750 fails.
    if (!name.match(info.fileName()).hasMatch() || info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid()
        || (info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                  | QFile::WriteOther | QFile::ExeOther)))
        throw EUpdaterError(QStringLiteral("The extraction folder %1 is not a private folder of this user.").arg(folder));
}

int install(const QString& programFolder, const QString& extractFolder)
{
    const QStringList files = ReleaseFolderFiles(extractFolder);
    TFileReplacement replacement(programFolder);
    for (const QString& path : files)
        replacement.Replace(QDir(extractFolder).filePath(path), path);
    // The new module file goes through the same replacement, so it is rolled back together with
    // the program files; its .new source is removed only after Commit.
    const QString newModules = QDir(programFolder).filePath(ModuleFile + QStringLiteral(".new"));
    const bool hasModules = QFileInfo(newModules).isFile();
    if (hasModules)
        replacement.Replace(newModules, ModuleFile);
    // If any Replace throws, the replacement's destructor rolls everything back before the
    // exception leaves install.
    replacement.Commit();
    if (hasModules)
        QFile::remove(newModules);
    // The count covers the release files only, not the module file.
    return int(files.size());
}

void startProgram(const TUpdaterParams& params, const QString& programFolder, const TUpdaterLog& log)
{
    log.Report(TUpdaterLog::TMessage::Restarting, params.FileToStart);
    if (!QProcess::startDetached(params.FileToStart, {}, programFolder))
        log.Report(TUpdaterLog::TMessage::RestartFailed, params.FileToStart);
}

} // namespace

TUpdaterResult RunUpdater(const QString& ProgramFolder, TUpdaterLog& Log)
{
    // Canonical paths let the comparison with the parameter file's folder below hold through links
    // and dot segments.
    const QString programFolder = QFileInfo(ProgramFolder).canonicalFilePath();
    QLockFile lock(QDir(programFolder).filePath(QStringLiteral("onlineupdate.lock")));
    lock.setStaleLockTime(0);
    // tryLock(0) does not wait, so a second updater stops at once; the lock is held until this
    // function returns, which is after the program has been started again.
    if (!lock.tryLock(0)) {
        Log.Report(TUpdaterLog::TMessage::AlreadyRunning);
        return UpdaterAlreadyRunning;
    }

    TUpdaterParams params;
    try {
        params = ReadUpdaterParams(QDir(programFolder).filePath(QStringLiteral("onlineupdate.xml")));
    } catch (const EUpdaterError& error) {
        Log.Report(TUpdaterLog::TMessage::NotInstalled, error.message());
        return UpdaterFailed;
    }
    Log.SetLanguage(params.Language);
    Log.Report(TUpdaterLog::TMessage::Started, programFolder);

    if (QFileInfo(params.ApplicationRootPath).canonicalFilePath() != programFolder) {
        Log.Report(TUpdaterLog::TMessage::NotInstalled,
                   QStringLiteral("the parameter file names another program folder, %1").arg(params.ApplicationRootPath));
        return UpdaterFailed;
    }
    // This early return, like the ones above, does not restart the program.
    if (!waitForProgramEnd(params.FileToStart)) {
        Log.Report(TUpdaterLog::TMessage::ProgramStillRunning);
        return UpdaterFailed;
    }

    // Separators and dot segments are cleaned first so that the name check sees the folder itself;
    // e.g. "/tmp/X/" becomes "/tmp/X", whose file name is X rather than empty.
    const QString extractFolder = QDir::cleanPath(QDir::fromNativeSeparators(params.ExtractedPath));
    TUpdaterResult result = UpdaterFailed;
    try {
        checkExtractionFolder(extractFolder);
        try {
            VerifyReleaseFolder(extractFolder, BuiltInReleaseKeys());
            const int count = install(programFolder, extractFolder);
            Log.Report(TUpdaterLog::TMessage::Installed, QString::number(count));
            result = UpdaterInstalled;
        } catch (const ToolsError& error) {
            Log.Report(TUpdaterLog::TMessage::NotInstalled, error.message());
        } catch (const EUpdaterError& error) {
            Log.Report(TUpdaterLog::TMessage::RolledBack, error.message());
        }
        // The extraction folder is removed whether or not the install worked, but only once it has
        // passed the private-folder check.
        QDir(extractFolder).removeRecursively();
    } catch (const EUpdaterError& error) {
        Log.Report(TUpdaterLog::TMessage::NotInstalled, error.message());
    }
    // Once the wait has succeeded, the program is started again, installed or not.
    startProgram(params, programFolder, Log);
    return result;
}
