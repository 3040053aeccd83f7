#pragma once

#include <QString>

#include <cstdint>

namespace platform {
class Platform;
}

// A shortcut value: virtual-key code in bits 0-12, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
using TShortCut = std::uint16_t;

namespace shortcut {

constexpr TShortCut ShiftBit = 0x2000, CtrlBit = 0x4000, AltBit = 0x8000;

struct Split {
    std::uint16_t key = 0;
    bool shift = false, ctrl = false, alt = false;
};

Split split(TShortCut value);
TShortCut make(std::uint16_t key, bool shift, bool ctrl, bool alt);

// Menu-style text with the German key names ("Umsch+Strg+D"); empty when the
// key has no name. Keys without a fixed name are asked of the platform.
QString toText(TShortCut value, const platform::Platform* platform = nullptr);

} // namespace shortcut
