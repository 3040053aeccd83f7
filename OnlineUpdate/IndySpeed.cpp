/*
 * Turns byte counts and elapsed time into display texts. An instance only remembers its start
 * tick. SpeedText and RemainingText measure the time since then and pass it to the static ...After
 * variants, so those variants give the same text for any elapsed time a caller chooses. All sizes
 * use 1024-based units.
 */
#include "IndySpeed.h"

#include <QLocale>

#include <chrono>
#include <cmath>

namespace {

// A steady clock, so changes to the wall clock do not distort elapsed times.
qint64 TickCount()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Fixed-point text with halves rounded away from zero and the locale's
// decimal separator, without digit grouping.
QString FormatFloat(float Value, int Decimals)
{
    QString text = QString::number(double(Value), 'f', Decimals);
    // With no decimals there is no point to replace.
    if (Decimals > 0)
        text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

QString TwoDigits(qint64 Value)
{
    // Pads to two digits, so 5 gives "05", while 123 stays "123".
    return QStringLiteral("%1").arg(Value, 2, 10, QLatin1Char('0'));
}

} // namespace

TIndySpeed::TIndySpeed()
    : StartTick(TickCount())
{
}

void TIndySpeed::Start()
{
    StartTick = TickCount();
}

qint64 TIndySpeed::Elapsed() const
{
    return TickCount() - StartTick;
}

QString TIndySpeed::SizeText(qint64 Bytes)
{
    const float kb = float(Bytes) / 1024.0f;
    // Example: 3145728 bytes is 3072 Kb, which gives "3.00 Mb", while 512000 bytes gives "500 Kb".
    if (kb >= 1024.0f)
        return FormatFloat(kb / 1024.0f, 2) + QStringLiteral(" Mb");
    return FormatFloat(kb, 0) + QStringLiteral(" Kb");
}

QString TIndySpeed::SpeedText(qint64 Bytes) const
{
    return SpeedTextAfter(Bytes, Elapsed());
}

QString TIndySpeed::RemainingText(qint64 Done, qint64 Total) const
{
    return RemainingTextAfter(Done, Total, Elapsed());
}

QString TIndySpeed::SpeedTextAfter(qint64 Bytes, qint64 ElapsedMs)
{
    // Avoids dividing by zero elapsed time.
    if (ElapsedMs < 1)
        return QStringLiteral("0 Kb/s");
    // Example: 2048000 bytes in 1000 ms is 2000 Kb/s, which is at least 1024 and so gives "1.95
    // Mb/s".
    const float rate = float(Bytes) / float(ElapsedMs) * 1000.0f / 1024.0f;
    if (rate >= 1024.0f)
        return FormatFloat(rate / 1024.0f, 2) + QStringLiteral(" Mb/s");
    return FormatFloat(rate, 2) + QStringLiteral(" Kb/s");
}

QString TIndySpeed::RemainingTextAfter(qint64 Done, qint64 Total, qint64 ElapsedMs)
{
    // No estimate is shown during the first second of a transfer.
    if (ElapsedMs <= 1000)
        return QString();
    float seconds = 0.0f;
    // Nothing received yet leaves seconds at 0, which shows as "00:00".
    if (Done != 0)
        seconds = float(Total - Done) * float(ElapsedMs) / float(Done) / 1000.0f;
    // More received than announced (or no length announced): nothing sensible to show.
    if (seconds < 0.0f)
        return QString();

    // The time goes through a fraction of a day, rounded to milliseconds.
    const float dayFraction = seconds / 24.0f / 60.0f / 60.0f;
    // Example: Total 10000000, Done 2500000 and 5000 ms give 15 s, shown as "00:15"; 3725 s would
    // show as "01:02:05".
    const qint64 ms = qint64(std::nearbyint(double(dayFraction) * 86400000.0));
    const qint64 hours = ms / 3600000;
    const qint64 minutes = ms / 60000 % 60;
    const qint64 secs = ms / 1000 % 60;
    if (hours > 0)
        return TwoDigits(hours) + QLatin1Char(':') + TwoDigits(minutes) + QLatin1Char(':') + TwoDigits(secs);
    return TwoDigits(minutes) + QLatin1Char(':') + TwoDigits(secs);
}
