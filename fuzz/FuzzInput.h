#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A key and a text from one input: the first byte gives the key's length
// (up to maxKey - 1 bytes), the key follows, the rest is the text.
struct KeyedText
{
    QByteArray key;
    QByteArray text;
};
inline KeyedText splitKeyedText(const QByteArray& input, int maxKey)
{
    if (input.isEmpty())
        return {};
    const qsizetype keyLength = qMin<qsizetype>(static_cast<unsigned char>(input[0]) % maxKey, input.size() - 1);
    return {input.mid(1, keyLength), input.mid(1 + keyLength)};
}

// Writes the input to a file in a private scratch folder that lives as long
// as the process; returns its path. Parsers of files are fed this way.
QString scratchFile(const QByteArray& content, const QString& name = QStringLiteral("input"));

} // namespace fuzz
