#pragma once

#include "UpdateError.h"

#include <QByteArray>
#include <QPointer>
#include <QUrl>

#include <functional>

class QHttpMultiPart;
class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The server answered with an error status: "HTTP/1.1 <code> <reason>".
class EHttpProtocolError : public EUpdateError
{
public:
    EHttpProtocolError(const QString& Message, const QByteArray& Body)
        : EUpdateError(Message.toStdString()), FBody(Body)
    {
    }
    const QByteArray& Body() const { return FBody; }

private:
    QByteArray FBody;
};

// The peer closed the connection before the reply was complete.
class EConnectionClosed : public EUpdateError
{
public:
    EConnectionClosed() : EUpdateError("Connection closed by Host or local ugly Internet-Security Software!") {}
};

// Where the bytes of a transfer are reported.
struct TTransferEvents
{
    std::function<void(qint64 Total)> Begin;
    std::function<void(qint64 Count)> Progress;
    std::function<void()> End;
};

// One HTTP request, run to its end behind a local event loop so that the
// windows, the drawing timer and the hotkeys go on working meanwhile.
// Redirects are followed, but never from https to http. A transfer that
// moves no byte for TransferTimeout ms, and a reply beyond its size limit,
// end the request with an error.
class THttpRequest
{
public:
    THttpRequest(QNetworkAccessManager& Manager, int TransferTimeout, TTransferEvents Events);
    ~THttpRequest();
    THttpRequest(const THttpRequest&) = delete;
    THttpRequest& operator=(const THttpRequest&) = delete;

    // The body of the reply; throws EUpdateError (or one of the above).
    QByteArray Get(const QUrl& Url, qint64 SizeLimit);
    QByteArray Post(const QUrl& Url, QHttpMultiPart& Body, qint64 SizeLimit);
    // Writes the reply body into Sink.
    void Download(const QUrl& Url, QIODevice& Sink);

    // Ends the running request at once; it then fails.
    void Abort();

private:
    QByteArray Run(QNetworkReply* Reply, QIODevice* Sink, qint64 SizeLimit);
    QNetworkRequest Request(const QUrl& Url) const;

    QNetworkAccessManager& FManager;
    int FTransferTimeout;
    TTransferEvents FEvents;
    QPointer<QNetworkReply> FReply;
};
