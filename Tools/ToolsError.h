#pragma once

#include <QString>

#include <stdexcept>

// Error raised by the shared utilities; carries a fixed English message.
class ToolsError : public std::runtime_error
{
public:
    explicit ToolsError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromStdString(what()); }
};
