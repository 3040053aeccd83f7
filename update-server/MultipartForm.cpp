/*
 * Splits a multipart/form-data body into name and raw value pairs by walking from one boundary
 * delimiter to the next; any step that does not fit the expected layout makes the whole parse
 * yield nothing.
 */
#include "MultipartForm.h"

#include <QByteArrayList>

namespace {

// Matches the media type and the boundary parameter in any case and strips one pair of quotes, so
// multipart/form-data; boundary="xy" gives xy; anything else gives an empty result.
QByteArray Boundary(const QByteArray& ContentType)
{
    if (!ContentType.trimmed().toLower().startsWith("multipart/form-data"))
        return {};
    for (QByteArray parameter : ContentType.split(';')) {
        parameter = parameter.trimmed();
        if (parameter.toLower().startsWith("boundary=")) {
            QByteArray value = parameter.mid(9);
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// The name="..." of a Content-Disposition header.
std::optional<QByteArray> FieldName(const QByteArray& Headers)
{
    // Only the first Content-Disposition line counts; if it lacks a quoted name, the part is
    // rejected.
    for (const QByteArray& line : Headers.split('\n')) {
        const QByteArray header = line.trimmed();
        if (!header.toLower().startsWith("content-disposition:"))
            continue;
        const qsizetype at = header.indexOf("name=\"");
        if (at < 0)
            return std::nullopt;
        const qsizetype end = header.indexOf('"', at + 6);
        if (end < 0)
            return std::nullopt;
        return header.mid(at + 6, end - at - 6);
    }
    return std::nullopt;
}

} // namespace

std::optional<TFormFields> ParseMultipartForm(const QByteArray& ContentType, const QByteArray& Body)
{
    const QByteArray boundary = Boundary(ContentType);
    if (boundary.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    TFormFields fields;
    // Text before the first delimiter is skipped.
    qsizetype at = Body.indexOf(delimiter);
    if (at < 0)
        return std::nullopt;
    while (true) {
        at += delimiter.size();
        // After a delimiter, "--" ends the body and CRLF starts a part;
        // "--b\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\n42\r\n--b--" yields the single
        // field x = 42.
        if (Body.mid(at, 2) == "--")
            return fields; // the closing delimiter
        if (Body.mid(at, 2) != "\r\n")
            return std::nullopt;
        at += 2;
        const qsizetype headersEnd = Body.indexOf("\r\n\r\n", at);
        if (headersEnd < 0)
            return std::nullopt;
        // The value stops before the CRLF that precedes the next delimiter; a body with no further
        // delimiter is refused.
        const qsizetype next = Body.indexOf("\r\n" + delimiter, headersEnd + 4);
        if (next < 0)
            return std::nullopt;
        const auto name = FieldName(Body.mid(at, headersEnd - at));
        if (!name)
            return std::nullopt;
        fields.append({*name, Body.mid(headersEnd + 4, next - headersEnd - 4)});
        // Skips that CRLF, leaving at on the next delimiter for the next round.
        at = next + 2;
    }
}
