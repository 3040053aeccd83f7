/*
 * Derives the socket and lock paths of one executable's running instance, and probes whether that
 * socket accepts connections, with Qt Core and POSIX calls only. instanceNameFor hashes the
 * executable's path into a per-user name. instanceFolder then picks the runtime folder, or a
 * private temporary folder, short enough for that name. Either folder must be a directory owned by
 * the user with no group or other permission bits.
 */
#include "InstanceName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// Local socket paths must fit the system's limit of about a hundred bytes.
constexpr qsizetype kMaxSocketPath = 100;

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

// A directory of this user that nobody else may enter.
bool isPrivateFolder(const QByteArray& path, struct stat* info)
{
    // lstat, not stat, so a symbolic link in place of the folder fails the directory test instead
    // of being followed.
    return ::lstat(path.constData(), info) == 0 && S_ISDIR(info->st_mode) && info->st_uid == ::getuid()
           && (info->st_mode & 077) == 0;
}

QString usableRuntimeFolder(qsizetype nameLength)
{
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    struct stat info {};
    // The runtime folder is rejected, not shortened, when it plus the slash and the name would
    // pass the limit; the temporary folder is tried then.
    if (folder.isEmpty() || !folder.startsWith('/') || folder.size() + 1 + nameLength > kMaxSocketPath
        || !isPrivateFolder(folder, &info))
        return {};
    return QFile::decodeName(folder);
}

QString ownTempFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/glintpen-%1").arg(::getuid());
    const QByteArray path = QFile::encodeName(folder);
    // EEXIST is accepted because the folder may remain from an earlier start; the ownership check
    // below decides whether it is used.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        throw InstanceError(QStringLiteral("Glintpen cannot create the folder %1: %2")
                                .arg(folder, text(std::strerror(errno)))
                                .toStdString());
    struct stat info {};
    if (!isPrivateFolder(path, &info))
        throw InstanceError(QStringLiteral("The folder %1 does not belong to this user alone; Glintpen will not "
                                           "start with it. Remove it, or set XDG_RUNTIME_DIR to a private folder.")
                                .arg(folder)
                                .toStdString());
    return folder;
}

} // namespace

QString instanceFolder(qsizetype nameLength)
{
    QString folder = usableRuntimeFolder(nameLength);
    if (folder.isEmpty())
        folder = ownTempFolder();
    // Checked again because the temporary folder was never measured against the name.
    if (folder.size() + 1 + nameLength > kMaxSocketPath)
        throw InstanceError(
            QStringLiteral("The folder %1 is too deep for Glintpen's instance socket.").arg(folder).toStdString());
    return folder;
}

InstanceName instanceNameFor(const QString& executablePath)
{
    QString canonical = QFileInfo(executablePath).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QFileInfo(executablePath).absoluteFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(canonical.toLower().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString base = QStringLiteral("glintpen-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
    const QString folder = instanceFolder(base.size() + 5);
    return {folder + QLatin1Char('/') + base + QStringLiteral(".sock"),
            folder + QLatin1Char('/') + base + QStringLiteral(".lock")};
}

bool instanceListening(const QString& serverName)
{
    const QByteArray path = QFile::encodeName(serverName);
    sockaddr_un address{};
    // A path that fills sun_path would leave no room for the terminating zero, which the zeroed
    // address otherwise supplies.
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // The socket is non-blocking, so EAGAIN (a full backlog) and EINPROGRESS still mean that a
    // listener exists; any other failure counts as not listening.
    const bool listening = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
                           || errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return listening;
}

} // namespace platform
