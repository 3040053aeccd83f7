#pragma once

#include <QString>
#include <QtGlobal>

// Size, speed and remaining-time texts of a running transfer. The arithmetic
// is single precision on purpose: the texts must round exactly as the
// update dialog has always shown them.
class TIndySpeed
{
public:
    TIndySpeed();

    // Marks the start of the current transfer.
    void Start();

    static QString SizeText(qint64 Bytes);
    QString SpeedText(qint64 Bytes) const;
    QString RemainingText(qint64 Done, qint64 Total) const;

    // The same texts for a given number of milliseconds since the start.
    static QString SpeedTextAfter(qint64 Bytes, qint64 ElapsedMs);
    static QString RemainingTextAfter(qint64 Done, qint64 Total, qint64 ElapsedMs);

private:
    qint64 Elapsed() const;

    qint64 StartTick = 0; // milliseconds of a monotonic clock
};
