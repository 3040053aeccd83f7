/*
 * Packs and unpacks shortcut values and turns them into German menu text, taking names from a
 * local table and asking the platform only for keys that table lacks.
 */
#include "ShortCut.h"

#include "Platform.h"
#include "VirtualKeys.h"

namespace shortcut {

Split split(TShortCut value)
{
    Split s;
    // The modifier bits are masked off, leaving bits 0-12; make keeps the same 13 bits with
    // 0x1FFF, so split(make(k, ...)).key equals k for any k below 0x2000.
    s.key = value & ~(ShiftBit | CtrlBit | AltBit);
    s.shift = value & ShiftBit;
    s.ctrl = value & CtrlBit;
    s.alt = value & AltBit;
    return s;
}

TShortCut make(std::uint16_t key, bool shift, bool ctrl, bool alt)
{
    return static_cast<TShortCut>((key & 0x1FFF) | (shift ? ShiftBit : 0) | (ctrl ? CtrlBit : 0)
                                  | (alt ? AltBit : 0));
}

namespace {

QString fixedKeyName(std::uint16_t key)
{
    // Digit and letter virtual-key codes equal their ASCII characters, so 0x44 becomes "D".
    if ((key >= vk::Key0 && key <= vk::Key9) || (key >= vk::KeyA && key <= vk::KeyZ))
        return QString(QChar(key));
    if (key >= vk::Numpad0 && key <= vk::Numpad9)
        return QString(QChar('0' + (key - vk::Numpad0)));
    // F1 is 0x70, so 0x87 gives "F24".
    if (key >= vk::F1 && key <= vk::F24)
        return QStringLiteral("F%1").arg(key - vk::F1 + 1);
    switch (key) {
    case vk::Back: return QStringLiteral("Rück");
    case vk::Tab: return QStringLiteral("Tab");
    case vk::Return: return QStringLiteral("Eingabe");
    case vk::Escape: return QStringLiteral("Esc");
    case vk::Space: return QStringLiteral("Leertaste");
    case vk::Prior: return QStringLiteral("BildAuf");
    case vk::Next: return QStringLiteral("BildAb");
    case vk::End: return QStringLiteral("Ende");
    case vk::Home: return QStringLiteral("Pos1");
    case vk::Left: return QStringLiteral("Links");
    case vk::Up: return QStringLiteral("Auf");
    case vk::Right: return QStringLiteral("Rechts");
    case vk::Down: return QStringLiteral("Ab");
    case vk::Insert: return QStringLiteral("Einfg");
    case vk::Delete: return QStringLiteral("Entf");
    default: return {};
    }
}

} // namespace

QString toText(TShortCut value, const platform::Platform* platform)
{
    const Split s = split(value);
    QString name = fixedKeyName(s.key);
    if (name.isEmpty() && platform)
        name = platform->keyName(s.key);
    // A key with no name gives empty text even when modifier bits are set.
    if (name.isEmpty())
        return {};
    QString text;
    if (s.shift)
        text += QStringLiteral("Umsch+");
    if (s.ctrl)
        text += QStringLiteral("Strg+");
    if (s.alt)
        text += QStringLiteral("Alt+");
    // Modifiers come in the fixed order Shift, Ctrl, Alt: 0x6044 gives "Umsch+Strg+D".
    return text + name;
}

} // namespace shortcut
