#pragma once

#include <QString>

namespace platform {

// Where the running instance of an executable listens, and the lock that
// guards its registration. Qt Core only: the updater asks it too, to wait
// until the program has ended.
struct InstanceName {
    QString serverName; // local socket path
    QString lockPath;
};

InstanceName instanceNameFor(const QString& executablePath);

// True while an instance of the executable accepts connections.
bool instanceListening(const QString& serverName);

} // namespace platform
