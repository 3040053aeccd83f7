#pragma once

#include <QString>

#include <stdexcept>

// A failure of the updater; carries the English detail for the log.
class EUpdaterError : public std::runtime_error
{
public:
    explicit EUpdaterError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};
