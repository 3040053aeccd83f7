#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <optional>

// The fields of a multipart/form-data body, in order: name and raw value.
using TFormFields = QList<QPair<QByteArray, QByteArray>>;

// Nothing when the content type names no boundary or the body does not
// follow it.
std::optional<TFormFields> ParseMultipartForm(const QByteArray& ContentType, const QByteArray& Body);
