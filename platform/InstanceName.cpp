#include "InstanceName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Local socket paths must fit the system's limit of about a hundred bytes.
constexpr qsizetype kMaxSocketPath = 100;

QString instanceFolder(qsizetype nameLength)
{
    // The runtime folder belongs to the user alone; fall back to the temporary folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || folder.size() + 1 + nameLength > kMaxSocketPath)
        return QDir::tempPath();
    return folder;
}

} // namespace

InstanceName instanceNameFor(const QString& executablePath)
{
    QString canonical = QFileInfo(executablePath).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QFileInfo(executablePath).absoluteFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(canonical.toLower().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString base = QStringLiteral("glintpen-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
    const QString folder = instanceFolder(base.size() + 5);
    return {folder + QLatin1Char('/') + base + QStringLiteral(".sock"),
            folder + QLatin1Char('/') + base + QStringLiteral(".lock")};
}

bool instanceListening(const QString& serverName)
{
    const QByteArray path = QFile::encodeName(serverName);
    sockaddr_un address{};
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // Without blocking: a busy instance with a full backlog still counts as running.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const bool listening = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
                           || errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return listening;
}

} // namespace platform
