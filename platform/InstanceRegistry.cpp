#include "InstanceRegistry.h"

#include "InstanceName.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace platform {

namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr int kAnswerTimeoutMs = 10000;

} // namespace

InstanceRegistry::InstanceRegistry(const QString& executablePath, QObject* parent) : QObject(parent)
{
    const InstanceName name = instanceNameFor(executablePath);
    m_serverName = name.serverName;
    m_lockPath = name.lockPath;
}

InstanceRegistry::~InstanceRegistry() = default;

bool InstanceRegistry::otherInstanceRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    return socket.waitForConnected(kConnectTimeoutMs);
}

bool InstanceRegistry::checkAndRegister()
{
    QLockFile lock(m_lockPath);
    lock.lock();
    if (otherInstanceRunning())
        return false;
    // Nobody answers: a socket left behind by a crashed instance may be removed.
    QLocalServer::removeServer(m_serverName);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        m_server.reset();
        return true; // drawing must still work when the socket cannot be made
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &InstanceRegistry::onNewConnection);
    return true;
}

void InstanceRegistry::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray message = socket->readLine().trimmed();
            if (message == "activate")
                emit activateRequested();
            else if (message == "close")
                emit closeRequested();
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}

bool InstanceRegistry::sendToRunningInstance(const QByteArray& message) const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(message + '\n');
    if (!socket.waitForBytesWritten(kConnectTimeoutMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kAnswerTimeoutMs))
            return false;
    }
    return socket.readLine().trimmed() == "ok";
}

} // namespace platform
