#pragma once

#include "PackageCache.h"
#include "ReleaseCatalogue.h"

#include <QByteArray>
#include <QHostAddress>
#include <QHttpServer>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

struct TServerOptions
{
    QHostAddress Address = QHostAddress::LocalHost;
    quint16 Port = 0;             // 0: any free port
    QString Release;              // the release folder
    QString IndexPath = QStringLiteral("/");
    bool Crypt = false;           // ask clients for protected replies
    QByteArray TransferKey;       // the key of the module file and of protected replies
    bool Maintenance = false;     // every reply "under construction"
};

// The reference update server: answers the server index, the check and the
// module file POST of the update client and serves the packages it builds.
class TUpdateServer : public QObject
{
    Q_OBJECT

public:
    // Throws ERelease when the release folder is not usable.
    TUpdateServer(const TServerOptions& Options, QTextStream& Log);

    // The port listened on; 0 when listening failed.
    quint16 Listen();

private:
    QHttpServerResponse Index(const QHttpServerRequest& Request);
    QHttpServerResponse Check(const QHttpServerRequest& Request);
    QHttpServerResponse Submit(const QHttpServerRequest& Request);
    void SendPackage(const QString& Name, const QHttpServerRequest& Request, QHttpServerResponder&& Responder);

    // A text reply, 8-bit, protected when the request asked for it.
    QHttpServerResponse TextReply(const QString& Text, bool Protect) const;
    QHttpServerResponse Fail(const QHttpServerRequest& Request, QHttpServerResponse::StatusCode Status,
        const QString& Why);
    QString BaseUrl(const QHttpServerRequest& Request) const;
    void LogLine(const QHttpServerRequest& Request, int Status, const QString& Note = {});

    TServerOptions FOptions;
    QTextStream& FLog;
    TReleaseCatalogue FRelease;
    QTemporaryDir FCache;
    TPackageCache FPackages;
    QHttpServer FServer;
};
