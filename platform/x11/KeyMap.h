#pragma once

#include <QString>

#include <cstdint>

// X keysyms are unsigned long values.
using KeySymValue = unsigned long;

// Mapping between the stored virtual-key codes and X keysyms.
namespace keymap {

// The keysym that stands for a virtual key (NoSymbol when there is none).
KeySymValue keysymForVk(std::uint16_t vk);
// Second keysym of keys that exist twice (right Shift, Ctrl, Alt), else NoSymbol.
KeySymValue alternateKeysymForVk(std::uint16_t vk);
// The keyboard's own name for a key without a fixed name.
QString keysymName(KeySymValue sym);

} // namespace keymap
