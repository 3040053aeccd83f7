#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class QLocalServer;
class QLocalSocket;

namespace platform {

// The single instance cannot be set up safely; the message says why and where.
class InstanceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The outcome of one request to the running instance.
struct InstanceAnswer {
    enum Status { Answered, NoInstance, NoAnswer };
    Status status = NoInstance;
    QByteArray text; // the answer's lines, when answered
};

// One running instance per executable file. The first process to register
// listens on a local socket that only its user can reach; later ones talk to
// it. The exchange is one request line, answered with lines ending in "ok" or
// "error ...", within kAnswerTimeoutMs; both ends check that the other one
// runs as the same user.
class InstanceRegistry : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnswerTimeoutMs = 2000;

    // Throws InstanceError when the folder for the socket and its lock is not private.
    explicit InstanceRegistry(const QString& executablePath, QObject* parent = nullptr);
    ~InstanceRegistry() override;

    // True when no other instance runs; this process then becomes the running one.
    // The check and the registration happen under one lock, so two starts cannot both pass.
    // Throws InstanceError when the lock cannot be had in time or the socket cannot be made.
    bool checkAndRegister();
    // Sends one request line to the running instance and waits for its answer.
    InstanceAnswer send(const QByteArray& request) const;

    // Answers the requests of later starts; the handler gets the request line
    // without its line end and returns the answer's lines, final one included.
    using RequestHandler = std::function<QByteArray(const QByteArray& request)>;
    void setRequestHandler(RequestHandler handler) { m_handler = std::move(handler); }

    QString serverName() const { return m_serverName; }
    QString lockPath() const { return m_lockPath; }

private:
    void onNewConnection();
    void serve(QLocalSocket* socket);

    QString m_serverName;
    QString m_lockPath;
    std::unique_ptr<QLocalServer> m_server;
    RequestHandler m_handler;
};

// The folder for the socket and the lock: the runtime folder when it is the
// user's own and short enough, else a folder "glintpen-<uid>" of our own in
// the temporary folder, created owner-only. Throws InstanceError when that
// folder is not a directory owned by the user and closed to everybody else.
QString instanceFolder(qsizetype nameLength);

// Whether the process at the other end of a connected local socket runs as this user.
bool peerIsOwnUser(qintptr socketDescriptor);

} // namespace platform
