/*
 * Base64 encoding through Qt, decoding by hand so that any text gives bytes: each four-character
 * group becomes three bytes, and padding is trimmed only after all groups are decoded.
 */
#include "Base64.h"

namespace {

int sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    // '=' and every other character outside the alphabet give zero bits.
    return 0;
}

} // namespace

QByteArray Base64Encode(const QByteArray& data)
{
    return data.toBase64();
}

QByteArray Base64Decode(const QByteArray& text)
{
    const qsizetype groups = text.size() / 4;
    QByteArray bytes;
    bytes.reserve(groups * 3);
    for (qsizetype g = 0; g < groups; ++g) {
        quint32 bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = (bits << 6) | quint32(sextet(text[g * 4 + i]));
        bytes.append(char(bits >> 16));
        bytes.append(char(bits >> 8));
        bytes.append(char(bits));
    }
    if (groups > 0) {
        const qsizetype last = (groups - 1) * 4;
        // Only the last full group is checked: "TQ==" decodes to 'M' and two zero bytes, and both
        // zeros are chopped.
        if (text[last + 3] == '=')
            bytes.chop(text[last + 2] == '=' ? 2 : 1);
    }
    return bytes;
}
