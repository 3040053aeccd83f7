/*
 * Runs the program under test in a QProcess with a home folder of its own. The constructor creates
 * the config and runtime folders. environment() builds each start's variables from the system
 * environment, the fixed home paths and the overrides, and it is built again at every start, so
 * setEnvironment only affects later starts. runOnce and runCaptured start separate short-lived
 * processes with the same home; they act as second starts that reach the running instance. The
 * destructor ends a running instance through such a start with /CLOSE and kills it only after ten
 * seconds.
 */
#include "GlintpenProcess.h"

#include "X11Session.h"

#include <QDir>
#include <QFile>
#include <QSettings>


GlintpenProcess::GlintpenProcess(const QString& home) : m_home(home), m_program(QStringLiteral(GLINTPEN_EXE))
{
    QDir().mkpath(m_home + "/.config");
    QDir().mkpath(m_home + "/runtime");
    // The runtime folder is owner-only (0700), the mode the XDG base directory rules require of a
    // runtime folder.
    QFile::setPermissions(m_home + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_process.setProcessEnvironment(environment());
    m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
}

GlintpenProcess::~GlintpenProcess()
{
    if (running()) {
        // Ending through a second start lets the program run its normal shutdown, which saves its
        // settings; the kill is only the fallback.
        runOnce({"/CLOSE"});
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
}

QProcessEnvironment GlintpenProcess::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", m_home);
    env.insert("XDG_CONFIG_HOME", m_home + "/.config");
    env.insert("XDG_RUNTIME_DIR", m_home + "/runtime");
    env.insert("QT_QPA_PLATFORM", "xcb");
    // The overrides are applied after the fixed variables, so they win over them; for example,
    // setEnvironment("QT_QPA_PLATFORM", "") removes xcb for the starts that follow.
    for (const auto& [name, value] : m_environment) {
        if (value.isEmpty())
            env.remove(name);
        else
            env.insert(name, value);
    }
    return env;
}

QString GlintpenProcess::settingsPath() const
{
    return m_home + "/.config/Lumorasoft/Glintpen.conf";
}

void GlintpenProcess::writeSettings(const std::map<QString, qint64>& values) const
{
    // The values are stored as integers, while readSettings hands back strings, so 10 comes back
    // as "10".
    QSettings settings(settingsPath(), QSettings::IniFormat);
    for (const auto& [name, value] : values)
        settings.setValue(name, value);
}

std::map<QString, QString> GlintpenProcess::readSettings() const
{
    std::map<QString, QString> values;
    QSettings settings(settingsPath(), QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        values[key] = settings.value(key).toString();
    return values;
}

void GlintpenProcess::setEnvironment(const QString& name, const QString& value)
{
    m_environment[name] = value;
}

void GlintpenProcess::start(const QStringList& arguments)
{
    // The environment is rebuilt here because setEnvironment may have been called after
    // construction.
    m_process.setProcessEnvironment(environment());
    m_process.start(m_program, arguments);
    m_process.waitForStarted();
}

bool GlintpenProcess::waitUntilReady()
{
    // The main window is shown after the hotkeys are registered. Probing a
    // hotkey with a grab of our own instead could take it from the program
    // while it registers.
    X11Session x;
    // The 417×270 size is how the main window is told apart from other windows with the same name,
    // such as a message box or the tray icon.
    const auto mainWindowShown = [&] {
        for (const QRect& r : x.viewableWindowRects("Glintpen"))
            if (r.size() == QSize(417, 270))
                return true;
        return false;
    };
    // The wait ends early when the process exits, and the trailing running() turns that case into
    // false; the limit is 30 s.
    return waitUntil([&] { return !running() || mainWindowShown(); }, std::chrono::seconds(30)) && running();
}

GlintpenProcess::Run GlintpenProcess::runCaptured(const QStringList& arguments) const
{
    // This is a separate QProcess, so m_process, the instance under test, is left alone.
    QProcess other;
    other.setProcessEnvironment(environment());
    other.start(m_program, arguments);
    Run run;
    // On a timeout or a crash, status keeps its default of -1, while out and err still hold
    // whatever was printed.
    if (!other.waitForFinished(20000)) {
        other.kill();
        other.waitForFinished();
    } else if (other.exitStatus() == QProcess::NormalExit) {
        run.status = other.exitCode();
    }
    run.out = QString::fromUtf8(other.readAllStandardOutput());
    run.err = QString::fromUtf8(other.readAllStandardError());
    return run;
}

int GlintpenProcess::runOnce(const QStringList& arguments) const
{
    QProcess other;
    other.setProcessEnvironment(environment());
    // Output is forwarded to the test's own output here, so nothing is captured.
    other.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    other.start(m_program, arguments);
    if (!other.waitForFinished(20000)) {
        other.kill();
        other.waitForFinished();
        return -1;
    }
    // A crash gives -1, the same as a timeout.
    return other.exitStatus() == QProcess::NormalExit ? other.exitCode() : -1;
}

bool GlintpenProcess::waitForExit(int timeoutMs)
{
    // This returns true at once when nothing runs; the race test calls it with 1 ms as a poll.
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
}
