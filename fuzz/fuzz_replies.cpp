// The server's replies before the description: the index and the check
// reply, plain or protected (the first byte chooses), with the placeholders
// filled in every URL and field they yield.
#include "FuzzInput.h"
#include "UpdateError.h"
#include "UpdateProtocol.h"

using namespace UpdateProtocol;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    if (input.isEmpty())
        return 0;
    const bool protectedReply = (input[0] & 1) != 0;
    const QString text = ReplyText(input.mid(1), protectedReply, QByteArrayLiteral("key"));
    const auto modFile = [] { return QStringLiteral("bW9k"); };
    try {
        CheckMaintenance(text);
    } catch (const EUpdateError&) {
    }
    const QStringList lines = SplitLines(text);
    try {
        (void)ReplacePlaceholders(CheckUrlOfIndex(lines), QStringLiteral("English"), modFile);
    } catch (const EUpdateError&) {
    }
    try {
        const TCheckReply reply = ParseCheckReply(lines);
        (void)ReplacePlaceholders(reply.SubmitUrl, QStringLiteral("German"), modFile);
        (void)AsksForProtection(reply.FieldLines.join(QStringLiteral("\r\n")));
        for (const auto& field : reply.Fields)
            (void)ReplacePlaceholders(field.second, QStringLiteral("German"), modFile);
    } catch (const EUpdateError&) {
    }
    return 0;
}
