/*
 * Translates stored virtual-key codes into X keysyms and keysyms into display names: runs of
 * digits, letters, keypad digits and function keys are computed by offset, other keys are looked
 * up in a fixed table, and Shift, Ctrl and Alt have a second keysym.
 */
#include "KeyMap.h"

#include "VirtualKeys.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>
#include <utility>

namespace keymap {

namespace {

// Keys outside the contiguous ranges handled in code.
constexpr std::array<std::pair<std::uint16_t, KeySymValue>, 41> kTable{{
    {vk::Back, XK_BackSpace},     {vk::Tab, XK_Tab},
    {vk::Return, XK_Return},      {vk::Shift, XK_Shift_L},
    {vk::Control, XK_Control_L},  {vk::Menu, XK_Alt_L},
    {vk::Pause, XK_Pause},        {vk::Capital, XK_Caps_Lock},
    {vk::Escape, XK_Escape},      {vk::Space, XK_space},
    {vk::Prior, XK_Prior},        {vk::Next, XK_Next},
    {vk::End, XK_End},            {vk::Home, XK_Home},
    {vk::Left, XK_Left},          {vk::Up, XK_Up},
    {vk::Right, XK_Right},        {vk::Down, XK_Down},
    {vk::Snapshot, XK_Print},     {vk::Insert, XK_Insert},
    {vk::Delete, XK_Delete},      {vk::Multiply, XK_KP_Multiply},
    {vk::Add, XK_KP_Add},         {vk::Subtract, XK_KP_Subtract},
    {vk::Decimal, XK_KP_Decimal}, {vk::Divide, XK_KP_Divide},
    {vk::NumLock, XK_Num_Lock},   {vk::Scroll, XK_Scroll_Lock},
    {vk::Oem1, XK_semicolon},     {vk::OemPlus, XK_equal},
    {vk::OemComma, XK_comma},     {vk::OemMinus, XK_minus},
    {vk::OemPeriod, XK_period},   {vk::Oem2, XK_slash},
    {vk::Oem3, XK_grave},         {vk::Oem4, XK_bracketleft},
    {vk::Oem5, XK_backslash},     {vk::Oem6, XK_bracketright},
    {vk::Oem7, XK_apostrophe},    {vk::Oem102, XK_less},
    {0x0C, XK_KP_Begin},
}};

} // namespace

KeySymValue keysymForVk(std::uint16_t key)
{
    // Each run is mapped by its offset from the first code, e.g. 0x44 (D) gives XK_a + 3, the
    // lower-case d keysym.
    if (key >= vk::Key0 && key <= vk::Key9)
        return XK_0 + (key - vk::Key0);
    if (key >= vk::KeyA && key <= vk::KeyZ)
        return XK_a + (key - vk::KeyA);
    if (key >= vk::Numpad0 && key <= vk::Numpad9)
        return XK_KP_0 + (key - vk::Numpad0);
    if (key >= vk::F1 && key <= vk::F24)
        return XK_F1 + (key - vk::F1);
    // A linear scan over the 41 table entries; codes in none of them give NoSymbol.
    for (const auto& [code, sym] : kTable)
        if (code == key)
            return sym;
    return NoSymbol;
}

KeySymValue alternateKeysymForVk(std::uint16_t key)
{
    switch (key) {
    // Only these three virtual keys have a second keysym; keysymForVk gives the left-hand one.
    case vk::Shift: return XK_Shift_R;
    case vk::Control: return XK_Control_R;
    case vk::Menu: return XK_Alt_R;
    default: return NoSymbol;
    }
}

// Printable Latin-1 keysyms are shown as their upper-cased character, so 0x61 becomes "A" and 0xE4
// becomes "Ä".
QString keysymName(KeySymValue sym)
{
    if (sym == NoSymbol)
        return {};
    // Printable Latin-1 keysyms equal their character code.
    if ((sym > 0x20 && sym < 0x7F) || (sym >= 0xA1 && sym <= 0xFF))
        return QString(QChar(static_cast<char16_t>(sym))).toUpper();
    // Space and all other keysyms fall through to Xlib's own keysym name, and a value it does not
    // know gives empty text.
    const char* name = XKeysymToString(sym);
    return name ? QString::fromLatin1(name) : QString();
}

} // namespace keymap
