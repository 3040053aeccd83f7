/*
 * Names the virtual-key codes that the shortcut text and the X11 key mapping work with.
 */
#pragma once

#include <cstdint>

// Virtual-key codes: the stored form of every key in the settings.
namespace vk {
// Key0–Key9, KeyA–KeyZ, Numpad0–Numpad9 and F1–F24 name only the ends of contiguous runs that
// callers test as ranges; the digit and capital-letter codes equal their ASCII characters.
constexpr std::uint16_t Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11,
                        Menu = 0x12, Pause = 0x13, Capital = 0x14, Escape = 0x1B, Space = 0x20,
                        Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26,
                        Right = 0x27, Down = 0x28, Snapshot = 0x2C, Insert = 0x2D, Delete = 0x2E,
                        Key0 = 0x30, Key9 = 0x39, KeyA = 0x41, KeyZ = 0x5A, Numpad0 = 0x60,
                        Numpad9 = 0x69, Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D, Decimal = 0x6E,
                        Divide = 0x6F, F1 = 0x70, F24 = 0x87, NumLock = 0x90, Scroll = 0x91,
                        Oem1 = 0xBA, OemPlus = 0xBB, OemComma = 0xBC, OemMinus = 0xBD,
                        OemPeriod = 0xBE, Oem2 = 0xBF, Oem3 = 0xC0, Oem4 = 0xDB, Oem5 = 0xDC,
                        Oem6 = 0xDD, Oem7 = 0xDE, Oem102 = 0xE2;
} // namespace vk
