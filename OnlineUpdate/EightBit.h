#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit form of texts on the wire and in the module files. On Windows
// that is the system code page, Windows-1252 in practice; elsewhere Latin-1,
// so one update server serves every platform with the same bytes.
QByteArray ToEightBit(const QString& Text);
QString FromEightBit(const QByteArray& Bytes);
