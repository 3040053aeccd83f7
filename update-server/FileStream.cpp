/*
 * Streams an open file as an HTTP 200 reply without reading it whole: Send writes the headers,
 * then a TFileStream tops up the socket buffer on each bytesWritten signal and closes the
 * connection once the file has gone out.
 */
#include "FileStream.h"

#include <QTcpSocket>

namespace {

constexpr qint64 ChunkSize = 256 * 1024;
constexpr qint64 BufferedLimit = 1024 * 1024;

} // namespace

void TFileStream::Send(QHttpServerResponder&& Responder, std::unique_ptr<QFile> File, const QByteArray& MimeType)
{
    Responder.writeStatusLine(QHttpServerResponder::StatusCode::Ok);
    Responder.writeHeader("Content-Type", MimeType);
    Responder.writeHeader("Content-Length", QByteArray::number(File->size()));
    Responder.writeHeader("Connection", "close");
    // The empty line ends the header block; the body follows on the raw socket.
    Responder.socket()->write("\r\n");
    // Parented to the socket and deleted on disconnect, so it lives as long as the connection.
    auto* stream = new TFileStream(std::move(Responder), std::move(File));
    stream->WriteMore();
}

TFileStream::TFileStream(QHttpServerResponder&& Responder, std::unique_ptr<QFile> File)
    : QObject(Responder.socket()), FResponder(std::move(Responder)), FFile(std::move(File))
{
    QTcpSocket* socket = FResponder.socket();
    connect(socket, &QTcpSocket::bytesWritten, this, &TFileStream::WriteMore);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

void TFileStream::WriteMore()
{
    QTcpSocket* socket = FResponder.socket();
    // Reads 256 KiB pieces while under 1 MiB is queued; with 900 KiB queued one more piece brings
    // it to 1156 KiB and the loop stops.
    while (socket->bytesToWrite() < BufferedLimit && !FFile->atEnd()) {
        const QByteArray chunk = FFile->read(ChunkSize);
        if (chunk.isEmpty())
            break;
        socket->write(chunk);
    }
    // Disconnects only once the buffer is empty, and stops reacting to bytesWritten.
    if (FFile->atEnd() && socket->bytesToWrite() == 0) {
        socket->disconnectFromHost();
        disconnect(socket, &QTcpSocket::bytesWritten, this, &TFileStream::WriteMore);
    }
}
