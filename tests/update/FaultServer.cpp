/*
 * Reads each connection until the headers and the Content-Length body are in, records the request
 * in requests, then acts as the handler's Answer says. Partial data is kept between readyRead
 * calls in a dynamic "buffer" property on the socket.
 */
#include "FaultServer.h"

#include <QTcpSocket>

FaultServer::FaultServer(Handler handler)
    : m_handler(std::move(handler))
{
    // Port 0 picks a free port; url reads it back through serverPort.
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            // Parenting to the server deletes the sockets with it.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

QString FaultServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

void FaultServer::serve(QTcpSocket* socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QByteArray head = buffer.left(headerEnd);
    qsizetype length = 0;
    for (const QByteArray& line : head.split('\n'))
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    if (buffer.size() < headerEnd + 4 + length)
        return;
    // Bytes beyond this request's body are dropped with the buffer.
    socket->setProperty("buffer", QByteArray());

    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    Request request{requestLine.value(0), QString::fromLatin1(requestLine.value(1))};
    requests.append(request);
    const Answer answer = m_handler(request);
    switch (answer.act) {
    // Silence leaves the connection open with no reply.
    case Act::Silence:
        return;
    case Act::Close:
        socket->disconnectFromHost();
        return;
    case Act::Reply:
    case Act::CutBody: {
        // Content-Length always announces the full body, so CutBody sends fewer bytes than
        // promised.
        QByteArray reply = "HTTP/1.1 " + answer.status + "\r\nContent-Type: text/plain\r\nConnection: close\r\n"
            "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
        // A cut body stops halfway and the connection goes.
        reply += answer.act == Act::CutBody ? answer.body.left(answer.body.size() / 2) : answer.body;
        socket->write(reply);
        socket->disconnectFromHost();
        return;
    }
    }
}
