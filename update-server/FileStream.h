#pragma once

#include <QFile>
#include <QHttpServerResponder>
#include <QObject>

#include <memory>

// Sends a file as the reply body in large pieces, never holding more than
// a few of them in the socket's buffer, and deletes itself when done.
class TFileStream : public QObject
{
    Q_OBJECT

public:
    // Takes over the responder; the file must be open.
    static void Send(QHttpServerResponder&& Responder, std::unique_ptr<QFile> File, const QByteArray& MimeType);

private:
    TFileStream(QHttpServerResponder&& Responder, std::unique_ptr<QFile> File);
    void WriteMore();

    QHttpServerResponder FResponder;
    std::unique_ptr<QFile> FFile;
};
