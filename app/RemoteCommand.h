#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

// Remote control of the running instance from the command line: the switches
// "--erase", "--paint on|off|toggle", ... are checked here, sent as one
// request line each over the instance socket and answered by the instance.
namespace remote {

// Exit statuses of a remote command: Failed when no instance runs, or it did
// not answer in time or refused the request.
enum ExitStatus { Done = 0, Failed = 1, BadUsage = 2 };

// One request: a verb and, for the verbs that take one, its value.
struct Request {
    QString verb;
    QString value;

    QByteArray toLine() const;
};

// The request a line holds, or none when the line is not a valid request.
// Values are checked as strictly as on the command line.
std::optional<Request> parseRequest(const QByteArray& line);

// Why a switch's value is refused; empty when it is valid.
QString valueError(const QString& verb, const QString& value);

// Whether the command line asks for remote control rather than a start: a
// switch beginning with "--", or -h, -? or -v. The old switches "/CLOSE" and
// "/PRIORITY:" are not remote control.
bool isRemoteCommandLine(const QStringList& arguments);

// Runs the remote-control command line (argument 0 is the program path);
// the answers of "--status" go to out, messages to err.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

// "/CLOSE" and "--quit": 0 once the running instance confirmed it is closing,
// 1 when none runs or it did not answer in time.
int closeRunningInstance(QTextStream& err);

} // namespace remote
