#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// The texts of the update protocol: placeholders, protected replies and the
// parts of the server index and of the check reply. No network here.
namespace UpdateProtocol {

// The client version the server is told through "<clientversion>".
inline constexpr char ClientVersion[] = "3";

// Replaces, ignoring case and in this order, "<clientversion>", "<lang>" and
// "<modfile>"; ModFile is asked for only when "<modfile>" occurs.
QString ReplacePlaceholders(QString Text, const QString& Language, const std::function<QString()>& ModFile);

// Whether a request asked for a protected reply ("crypt=1", any case).
bool AsksForProtection(const QString& RequestText);

// The reply body as text: 8-bit, unprotected with Key when Protected.
QString ReplyText(const QByteArray& Body, bool Protected, const QByteArray& Key);

// Throws EUpdateError for a reply starting with "under construction".
void CheckMaintenance(const QString& Reply);

// Lines as the platform's string lists split them: CR LF, LF or CR end a
// line; a final line end adds no empty line.
QStringList SplitLines(const QString& Text);

// The check URL of the server index (its third line); throws
// "Received URL's not valid!" for fewer than four lines.
QString CheckUrlOfIndex(const QStringList& IndexLines);

// The check reply taken apart.
struct TCheckReply
{
    QString SubmitUrl;               // placeholders not yet replaced
    int BandwidthLimit = 0;
    QStringList FieldLines;          // "name=value" lines as received
    QList<QPair<QString, QString>> Fields; // name and value (first value wins)
};
// Throws "Received data not valid!" for an empty reply.
TCheckReply ParseCheckReply(const QStringList& Lines);

} // namespace UpdateProtocol
