/*
 * Runs one HTTP exchange and turns its outcome into a body or an exception. Get, Post and Download
 * create the QNetworkReply and pass it to Run, which owns it, exposes it through FReply for Abort,
 * and spins a local event loop until it finishes. An idle timer is restarted on every sign of
 * traffic. After the loop ends, Run checks in this order: its own stop reasons, an HTTP error
 * status, the network error, and finally whether the announced length was met.
 */
#include "HttpRequest.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace {

// Records why the loop ended, so that a stop Run caused itself is not reported as the cancellation
// it produces.
enum class TEnd { Finished, TimedOut, TooLarge, WriteFailed };

int StatusOf(const QNetworkReply& Reply)
{
    return Reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool IsRedirect(int Status)
{
    // Replies with these statuses are intermediate hops of a redirect; their headers and bodies
    // are not counted or delivered.
    return Status >= 300 && Status < 400;
}

} // namespace

THttpRequest::THttpRequest(QNetworkAccessManager& Manager, int TransferTimeout, TTransferEvents Events)
    : FManager(Manager), FTransferTimeout(TransferTimeout), FEvents(std::move(Events))
{
}

THttpRequest::~THttpRequest()
{
    // FReply is a QPointer, so a reply that has already been deleted reads as null here.
    if (FReply)
        FReply->abort();
}

QNetworkRequest THttpRequest::Request(const QUrl& Url) const
{
    QNetworkRequest request(Url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

QByteArray THttpRequest::Get(const QUrl& Url, qint64 SizeLimit)
{
    return Run(FManager.get(Request(Url)), nullptr, SizeLimit);
}

QByteArray THttpRequest::Post(const QUrl& Url, QHttpMultiPart& Body, qint64 SizeLimit)
{
    return Run(FManager.post(Request(Url), &Body), nullptr, SizeLimit);
}

void THttpRequest::Download(const QUrl& Url, QIODevice& Sink)
{
    // A limit of 0 disables both size checks, because they only run when SizeLimit > 0.
    Run(FManager.get(Request(Url)), &Sink, 0);
}

void THttpRequest::Abort()
{
    if (FReply)
        FReply->abort();
}

QByteArray THttpRequest::Run(QNetworkReply* Reply, QIODevice* Sink, qint64 SizeLimit)
{
    // The unique_ptr deletes the reply on every way out of Run, including the throws below.
    const std::unique_ptr<QNetworkReply> owner(Reply);
    FReply = Reply;
    QByteArray body;      // the reply, or the body of an error status
    qint64 received = 0;
    bool begun = false;
    TEnd end = TEnd::Finished;

    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    // Single shot and restarted on any traffic, so it fires only after FTransferTimeout ms with
    // nothing moving.
    idle.setInterval(FTransferTimeout);
    auto stop = [&](TEnd Why) {
        end = Why;
        // The reason is stored before abort, so the switch below reports it.
        Reply->abort();
    };
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] { stop(TEnd::TimedOut); });
    QObject::connect(Reply, &QNetworkReply::uploadProgress, &loop, [&] { idle.start(); });
    QObject::connect(Reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        idle.start();
        const int status = StatusOf(*Reply);
        if (IsRedirect(status))
            return;
        // This checks the size from the headers before any body arrives, e.g. a 2 MiB
        // Content-Length against a 1 MiB limit. Without the header, total is 0 and Begin is told
        // 0.
        const qint64 total = Reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (SizeLimit > 0 && total > SizeLimit)
            return stop(TEnd::TooLarge);
        if (!begun && FEvents.Begin) {
            begun = true;
            FEvents.Begin(total);
        }
    });
    QObject::connect(Reply, &QNetworkReply::readyRead, &loop, [&] {
        idle.start();
        const int status = StatusOf(*Reply);
        if (IsRedirect(status)) {
            // Redirect bodies are drained and dropped, so received counts only bytes of the final
            // reply.
            Reply->readAll();
            return;
        }
        const QByteArray chunk = Reply->readAll();
        received += chunk.size();
        if (SizeLimit > 0 && received > SizeLimit)
            return stop(TEnd::TooLarge);
        // An error status goes into body even on a download, so the exception carries the page and
        // the file does not.
        if (Sink && status < 400) {
            if (Sink->write(chunk) != chunk.size())
                return stop(TEnd::WriteFailed);
        } else {
            body.append(chunk);
        }
        if (FEvents.Progress)
            FEvents.Progress(received);
    });
    QObject::connect(Reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    // A reply that is already finished has sent its finished signal, so exec would have nothing
    // left to end it.
    if (!Reply->isFinished()) {
        idle.start();
        loop.exec();
    }
    if (Reply->isOpen())
        body.append(Reply->readAll());
    // FReply is cleared and End runs before any throw, so the display closes the transfer even
    // when it fails.
    FReply = nullptr;
    if (FEvents.End)
        FEvents.End();

    switch (end) {
    case TEnd::TimedOut:
        // The timeout is shown in whole seconds, e.g. 30000 ms gives "30 seconds".
        throw EUpdateError(QStringLiteral("The update server sent nothing for %1 seconds.")
                               .arg(FTransferTimeout / 1000)
                               .toStdString());
    case TEnd::TooLarge:
        throw EUpdateError("The reply of the update server is too large.");
    case TEnd::WriteFailed:
        throw EUpdateError(Sink->errorString().toStdString());
    case TEnd::Finished:
        break;
    }
    const int status = StatusOf(*Reply);
    // This is checked before the network error, so a server error page becomes EHttpProtocolError
    // with its body attached.
    if (status >= 400) {
        const QString reason = Reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        throw EHttpProtocolError(QStringLiteral("HTTP/1.1 %1 %2").arg(status).arg(reason), body);
    }
    if (Reply->error() == QNetworkReply::RemoteHostClosedError)
        throw EConnectionClosed();
    if (Reply->error() != QNetworkReply::NoError)
        throw EUpdateError(Reply->errorString().toStdString());
    // A peer that hangs up early is not always reported: the announced length tells.
    // (A compressed body is counted after decompression, so it cannot be compared.)
    const QVariant announced = Reply->header(QNetworkRequest::ContentLengthHeader);
    // Example: a Content-Length of 1000 with 600 bytes counted and no error still throws
    // EConnectionClosed.
    if (announced.isValid() && !Reply->hasRawHeader("Content-Encoding") && announced.toLongLong() != received)
        throw EConnectionClosed();
    return Sink ? QByteArray() : body;
}
