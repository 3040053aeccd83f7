/*
 * Small platform helpers over Qt: a 1-based text search, trailing-delimiter handling, the per-user
 * and temporary folders in native separators, temporary names from a fresh UUID, and starting a
 * detached process.
 */
#include "SystemHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

int TextPos(const QString& sub, const QString& s, bool caseSensitive)
{
    if (sub.isEmpty())
        return 0;
    const qsizetype index = caseSensitive ? s.indexOf(sub) : s.toLower().indexOf(sub.toLower());
    // indexOf gives -1 when sub is absent, so adding 1 yields 0; a match at the start yields 1.
    return int(index + 1);
}

QString ExcludeTrailingChar(const QString& s, const QString& delimiter)
{
    // last(1) is a single character, so a delimiter of two or more characters never equals it and
    // s comes back unchanged.
    if (!s.isEmpty() && s.last(1) == delimiter)
        return s.first(s.size() - 1);
    return s;
}

QString IncludeTrailingChar(const QString& s, const QString& delimiter)
{
    return ExcludeTrailingChar(s, delimiter) + delimiter;
}

QString GetUserProfileDir()
{
#ifdef Q_OS_WIN
    // The roaming application-data folder, which Qt names no generic location for.
    const QString dir = qEnvironmentVariable("APPDATA");
#else
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
    return ExcludeTrailingChar(QDir::toNativeSeparators(dir), QDir::separator());
}

QString GetTempDir()
{
    QString temp = QDir::tempPath();
    // Qt resolves the folder itself and gives nothing while $TMPDIR is missing.
    if (temp.isEmpty())
        temp = qEnvironmentVariable("TMPDIR");
    // canonicalFilePath is empty for a folder that does not exist, which is why the folder is
    // created before it is resolved.
    QDir().mkpath(temp);
    QString path = QFileInfo(temp).canonicalFilePath();
    if (path.isEmpty()) // could not be created: still give the folder callers asked for
        path = QDir::cleanPath(QFileInfo(temp).absoluteFilePath());
    return IncludeTrailingChar(QDir::toNativeSeparators(path), QDir::separator());
}

QString CreateTempFileName()
{
    return QUuid::createUuid().toString(QUuid::Id128).toUpper() + QStringLiteral(".tmp");
}

bool StartProcess(const QString& commandLine, const QString& workingFolder)
{
    // splitCommand honours double quotes, so "C:/Program Files/x.exe" -a gives one program and one
    // argument; a blank line gives nothing to start and false.
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty())
        return false;
    const QString program = arguments.takeFirst();
    return QProcess::startDetached(program, arguments, workingFolder);
}
