/*
 * Recognises the "/PRIORITY:" and "/CLOSE" switches without regard to case, by upper-casing only
 * ASCII letters and then matching substrings. prioritySwitch turns one argument into a priority
 * class, and ApplyPriorityOption hands each match to the platform in argument order.
 */
#include "CommandLine.h"

namespace commandline {

namespace {

// Only ASCII letters change case, whatever the locale.
QString asciiUpper(const QString& s)
{
    QString result = s;
    for (QChar& c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return result;
}

} // namespace

std::optional<platform::PriorityClass> prioritySwitch(const QString& argument)
{
    const QString upper = asciiUpper(argument);
    // The prefix must open the argument, but the words are then tested in a fixed order:
    // "/priority:realtimehigh" gives High, because HIGH is tested before REALTIME.
    if (!upper.startsWith(QLatin1String("/PRIORITY:")))
        return std::nullopt;
    // Each word may stand anywhere, so ABOVENORMAL still means NORMAL.
    if (upper.contains(QLatin1String("HIGH")))
        return platform::PriorityClass::High;
    if (upper.contains(QLatin1String("IDLE")))
        return platform::PriorityClass::Idle;
    if (upper.contains(QLatin1String("NORMAL")))
        return platform::PriorityClass::Normal;
    if (upper.contains(QLatin1String("REALTIME")))
        return platform::PriorityClass::Realtime;
    // A prefix with no known word yields none, so ApplyPriorityOption leaves the priority as it
    // is.
    return std::nullopt;
}

bool isCloseSwitch(const QString& argument)
{
    // Unlike the priority switch, "/CLOSE" may stand anywhere in the argument, so "x/closey"
    // counts too.
    return asciiUpper(argument).contains(QLatin1String("/CLOSE"));
}

bool hasCloseSwitch(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (isCloseSwitch(arguments[i]))
            return true;
    return false;
}

} // namespace commandline

void ApplyPriorityOption(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (const auto priority = commandline::prioritySwitch(arguments[i]))
            platform::setProcessPriority(*priority);
}
