#pragma once

#include "ProcessPriority.h"

#include <QString>
#include <QStringList>

#include <optional>

// The command-line switches. Argument 0, the program path, is never looked at.
namespace commandline {

// The priority a "/PRIORITY:" argument asks for; none for any other argument.
std::optional<platform::PriorityClass> prioritySwitch(const QString& argument);
// Whether the argument asks the running instance to close.
bool isCloseSwitch(const QString& argument);
// Whether any of arguments 1..n is a close switch.
bool hasCloseSwitch(const QStringList& arguments);

} // namespace commandline

// Applies every "/PRIORITY:" switch in order, so the last effective one wins.
void ApplyPriorityOption(const QStringList& arguments);
