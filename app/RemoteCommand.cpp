/*
 * Checks and sends remote-control requests to the running instance. run sets up one parser option
 * per verb and refuses stray arguments other than "/PRIORITY:". It checks every value with
 * valueError against kVerbs and gathers the requests in kVerbs order. send delivers each request
 * as a line through InstanceRegistry: every answer line but the last goes to out, and the last
 * must read "ok" or carry an error message. The instance side uses parseRequest to apply the same
 * checks to the lines it receives.
 */
#include "RemoteCommand.h"

#include "InstanceRegistry.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>

#include <array>
#include <vector>

namespace remote {

namespace {

// Chooses which check kindError applies to a verb's value.
enum class ValueKind { None, Switch, Mode, Color, Width };

struct Verb {
    const char* name;
    ValueKind kind;
};

// The requests, in the order a command line with several of them runs them.
constexpr std::array<Verb, 10> kVerbs{{
    {"activate", ValueKind::None},
    {"erase", ValueKind::None},
    {"paint", ValueKind::Switch},
    {"mode", ValueKind::Mode},
    {"see-through", ValueKind::Switch},
    {"fill", ValueKind::Switch},
    {"color", ValueKind::Color},
    {"width", ValueKind::Width},
    {"status", ValueKind::None},
    {"close", ValueKind::None},
}};

// The match is exact and case-sensitive; an unknown verb gives null.
const Verb* findVerb(const QString& name)
{
    for (const Verb& verb : kVerbs)
        if (name == QLatin1String(verb.name))
            return &verb;
    return nullptr;
}

QString kindError(ValueKind kind, const QString& value)
{
    switch (kind) {
    case ValueKind::None:
        // A verb without a value refuses any non-empty value.
        return value.isEmpty() ? QString() : QStringLiteral("takes no value");
    case ValueKind::Switch:
        // The words are compared case-sensitively, so "ON" is refused.
        if (value == QLatin1String("on") || value == QLatin1String("off") || value == QLatin1String("toggle"))
            return {};
        return QStringLiteral("'%1' is not on, off or toggle").arg(value);
    case ValueKind::Mode:
        if (value == QLatin1String("freehand") || value == QLatin1String("controls")
            || value == QLatin1String("toggle"))
            return {};
        return QStringLiteral("'%1' is not freehand, controls or toggle").arg(value);
    case ValueKind::Color: {
        // The expression is compiled once; it needs exactly six hex digits after '#', so "#12345"
        // and "FF0000" are refused.
        static const QRegularExpression color(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (color.match(value).hasMatch())
            return {};
        return QStringLiteral("'%1' is not a colour of the form #RRGGBB").arg(value);
    }
    case ValueKind::Width: {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
        // The expression first lets only one or two digits through, and then the range applies:
        // "07" passes as 7, while "0", "21", "+5" and " 5" are refused.
        if (digits.match(value).hasMatch() && value.toInt() >= 1 && value.toInt() <= 20)
            return {};
        return QStringLiteral("'%1' is not a width from 1 to 20").arg(value);
    }
    }
    // An empty result means the value is valid.
    return {};
}

void printError(QTextStream& err, const QString& message)
{
    err << "glintpen: " << message << Qt::endl;
}

// Sends the requests in order; stops at the first that fails.
int send(const std::vector<Request>& requests, QTextStream& out, QTextStream& err)
{
    try {
        // All requests share one registry; an InstanceError from building it or from any send ends
        // the run as Failed.
        const platform::InstanceRegistry instances(QCoreApplication::applicationFilePath());
        for (const Request& request : requests) {
            const platform::InstanceAnswer answer = instances.send(request.toLine());
            if (answer.status == platform::InstanceAnswer::NoInstance) {
                printError(err, QStringLiteral("Glintpen is not running."));
                return Failed;
            }
            if (answer.status == platform::InstanceAnswer::NoAnswer) {
                printError(err, QStringLiteral("the running Glintpen did not answer within %1 seconds.")
                                    .arg(platform::InstanceRegistry::kAnswerTimeoutMs / 1000));
                return Failed;
            }
            // The answer "width=5\nok\n" becomes ["width=5", "ok"]: the first line is printed and
            // the last is checked. An empty answer gives a single empty line, which is not "ok".
            const QStringList lines = QString::fromUtf8(answer.text).trimmed().split(u'\n');
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                out << lines[i] << Qt::endl;
            if (lines.last() != QLatin1String("ok")) {
                // Drops the leading "error": "error bad value" is printed as "bad value".
                printError(err, lines.last().mid(QStringLiteral("error").size()).trimmed());
                return Failed;
            }
        }
    } catch (const platform::InstanceError& error) {
        printError(err, QString::fromStdString(error.what()));
        return Failed;
    }
    // Done is returned only when every request was answered with "ok".
    return Done;
}

} // namespace

QByteArray Request::toLine() const
{
    // Gives "width 5" or "erase"; the verb and value are joined by a single space.
    return (value.isEmpty() ? verb : verb + u' ' + value).toUtf8();
}

QString valueError(const QString& verb, const QString& value)
{
    const Verb* found = findVerb(verb);
    // An unknown verb gets a message, so parseRequest refuses it as well.
    return found ? kindError(found->kind, value) : QStringLiteral("unknown request '%1'").arg(verb);
}

std::optional<Request> parseRequest(const QByteArray& line)
{
    const QString text = QString::fromUtf8(line).trimmed();
    // The text is trimmed first and then split at the first space. "color #FF0000" gives verb
    // "color" and value "#FF0000", and "erase" gives an empty value. "paint  on" with two spaces
    // gives the value " on", which is refused.
    const qsizetype space = text.indexOf(u' ');
    Request request{space < 0 ? text : text.left(space), space < 0 ? QString() : text.mid(space + 1)};
    if (!valueError(request.verb, request.value).isEmpty())
        return std::nullopt;
    return request;
}

bool isRemoteCommandLine(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Any "--" argument counts, even an unknown one, so the parser reports it instead of the
        // program starting.
        if (argument.startsWith(QLatin1String("--")) || argument == QLatin1String("-h")
            || argument == QLatin1String("-?") || argument == QLatin1String("-v"))
            return true;
    }
    return false;
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws on the screen over every window. With a switch, drives the running Glintpen."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    struct Switch {
        QCommandLineOption option;
        const char* verb;
    };
    // Each option bears its verb's name except "quit", which sends "close".
    const std::vector<Switch> switches{
        {QCommandLineOption(QStringLiteral("erase"), QStringLiteral("Erase the drawing.")), "erase"},
        {QCommandLineOption(QStringLiteral("paint"), QStringLiteral("Switch drawing, as the paint hotkey does."),
                            QStringLiteral("on|off|toggle")),
         "paint"},
        {QCommandLineOption(QStringLiteral("mode"), QStringLiteral("Draw freehand or frame the controls."),
                            QStringLiteral("freehand|controls|toggle")),
         "mode"},
        {QCommandLineOption(QStringLiteral("see-through"), QStringLiteral("The see-through pen."),
                            QStringLiteral("on|off|toggle")),
         "see-through"},
        {QCommandLineOption(QStringLiteral("fill"), QStringLiteral("Fill the controls in controls mode."),
                            QStringLiteral("on|off|toggle")),
         "fill"},
        {QCommandLineOption(QStringLiteral("color"), QStringLiteral("The pen colour."), QStringLiteral("#RRGGBB")),
         "color"},
        {QCommandLineOption(QStringLiteral("width"), QStringLiteral("The pen width in pixels."),
                            QStringLiteral("1..20")),
         "width"},
        {QCommandLineOption(QStringLiteral("status"), QStringLiteral("Print the current values as key=value lines.")),
         "status"},
        {QCommandLineOption(QStringLiteral("quit"), QStringLiteral("Close the running Glintpen, as /CLOSE does.")),
         "close"},
    };
    for (const Switch& s : switches)
        parser.addOption(s.option);

    // Each usage error prints its message and the help hint and ends with BadUsage.
    const auto usage = [&](const QString& message) {
        printError(err, message);
        err << "Try 'glintpen --help'." << Qt::endl;
        return BadUsage;
    };
    // parse rather than process, so an unknown option or a missing value is reported through err
    // instead of ending the process.
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    if (parser.isSet(help)) {
        out << parser.helpText();
        return Done;
    }
    if (parser.isSet(version)) {
        out << "Glintpen " << QCoreApplication::applicationVersion() << Qt::endl;
        return Done;
    }
    // "/PRIORITY:" has already been applied to this process; nothing else may stand beside the switches.
    for (const QString& positional : parser.positionalArguments())
        if (!positional.toUpper().startsWith(QLatin1String("/PRIORITY:")))
            return usage(QStringLiteral("unexpected argument '%1'.").arg(positional));

    // Every value is checked before anything is sent, so a bad one changes nothing.
    std::vector<Request> requests;
    // The outer loop over kVerbs sets the sending order whatever the command line's order:
    // "--status --erase" erases first. Each verb is sent at most once.
    for (const Verb& verb : kVerbs) {
        for (const Switch& s : switches) {
            if (QLatin1String(s.verb) != QLatin1String(verb.name) || !parser.isSet(s.option))
                continue;
            // An option without a value name takes no value, so its request value stays empty.
            const QString value = s.option.valueName().isEmpty() ? QString() : parser.value(s.option);
            if (const QString error = valueError(QString::fromLatin1(verb.name), value); !error.isEmpty())
                return usage(QStringLiteral("--%1: %2.").arg(s.option.names().first(), error));
            requests.push_back({QString::fromLatin1(verb.name), value});
        }
    }
    if (requests.empty())
        return usage(QStringLiteral("no command given."));
    return send(requests, out, err);
}

int closeRunningInstance(QTextStream& err)
{
    // Any answer lines before "ok" go to standard output.
    QTextStream none(stdout);
    // A single close request; the result is Done once the instance answers "ok", and Failed
    // otherwise.
    return send({{QStringLiteral("close"), {}}}, none, err);
}

} // namespace remote
