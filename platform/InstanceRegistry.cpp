/*
 * Keeps one running instance per executable and user, and carries one-line requests to it over a
 * local socket. The constructor derives the socket and lock paths in the same way as the name
 * helpers. Under the lock file, checkAndRegister either finds a listener owned by the same user
 * and returns false, or removes a stale socket and starts listening. Connections from other users
 * are dropped, and each request line is handed to m_handler, whose answer is written back before
 * disconnecting. send is the client side and classifies the reply by its final line.
 */
#include "InstanceRegistry.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Local socket paths must fit the system's limit of about a hundred bytes.
constexpr qsizetype kMaxSocketPath = 100;
// A start that finds the lock taken waits this long before it gives up.
constexpr int kLockTimeoutMs = 5000;
// A request is one short line; anything longer is not ours.
constexpr qint64 kMaxRequestLength = 256;

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

// A directory of this user that nobody else may enter.
bool isPrivateFolder(const QByteArray& path, struct stat* info)
{
    return ::lstat(path.constData(), info) == 0 && S_ISDIR(info->st_mode) && info->st_uid == ::getuid()
           && (info->st_mode & 077) == 0;
}

QString usableRuntimeFolder(qsizetype nameLength)
{
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (folder.isEmpty() || !folder.startsWith('/') || folder.size() + 1 + nameLength > kMaxSocketPath
        || !isPrivateFolder(folder, &info))
        return {};
    return QFile::decodeName(folder);
}

QString ownTempFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/glintpen-%1").arg(::getuid());
    const QByteArray path = QFile::encodeName(folder);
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
    if (folder.size() + 1 + nameLength > kMaxSocketPath)
        throw InstanceError(
            QStringLiteral("The folder %1 is too deep for Glintpen's instance socket.").arg(folder).toStdString());
    return folder;
}

bool peerIsOwnUser(qintptr socketDescriptor)
{
    // SO_PEERCRED gives the credentials of the process at the other end of a Unix socket; a failed
    // call counts as a foreign peer.
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    return ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0
           && credentials.uid == ::getuid();
}

InstanceRegistry::InstanceRegistry(const QString& executablePath, QObject* parent) : QObject(parent)
{
    QString canonical = QFileInfo(executablePath).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QFileInfo(executablePath).absoluteFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(canonical.toLower().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString base = QStringLiteral("glintpen-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
    const QString folder = instanceFolder(base.size() + 5);
    m_serverName = folder + QLatin1Char('/') + base + QStringLiteral(".sock");
    m_lockPath = folder + QLatin1Char('/') + base + QStringLiteral(".lock");
}

InstanceRegistry::~InstanceRegistry() = default;

bool InstanceRegistry::checkAndRegister()
{
    // Holding the lock makes probing and listening one step, so two starts at once cannot both
    // find no listener and both listen.
    QLockFile lock(m_lockPath);
    if (!lock.tryLock(kLockTimeoutMs))
        throw InstanceError(QStringLiteral("Another start of Glintpen holds the lock %1 and does not let go; "
                                           "this start ends.")
                                .arg(m_lockPath)
                                .toStdString());
    {
        QLocalSocket probe;
        probe.connectToServer(m_serverName);
        // A connection within kAnswerTimeoutMs means an instance runs; it is taken as ours only
        // when its owner is this user.
        if (probe.waitForConnected(kAnswerTimeoutMs)) {
            if (!peerIsOwnUser(probe.socketDescriptor()))
                throw InstanceError(QStringLiteral("Another user listens on %1; Glintpen will not start.")
                                        .arg(m_serverName)
                                        .toStdString());
            return false;
        }
    }
    // Nobody answers: a socket left behind by a crashed instance may be removed.
    QLocalServer::removeServer(m_serverName);
    auto server = std::make_unique<QLocalServer>();
    // UserAccessOption limits the socket file to its owner, on top of the peer check made for each
    // connection.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_serverName))
        throw InstanceError(QStringLiteral("Glintpen cannot listen on %1: %2")
                                .arg(m_serverName, server->errorString())
                                .toStdString());
    // m_server is set only after listen succeeds, so a throw leaves the registry without a server.
    m_server = std::move(server);
    connect(m_server.get(), &QLocalServer::newConnection, this, &InstanceRegistry::onNewConnection);
    return true;
}

void InstanceRegistry::onNewConnection()
{
    // All pending connections are drained in one call, since one newConnection signal may stand
    // for several.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Each socket deletes itself once disconnected, whether it was aborted, timed out or
        // served.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsOwnUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        // A peer that never finishes its request is not waited for.
        QTimer::singleShot(kAnswerTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
        // Data buffered before the readyRead connection would raise no new signal, so it is served
        // at once.
        if (socket->bytesAvailable() > 0)
            serve(socket);
    }
}

void InstanceRegistry::serve(QLocalSocket* socket)
{
    // Until a whole line arrives the socket waits for more data; a partial line longer than
    // kMaxRequestLength is aborted rather than buffered.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxRequestLength)
            socket->abort();
        return;
    }
    // Reading at most kMaxRequestLength + 1 bytes caps the request; trimming drops the line feed
    // and surrounding spaces.
    const QByteArray request = socket->readLine(kMaxRequestLength + 1).trimmed();
    // Disconnecting readyRead makes each connection serve one request only; later bytes are
    // ignored.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    // Without a handler the client gets "error not ready", which send counts as an answer because
    // it begins with error.
    const QByteArray answer = m_handler ? m_handler(request) : QByteArray("error not ready\n");
    socket->write(answer);
    socket->disconnectFromServer(); // after the answer has been written
}

InstanceAnswer InstanceRegistry::send(const QByteArray& request) const
{
    // The deadline starts before connecting: the connect may take up to kAnswerTimeoutMs of its
    // own, and the read loop uses whatever time remains.
    const QDeadlineTimer deadline(kAnswerTimeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kAnswerTimeoutMs))
        return {InstanceAnswer::NoInstance, {}};
    if (!peerIsOwnUser(socket.socketDescriptor()))
        throw InstanceError(
            QStringLiteral("Another user listens on %1; nothing was sent.").arg(m_serverName).toStdString());
    socket.write(request + '\n');
    QByteArray answer;
    // Reading goes on until the server disconnects, which serve does after writing, or until the
    // deadline expires.
    while (socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(int(deadline.remainingTime()));
        answer += socket.readAll();
    }
    // Bytes that arrived together with the disconnect are collected after the loop.
    answer += socket.readAll();
    // The answer is whole only when its last line is the final one.
    const QList<QByteArray> lines = answer.trimmed().split('\n');
    // For "value 3\nok\n" the last line is ok and the answer counts as Answered; a cut-off "value
    // 3" gives NoAnswer along with the bytes received.
    const QByteArray last = lines.last().trimmed();
    if (last != "ok" && !last.startsWith("error"))
        return {InstanceAnswer::NoAnswer, answer};
    return {InstanceAnswer::Answered, answer};
}

} // namespace platform
