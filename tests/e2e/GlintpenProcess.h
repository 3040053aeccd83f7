#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <map>

// The real program, started with a home folder of its own.
class GlintpenProcess {
public:
    // Every instance created with the same home shares settings and the instance socket.
    // The executable is the build's program unless an installed copy is named.
    explicit GlintpenProcess(const QString& home, const QString& executable = QStringLiteral(GLINTPEN_EXE));
    ~GlintpenProcess();

    // Writes the settings file the program reads at start.
    void writeSettings(const std::map<QString, qint64>& values) const;
    // The settings file's values after the program has ended.
    std::map<QString, QString> readSettings() const;
    QString settingsPath() const;

    void start(const QStringList& arguments = {});
    // Hotkeys grabbed and main window shown.
    bool waitUntilReady();
    // Runs another start of the program to its end; its exit code, or -1.
    int runOnce(const QStringList& arguments) const;
    bool waitForExit(int timeoutMs = 15000);
    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    int exitCode() const { return m_process.exitCode(); }
    QByteArray output() { return m_process.readAllStandardError(); }
    // The environment every start of the program gets (home, runtime folder).
    QProcessEnvironment environment() const;

private:
    QString m_home;
    QString m_executable;
    QProcess m_process;
};
