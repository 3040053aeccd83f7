#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace platform {

// One running instance per executable file. The first process to register
// listens on a local socket that only its user can reach; later ones talk to it.
class InstanceRegistry : public QObject {
    Q_OBJECT
public:
    explicit InstanceRegistry(const QString& executablePath, QObject* parent = nullptr);
    ~InstanceRegistry() override;

    // True when no other instance runs; this process then becomes the running one.
    // The check and the registration happen under one lock, so two starts cannot both pass.
    bool checkAndRegister();
    // True when another instance of this executable is running.
    bool otherInstanceRunning() const;
    // Sends "activate" or "close" to the running instance and waits until it has handled it.
    bool sendToRunningInstance(const QByteArray& message) const;

    QString serverName() const { return m_serverName; }

signals:
    void activateRequested();
    void closeRequested();

private:
    void onNewConnection();

    QString m_serverName;
    QString m_lockPath;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace platform
