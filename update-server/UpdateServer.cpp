/*
 * Answers the update client's HTTP exchange in four steps, one route each. The index reply names
 * the check URL, the check reply names the submit URL and the form fields to send, the submit
 * reply names a package URL and carries the update description, and the package route streams that
 * package from the cache. Submit decrypts the module file with the transfer key, hands it with the
 * catalogue to PlanUpdate, and asks the package cache for a package of the planned files.
 * Successful text replies pass through TextReply for maintenance mode, 8-bit encoding and optional
 * encryption, while errors go out through Fail or refuse and are never encrypted.
 */
#include "UpdateServer.h"

#include "EncryptDecryptString.h"
#include "FileStream.h"
#include "MultipartForm.h"
#include "UpdatePlanner.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRegularExpression>

#include <memory>

namespace {

using Status = QHttpServerResponse::StatusCode;

bool AsksForProtection(const QString& Text)
{
    // A plain substring test in any case, so "crypt=1" anywhere counts; e.g. "?lang=en&CRYPT=1"
    // asks for protection.
    return Text.contains(QLatin1String("crypt=1"), Qt::CaseInsensitive);
}

// Clients read replies as 8-bit text; characters beyond it go as references.
QByteArray EightBit(const QString& Text)
{
    QByteArray bytes;
    bytes.reserve(Text.size());
    // Characters up to 0xFF go out as their single byte, others as a decimal reference; e.g.
    // U+20AC becomes "&#8364;".
    for (const QChar c : Text) {
        if (c.unicode() <= 0xFF)
            bytes.append(char(c.unicode()));
        else
            bytes.append("&#" + QByteArray::number(c.unicode()) + ";");
    }
    return bytes;
}

QString Lines(const QStringList& List)
{
    // Every line, the last one included, ends in CRLF.
    return List.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

// FPackages is built from FRelease and FCache's path, so both must stay declared before it in the
// class.
TUpdateServer::TUpdateServer(const TServerOptions& Options, QTextStream& Log)
    : FOptions(Options), FLog(Log), FRelease(Options.Release), FPackages(FRelease, FCache.path())
{
    FServer.route(FOptions.IndexPath, QHttpServerRequest::Method::Get,
        [this](const QHttpServerRequest& Request) { return Index(Request); });
    FServer.route(QStringLiteral("/check"), QHttpServerRequest::Method::Get,
        [this](const QHttpServerRequest& Request) { return Check(Request); });
    FServer.route(QStringLiteral("/submit"), QHttpServerRequest::Method::Post,
        [this](const QHttpServerRequest& Request) { return Submit(Request); });
    // The <arg> segment arrives as Name; this handler gets the responder itself because it answers
    // by streaming rather than by returning a response.
    FServer.route(QStringLiteral("/packages/<arg>"), QHttpServerRequest::Method::Get,
        [this](const QString& Name, const QHttpServerRequest& Request, QHttpServerResponder&& Responder) {
            SendPackage(Name, Request, std::move(Responder));
        });
}

quint16 TUpdateServer::Listen()
{
    return FServer.listen(FOptions.Address, FOptions.Port);
}

void TUpdateServer::LogLine(const QHttpServerRequest& Request, int Code, const QString& Note)
{
    // Only POST and GET are named because the routes accept no other methods.
    const char* method = Request.method() == QHttpServerRequest::Method::Post ? "POST" : "GET";
    FLog << method << ' ' << Request.url().path() << ' ' << Code;
    if (!Note.isEmpty())
        FLog << ' ' << Note;
    FLog << Qt::endl;
}

QString TUpdateServer::BaseUrl(const QHttpServerRequest& Request) const
{
    // The address the client used, so that the URLs work through a proxy too.
    return Request.url().adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QHttpServerResponse TUpdateServer::TextReply(const QString& Text, bool Protect) const
{
    // Maintenance replaces whatever text was built, even an empty one, and the result still
    // follows the request's protection.
    QByteArray body = EightBit(FOptions.Maintenance ? QStringLiteral("under construction") : Text);
    if (Protect) {
        TEncryptDecryptString crypt;
        crypt.SetKey(FOptions.TransferKey);
        body = crypt.Encrypt(body);
    }
    // The charset matches EightBit's one byte per character; an encrypted body is sent under the
    // same type.
    return QHttpServerResponse("text/plain; charset=ISO-8859-1", body);
}

QHttpServerResponse TUpdateServer::Fail(const QHttpServerRequest& Request, Status Code, const QString& Why)
{
    LogLine(Request, int(Code), Why);
    // Errors skip TextReply: they go out as UTF-8, are never encrypted and are sent even in
    // maintenance mode.
    return QHttpServerResponse("text/plain", Why.toUtf8() + "\r\n", Code);
}

QHttpServerResponse TUpdateServer::Index(const QHttpServerRequest& Request)
{
    // The angle-bracket placeholders are sent literally; crypt=1 is added only when the server
    // option asks for protected replies.
    QString check = BaseUrl(Request) + QStringLiteral("/check?lang=<lang>&client=<clientversion>");
    if (FOptions.Crypt)
        check += QStringLiteral("&crypt=1");
    LogLine(Request, 200);
    // Whether this reply is encrypted depends on the request URL, not on FOptions.Crypt.
    return TextReply(Lines({QStringLiteral("Glintpen update server"), QStringLiteral("1"), check, QStringLiteral("end")}),
        AsksForProtection(Request.url().toString()));
}

QHttpServerResponse TUpdateServer::Check(const QHttpServerRequest& Request)
{
    QStringList lines{BaseUrl(Request) + QStringLiteral("/submit"), QStringLiteral("modfile=<modfile>"),
        QStringLiteral("lang=<lang>"), QStringLiteral("client=<clientversion>")};
    if (FOptions.Crypt)
        lines << QStringLiteral("crypt=1");
    lines << QStringLiteral("0"); // no bandwidth limit
    LogLine(Request, 200);
    return TextReply(Lines(lines), AsksForProtection(Request.url().toString()));
}

QHttpServerResponse TUpdateServer::Submit(const QHttpServerRequest& Request)
{
    const auto fields = ParseMultipartForm(Request.value("Content-Type"), Request.body());
    if (!fields)
        return Fail(Request, Status::BadRequest, QStringLiteral("The body is not multipart/form-data."));
    QByteArray modFile;
    QStringList fieldText;
    for (const auto& [name, value] : *fields) {
        // Fields are rebuilt as name=value lines so that a form field named crypt with value 1 is
        // found by AsksForProtection just as a query string is on the other routes.
        fieldText << QString::fromLatin1(name + '=' + value);
        // The first modfile field, matched in any case, is kept; one with an empty value does not
        // stop a later one from being taken.
        if (name.compare("modfile", Qt::CaseInsensitive) == 0 && modFile.isEmpty())
            modFile = value;
    }
    const bool protect = AsksForProtection(fieldText.join(QStringLiteral("\r\n")));
    // Maintenance is checked after parsing, so a body that is not multipart still gets 400, and
    // the maintenance reply still honours protection.
    if (FOptions.Maintenance) {
        LogLine(Request, 200, QStringLiteral("maintenance"));
        return TextReply({}, protect);
    }

    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]*={0,2}$"));
    // Only the Base64 alphabet with at most two trailing '=' and a length divisible by 4 passes;
    // e.g. "QUJD" passes while "QUJ" fails on its length.
    if (!base64.match(QString::fromLatin1(modFile)).hasMatch() || modFile.size() % 4 != 0)
        return Fail(Request, Status::BadRequest, QStringLiteral("The module file is not Base64 text."));
    TEncryptDecryptString crypt;
    crypt.SetKey(FOptions.TransferKey);
    // The module file travels as 8-bit text.
    const QString installed = QString::fromLatin1(crypt.Decrypt(modFile));

    try {
        // PlanUpdate throws EBadModuleFile and the package cache EPackage; they map to 400 and 500
        // below, and other exceptions are not caught here.
        const TUpdatePlan plan = PlanUpdate(FRelease, installed);
        const QString package = FPackages.Package(plan.Files);
        LogLine(Request, 200, QStringLiteral("%1 files in %2").arg(plan.Files.size()).arg(package));
        // The first line is the package URL and the rest is the description, so the client gets
        // both in one text under one protection.
        return TextReply(BaseUrl(Request) + QStringLiteral("/packages/") + package + QStringLiteral("\r\n")
                + plan.Description,
            protect);
    } catch (const EBadModuleFile& error) {
        return Fail(Request, Status::BadRequest,
            QStringLiteral("The module file is not readable: %1").arg(QString::fromStdString(error.what())));
    } catch (const EPackage& error) {
        return Fail(Request, Status::InternalServerError, QString::fromStdString(error.what()));
    }
}

void TUpdateServer::SendPackage(const QString& Name, const QHttpServerRequest& Request, QHttpServerResponder&& Responder)
{
    // Captures the responder by reference and writes to it once; each caller returns right after.
    auto refuse = [&](Status Code, const QString& Why) {
        LogLine(Request, int(Code), Why);
        Responder.write(Why.toUtf8() + "\r\n", "text/plain", Code);
    };
    // Names holding "..", a slash or a backslash are refused before the cache is asked.
    if (Name.contains(QLatin1String("..")) || Name.contains(QLatin1Char('/')) || Name.contains(QLatin1Char('\\')))
        return refuse(Status::BadRequest, QStringLiteral("Package name not allowed."));
    const QString path = FPackages.PathOf(Name);
    // PathOf gives an empty path for a name the cache does not know.
    if (path.isEmpty())
        return refuse(Status::NotFound, QStringLiteral("No such package."));
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return refuse(Status::InternalServerError, file->errorString());
    LogLine(Request, 200, QStringLiteral("%1 bytes").arg(file->size()));
    // The responder and the open file both move into TFileStream::Send, which writes the body;
    // nothing here may use them afterwards.
    TFileStream::Send(std::move(Responder), std::move(file), "application/gzip");
}
