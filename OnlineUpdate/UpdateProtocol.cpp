/*
 * Turns the raw texts exchanged with the update server into usable pieces. Request templates get
 * their placeholders filled, and a reply body becomes text, decrypted first when protected.
 * Replies are then split into lines before the server index or the check reply is taken apart. A
 * maintenance reply is recognised by its first characters alone.
 */
#include "UpdateProtocol.h"

#include "EightBit.h"
#include "EncryptDecryptString.h"
#include "SystemHelpers.h"
#include "UpdateError.h"

namespace UpdateProtocol {

namespace {

void ReplaceAll(QString& Text, const QString& Placeholder, const QString& Value)
{
    // Every occurrence is replaced, so a template with "<lang>" twice gets the language twice.
    Text.replace(Placeholder, Value, Qt::CaseInsensitive);
}

} // namespace

QString ReplacePlaceholders(QString Text, const QString& Language, const std::function<QString()>& ModFile)
{
    ReplaceAll(Text, QStringLiteral("<clientversion>"), QString::fromLatin1(ClientVersion));
    ReplaceAll(Text, QStringLiteral("<lang>"), Language);
    const QString modFile = QStringLiteral("<modfile>");
    // ModFile runs at most once, and only when TextPos reports the placeholder, so its value is
    // never built for a template without it.
    if (TextPos(modFile, Text, false) > 0)
        ReplaceAll(Text, modFile, ModFile());
    return Text;
}

bool AsksForProtection(const QString& RequestText)
{
    return TextPos(QStringLiteral("crypt=1"), RequestText, false) > 0;
}

QString ReplyText(const QByteArray& Body, bool Protected, const QByteArray& Key)
{
    if (!Protected)
        return FromEightBit(Body);
    TEncryptDecryptString crypt;
    crypt.SetKey(Key);
    // The body is decrypted as bytes with Key first; only the result is turned into text.
    return FromEightBit(crypt.Decrypt(Body));
}

void CheckMaintenance(const QString& Reply)
{
    // The check is case-sensitive and looks only at the very start of the reply.
    if (Reply.startsWith(QLatin1String("under construction")))
        throw EUpdateError("Maintenance work on updateserver, please try again later.");
}

QStringList SplitLines(const QString& Text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(Text.mid(start, i - start));
        // A CR directly followed by LF ends a single line. "a\r\r\nb" gives "a", "" and "b", "a\n"
        // gives just "a", and an empty text gives no lines at all.
        if (c == QLatin1Char('\r') && i + 1 < Text.size() && Text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < Text.size())
        lines.append(Text.mid(start));
    return lines;
}

QString CheckUrlOfIndex(const QStringList& IndexLines)
{
    // Only the third line is returned, yet four lines are required.
    if (IndexLines.size() < 4)
        throw EUpdateError("Received URL's not valid!");
    return IndexLines.at(2);
}

TCheckReply ParseCheckReply(const QStringList& Lines)
{
    if (Lines.isEmpty())
        throw EUpdateError("Received data not valid!");
    TCheckReply reply;
    QStringList rest = Lines;
    reply.SubmitUrl = rest.takeFirst();
    if (!rest.isEmpty()) {
        bool ok = false;
        // The last line is the bandwidth limit; text that is not a whole number after trimming
        // gives 0.
        const int limit = rest.takeLast().trimmed().toInt(&ok);
        reply.BandwidthLimit = ok ? limit : 0;
    } else {
        // A single line has no bandwidth line: the submit URL served as both.
        throw EUpdateError("Received data not valid!");
    }
    reply.FieldLines = rest;
    auto nameOf = [](const QString& Line) { return Line.section(QLatin1Char('='), 0, 0); };
    auto valueOf = [](const QString& Line) {
        const qsizetype equals = Line.indexOf(QLatin1Char('='));
        return equals < 0 ? QString() : Line.mid(equals + 1);
    };
    // Example: middle lines "a=1", "b=2" and "A=3" give the fields a=1, b=2 and A=1, because names
    // match ignoring case but keep their own spelling. A line without "=" becomes a name with an
    // empty value.
    for (const QString& line : rest) {
        const QString name = nameOf(line);
        // A repeated name sends the value of its first line each time.
        QString value;
        for (const QString& other : rest)
            if (nameOf(other).compare(name, Qt::CaseInsensitive) == 0) {
                value = valueOf(other);
                break;
            }
        reply.Fields.append({name, value});
    }
    return reply;
}

} // namespace UpdateProtocol
