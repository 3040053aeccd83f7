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

// Writes the input to a file in a private scratch folder that lives as long
// as the process; returns its path. Parsers of files are fed this way.
QString scratchFile(const QByteArray& content, const QString& name = QStringLiteral("input"));

} // namespace fuzz
