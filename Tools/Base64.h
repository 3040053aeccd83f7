#pragma once

#include <QByteArray>

// Standard alphabet, '=' padding, no line breaks; empty in, empty out.
QByteArray Base64Encode(const QByteArray& data);

// Decodes four characters at a time. A trailing group of fewer than four
// characters is ignored, '=' at the end of the last group drops one or two
// bytes. Nothing is skipped: a character outside the alphabet counts as zero
// bits, so damaged text still gives bytes, as the protected strings expect.
QByteArray Base64Decode(const QByteArray& text);
