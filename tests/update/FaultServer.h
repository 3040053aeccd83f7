#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpServer>

#include <functional>

// A small HTTP server on 127.0.0.1 that misbehaves as a test tells it to.
// It runs in the test's thread: the client's local event loops serve it.
class FaultServer : public QTcpServer
{
public:
    struct Request
    {
        QByteArray method;
        QString path; // with the query
    };
    enum class Act { Reply, Close, Silence, CutBody };
    struct Answer
    {
        Answer(Act a = Act::Reply, QByteArray s = "200 OK", QByteArray b = {})
            : act(a), status(std::move(s)), body(std::move(b))
        {
        }
        Act act;
        QByteArray status;
        QByteArray body;
    };
    using Handler = std::function<Answer(const Request&)>;

    explicit FaultServer(Handler handler);
    QString url(const QString& path) const;
    QList<Request> requests;

private:
    void serve(QTcpSocket* socket);
    Handler m_handler;
};
