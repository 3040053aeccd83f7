#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <map>

// The real program, started with a home folder of its own.
class GlintpenProcess {
public:
    // Every instance created with the same home shares settings and the instance socket.
    explicit GlintpenProcess(const QString& home);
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
    struct Run {
        int status = -1;
        QString out;
        QString err;
    };
    // The same, with what it printed.
    Run runCaptured(const QStringList& arguments) const;
    // Starts another copy of the program (an installed one) from now on.
    void setProgram(const QString& path) { m_program = path; }
    // Changes the environment of the starts that follow (an empty value removes the variable).
    void setEnvironment(const QString& name, const QString& value);
    bool waitForExit(int timeoutMs = 15000);
    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    int exitCode() const { return m_process.exitCode(); }
    QByteArray output() { return m_process.readAllStandardError(); }

private:
    QProcessEnvironment environment() const;

    QString m_home;
    std::map<QString, QString> m_environment;
    QString m_program;
    QProcess m_process;
};
