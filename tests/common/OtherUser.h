#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

// A second local user for the tests that need one: as root (CI), "nobody"
// through setpriv. Elsewhere the tests that need it skip.
namespace otheruser {

inline bool available()
{
    return ::geteuid() == 0 && QFile::exists(QStringLiteral("/usr/bin/setpriv"));
}

inline QString whyNot()
{
    return QStringLiteral("acting as a second user needs root and setpriv");
}

// Starts a program as "nobody".
inline void start(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.start(QStringLiteral("/usr/bin/setpriv"),
                  QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", program} + arguments);
}

// Runs a program as "nobody" to its end; true when it exited with 0.
inline bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    start(process, program, arguments);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A temporary folder every user may write, like /tmp (sticky, world-writable).
class SharedFolder {
public:
    SharedFolder() : m_dir(QStringLiteral("/tmp/glintpen-shared-XXXXXX"))
    {
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 01777);
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace otheruser
