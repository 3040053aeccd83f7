/*
 * Each call builds a fresh converter, so no decoding state carries over between texts, and
 * Q_OS_WIN fixes the platform choice at compile time.
 */
#include "EightBit.h"

#ifdef Q_OS_WIN
#include <QStringDecoder>
#include <QStringEncoder>
#endif

QByteArray ToEightBit(const QString& Text)
{
#ifdef Q_OS_WIN
    QStringEncoder encoder(QStringEncoder::System);
    return encoder.encode(Text);
#else
    return Text.toLatin1();
#endif
}

QString FromEightBit(const QByteArray& Bytes)
{
#ifdef Q_OS_WIN
    QStringDecoder decoder(QStringDecoder::System);
    return decoder.decode(Bytes);
#else
    return QString::fromLatin1(Bytes);
#endif
}
