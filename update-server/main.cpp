// glintpen-update-server: the reference server of Glintpen's online update.
#include "ReleaseCatalogue.h"
#include "UpdateServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// Splits at the last colon so IPv6 hosts keep theirs; e.g. "[::1]:8080" gives host "::1" once the
// brackets are dropped, and port 8080. Only numeric addresses pass, because
// QHostAddress::setAddress parses no host names, and the port must lie in 0..65535.
bool ParseListen(const QString& Text, TServerOptions& Options)
{
    const qsizetype colon = Text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    QString host = Text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const uint port = Text.mid(colon + 1).toUInt(&ok);
    if (!ok || port > 65535 || !Options.Address.setAddress(host))
        return false;
    Options.Port = quint16(port);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("glintpen-update-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves a Glintpen release folder to the online update."));
    parser.addHelpOption();
    const QCommandLineOption listen(QStringLiteral("listen"),
        QStringLiteral("Address and port to listen on (default 127.0.0.1:0, any free port)."), QStringLiteral("host:port"),
        QStringLiteral("127.0.0.1:0"));
    const QCommandLineOption release(QStringLiteral("release"), QStringLiteral("The release folder."), QStringLiteral("dir"));
    const QCommandLineOption index(QStringLiteral("index-path"), QStringLiteral("Path of the server index (default /)."),
        QStringLiteral("path"), QStringLiteral("/"));
    const QCommandLineOption crypt(QStringLiteral("crypt"), QStringLiteral("Ask clients for protected replies."));
    const QCommandLineOption key(QStringLiteral("transfer-key"), QStringLiteral("Key of protected traffic."),
        QStringLiteral("key"));
    const QCommandLineOption maintenance(QStringLiteral("maintenance"), QStringLiteral("Answer every request \"under construction\"."));
    parser.addOptions({listen, release, index, crypt, key, maintenance});
    // process handles --help and unknown options itself, printing and ending the program.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    TServerOptions options;
    // Usage errors end with exit code 2, failures to start with 1.
    if (!ParseListen(parser.value(listen), options)) {
        err << "Not an address and port: " << parser.value(listen) << Qt::endl;
        return 2;
    }
    if (!parser.isSet(release)) {
        err << "--release DIR is required" << Qt::endl;
        return 2;
    }
    options.Release = parser.value(release);
    options.IndexPath = parser.value(index);
    options.Crypt = parser.isSet(crypt);
    options.TransferKey = parser.value(key).toLatin1();
    options.Maintenance = parser.isSet(maintenance);

    try {
        // The server writes its request log to out, which is declared earlier and so outlives it;
        // an unusable release folder throws ERelease from here.
        TUpdateServer server(options, out);
        // With port 0 the returned port is the one actually bound, which the line below prints.
        const quint16 port = server.Listen();
        if (port == 0) {
            err << "Cannot listen on " << parser.value(listen) << Qt::endl;
            return 1;
        }
        out << "Listening on http://" << options.Address.toString() << ':' << port << options.IndexPath << Qt::endl;
        // The server stays alive inside this try block for as long as the event loop runs.
        return app.exec();
    } catch (const ERelease& error) {
        err << error.what() << Qt::endl;
        return 1;
    }
}
