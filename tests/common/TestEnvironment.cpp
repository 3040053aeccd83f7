#include "TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace testenv {

namespace {
std::unique_ptr<QTemporaryDir>& rootDir()
{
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
    QFile::setPermissions(base + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace testenv
