/*
 * Gives the test process one private temporary folder and points HOME, the XDG folders and DISPLAY
 * where the tests expect them. root() creates the folder on first call and returns the same path
 * after that, so isolateHome() and any later caller share it.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace testenv {

namespace {
std::unique_ptr<QTemporaryDir>& rootDir()
{
    // Static, so the folder lives until the program exits and QTemporaryDir removes it then.
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
} // namespace

QString root()
{
    auto& dir = rootDir();
    if (!dir)
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/glintpen-test-XXXXXX");
    return dir->path();
}

void isolateHome()
{
    const QString base = root();
    const auto set = [&](const char* name, const QString& sub) {
        const QString path = base + "/" + sub;
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    };
    set("HOME", "home");
    set("XDG_CONFIG_HOME", "home/.config");
    set("XDG_DATA_HOME", "home/.local/share");
    set("XDG_CACHE_HOME", "home/.cache");
    set("XDG_RUNTIME_DIR", "runtime");
    // The XDG base directory rules want the runtime folder readable only by its owner, and mkpath
    // alone leaves it with the default mode.
    QFile::setPermissions(base + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool useTestDisplay()
{
    const QString state = qEnvironmentVariable("GLINTPEN_TEST_DISPLAY_STATE");
    // With no state folder, whatever DISPLAY the process already has is kept.
    if (state.isEmpty())
        return true;
    QFile file(state + "/display");
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray name = file.readAll().trimmed();
    // An empty display file counts as no running display; main then stops with exit code 1.
    if (name.isEmpty())
        return false;
    qputenv("DISPLAY", name);
    return true;
}

} // namespace testenv
