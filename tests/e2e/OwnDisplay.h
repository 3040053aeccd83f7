#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// A virtual X server of the test's own, on a free display number that the
// server picks itself; while it lives, this process and the programs it starts
// use it instead of the shared test display.
class OwnDisplay {
public:
    // screen: Xvfb's screen geometry and depth, such as "1280x1024x30".
    explicit OwnDisplay(const QString& screen = QStringLiteral("1280x1024x24"));
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // Empty when the server did not come up.
    QString name() const { return m_name; }
    // Ends the server with the signal, as a session's end does, and waits for it.
    // A killed server leaves its lock file behind; the next server that picks
    // the number sees that its owner is gone and takes it over, so nobody
    // removes it here (the number may already belong to another server).
    void end(int signal);

private:
    QProcess m_server;
    QString m_name;
    QByteArray m_previousDisplay;
};
