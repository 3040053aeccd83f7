#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// The single instance cannot be set up safely; the message says why and where.
class InstanceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder for the socket and the lock: the runtime folder when it is the
// user's own and short enough, else a folder "glintpen-<uid>" of our own in
// the temporary folder, created owner-only. Throws InstanceError when that
// folder is not a directory owned by the user and closed to everybody else.
QString instanceFolder(qsizetype nameLength);

// Where the running instance of an executable listens, and the lock that
// guards its registration. Qt Core only: the updater asks it too, to wait
// until the program has ended. Throws InstanceError as instanceFolder does.
struct InstanceName {
    QString serverName; // local socket path
    QString lockPath;
};
InstanceName instanceNameFor(const QString& executablePath);

// True while an instance accepts connections on the socket (a busy one
// whose backlog is full counts as running too).
bool instanceListening(const QString& serverName);

} // namespace platform
