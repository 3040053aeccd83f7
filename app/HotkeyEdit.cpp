/*
 * Captures one key combination in a read-only line edit and keeps it as a TShortCut. keyPressEvent
 * turns the Qt key into a virtual-key code through VirtualKeyOf's ranges and tables. It joins that
 * code with the held modifiers through shortcut::make and stores the result with setHotKey, which
 * redraws the text and emits HotKeyChanged on a change. While only modifiers are held, m_typing is
 * set and the field shows their German names instead of the value. Releasing every modifier,
 * losing focus or completing a key clears m_typing. event() claims ShortcutOverride so that the
 * window's shortcuts stay quiet while a combination is typed here.
 */
#include "HotkeyEdit.h"

#include "VirtualKeys.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace {

using KeyPair = std::pair<int, std::uint16_t>;

// Keys that stand for themselves on every keyboard.
constexpr std::array<KeyPair, 23> kFixedKeys{{
    {Qt::Key_Backspace, vk::Back},    {Qt::Key_Tab, vk::Tab},          {Qt::Key_Backtab, vk::Tab},
    {Qt::Key_Return, vk::Return},     {Qt::Key_Enter, vk::Return},     {Qt::Key_Escape, vk::Escape},
    {Qt::Key_Space, vk::Space},       {Qt::Key_PageUp, vk::Prior},     {Qt::Key_PageDown, vk::Next},
    {Qt::Key_End, vk::End},           {Qt::Key_Home, vk::Home},        {Qt::Key_Left, vk::Left},
    {Qt::Key_Up, vk::Up},             {Qt::Key_Right, vk::Right},      {Qt::Key_Down, vk::Down},
    {Qt::Key_Insert, vk::Insert},     {Qt::Key_Delete, vk::Delete},    {Qt::Key_Pause, vk::Pause},
    {Qt::Key_Print, vk::Snapshot},    {Qt::Key_CapsLock, vk::Capital}, {Qt::Key_NumLock, vk::NumLock},
    {Qt::Key_ScrollLock, vk::Scroll}, {Qt::Key_Clear, 0x0C},
}};

// The operator keys of the numeric keypad.
constexpr std::array<KeyPair, 6> kKeypadKeys{{
    {Qt::Key_Asterisk, vk::Multiply},
    {Qt::Key_Plus, vk::Add},
    {Qt::Key_Minus, vk::Subtract},
    {Qt::Key_Period, vk::Decimal},
    {Qt::Key_Comma, vk::Decimal},
    {Qt::Key_Slash, vk::Divide},
}};

// Punctuation keys of the US keyboard, by their unshifted character.
constexpr std::array<KeyPair, 12> kPunctuation{{
    {Qt::Key_Semicolon, vk::Oem1},
    {Qt::Key_Equal, vk::OemPlus},
    {Qt::Key_Comma, vk::OemComma},
    {Qt::Key_Minus, vk::OemMinus},
    {Qt::Key_Period, vk::OemPeriod},
    {Qt::Key_Slash, vk::Oem2},
    {Qt::Key_QuoteLeft, vk::Oem3},
    {Qt::Key_BracketLeft, vk::Oem4},
    {Qt::Key_Backslash, vk::Oem5},
    {Qt::Key_BracketRight, vk::Oem6},
    {Qt::Key_Apostrophe, vk::Oem7},
    {Qt::Key_Less, vk::Oem102},
}};

// The same keys of the US keyboard, by the character they give with Shift.
constexpr std::array<KeyPair, 21> kShifted{{
    {Qt::Key_Exclam, '1'},          {Qt::Key_At, '2'},          {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},          {Qt::Key_Percent, '5'},     {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},       {Qt::Key_Asterisk, '8'},    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},      {Qt::Key_Colon, vk::Oem1},  {Qt::Key_Plus, vk::OemPlus},
    {Qt::Key_Less, vk::OemComma},   {Qt::Key_Underscore, vk::OemMinus},
    {Qt::Key_Greater, vk::OemPeriod}, {Qt::Key_Question, vk::Oem2},
    {Qt::Key_AsciiTilde, vk::Oem3}, {Qt::Key_BraceLeft, vk::Oem4}, {Qt::Key_Bar, vk::Oem5},
    {Qt::Key_BraceRight, vk::Oem6}, {Qt::Key_QuoteDbl, vk::Oem7},
}};

// Linear scan where the first matching entry wins; 0 means the key is absent, and callers take 0
// as "try the next table".
template <std::size_t N>
std::uint16_t lookUp(const std::array<KeyPair, N>& table, int key)
{
    for (const auto& [qtKey, code] : table)
        if (qtKey == key)
            return code;
    return 0;
}

// Only these three take part in a combination; Meta and the level shifts are swallowed by
// isIgnoredKey instead.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt;
}

// Keys that never belong to a combination: the Windows key and the level shifts.
bool isIgnoredKey(int key)
{
    // A code of 0 or Key_unknown is swallowed as well, so such a key neither sets nor clears the
    // value.
    return key == Qt::Key_Meta || key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_AltGr
           || key == Qt::Key_Hyper_L || key == Qt::Key_Hyper_R || key == Qt::Key_Mode_switch || key == 0
           || key == Qt::Key_unknown;
}

} // namespace

THotkeyEdit::THotkeyEdit(QWidget* parent) : QLineEdit(parent)
{
    // The text is only ever set from the value: no typing, pasting or menu.
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // StrongFocus lets the field take the focus by Tab and by click, which it needs before it can
    // receive keys.
    setFocusPolicy(Qt::StrongFocus);
}

void THotkeyEdit::setHotKey(TShortCut value)
{
    // Any set ends the display of the held modifiers, whether it comes from outside or from the
    // key handlers.
    m_typing = false;
    // The text is always redrawn, but the signal fires only on a real change, so setting the same
    // value again is silent.
    const bool changed = value != m_value;
    m_value = value;
    ShowValue();
    if (changed)
        emit HotKeyChanged(m_value);
}

void THotkeyEdit::setPlatform(const platform::Platform* platform)
{
    m_platform = platform;
    // While a combination is being typed the modifier text stays; the new key names appear at the
    // next ShowValue.
    if (!m_typing)
        ShowValue();
}

std::uint16_t THotkeyEdit::VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Letters, digits and F-keys run contiguously in both code sets, so an offset maps them: Key_C
    // gives KeyA + 2, and keypad 5 gives Numpad0 + 5.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::uint16_t>(vk::KeyA + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<std::uint16_t>((keypad ? vk::Numpad0 : vk::Key0) + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::uint16_t>(vk::F1 + (qtKey - Qt::Key_F1));
    // The order matters. Key_Enter is found here as Return before the keypad table is consulted.
    // Key_Minus yields Subtract with the keypad modifier and OemMinus without it. Key_Plus without
    // the keypad modifier or Shift is in no table and yields 0.
    if (const std::uint16_t code = lookUp(kFixedKeys, qtKey))
        return code;
    if (keypad)
        if (const std::uint16_t code = lookUp(kKeypadKeys, qtKey))
            return code;
    // On a US keyboard Shift+3 arrives as Key_NumberSign, which this table maps back to '3'. The
    // table is used only with Shift, so a plain "#" is not taken.
    if (modifiers.testFlag(Qt::ShiftModifier))
        if (const std::uint16_t code = lookUp(kShifted, qtKey))
            return code;
    return lookUp(kPunctuation, qtKey);
}

THotkeyEdit::Held THotkeyEdit::HeldAfter(const QKeyEvent* event, bool pressed)
{
    // Whether a modifier's own event already counts it differs between
    // platforms; the key itself decides.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Starts from the event's modifier flags, and then the switch below overrides the flag of the
    // modifier key this event is about.
    Held held{modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
              modifiers.testFlag(Qt::AltModifier)};
    switch (event->key()) {
    case Qt::Key_Shift: held.shift = pressed; break;
    case Qt::Key_Control: held.ctrl = pressed; break;
    case Qt::Key_Alt: held.alt = pressed; break;
    default: break;
    }
    return held;
}

bool THotkeyEdit::event(QEvent* event)
{
    // Every combination typed here is for the field, not for a shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool dialogKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
                               || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return
                               || key->key() == Qt::Key_Enter;
        // Tab, Backtab, Esc, Return and Enter without Ctrl or Alt are left to normal handling, so
        // focus moves and the dialog's buttons still work. Anything else is accepted here, which
        // makes it arrive as a key press.
        if (!(dialogKey && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void THotkeyEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Accepting the ignored key stops it from travelling on, and the value stays unchanged.
    if (isIgnoredKey(key)) {
        event->accept();
        return;
    }
    if (isModifierKey(key)) {
        // A modifier going down starts a new combination.
        m_typing = true;
        // The old value is dropped at once, with the signal, so that releasing the modifiers
        // without a key leaves 0.
        if (m_value != 0) {
            m_value = 0;
            emit HotKeyChanged(m_value);
        }
        ShowModifiers(HeldAfter(event, true));
        event->accept();
        return;
    }

    const Held held = HeldAfter(event, true);
    // With Ctrl or Alt held, Return, Escape, Space and the rest become part of a combination
    // instead.
    if (!held.ctrl && !held.alt) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // Ignoring the event passes Enter and Esc on to the parent dialog for its default and
            // cancel buttons.
            event->ignore();
            return;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Space:
            // Shift is not checked, so Shift+Backspace also empties the field; setHotKey also
            // clears m_typing.
            setHotKey(0);
            event->accept();
            return;
        default: break;
        }
    }

    const std::uint16_t code = VirtualKeyOf(key, event->modifiers());
    if (code == 0) {
        // An unknown key changes neither the value nor the text; if modifiers are shown, they stay
        // shown.
        event->ignore();
        return;
    }
    // No modifier, or Shift alone, is no valid hotkey: Alt completes it.
    const bool alt = held.alt || !held.ctrl;
    // setHotKey clears m_typing, so releasing the modifiers afterwards leaves this combination
    // displayed.
    setHotKey(shortcut::make(code, held.shift, held.ctrl, alt));
    event->accept();
}

void THotkeyEdit::keyReleaseEvent(QKeyEvent* event)
{
    // Modifier releases count only while a combination is being typed; after a key has completed
    // it, they are accepted and do nothing.
    if (isModifierKey(event->key()) && m_typing) {
        const Held held = HeldAfter(event, false);
        ShowModifiers(held);
        // When the last modifier goes up, the text is already empty and the value is 0, which
        // leaves the field empty.
        if (!held.shift && !held.ctrl && !held.alt)
            m_typing = false;
    }
    event->accept();
}

void THotkeyEdit::focusOutEvent(QFocusEvent* event)
{
    // Losing focus halfway through a combination replaces the modifier text with the value, which
    // is 0 by then.
    if (m_typing) {
        m_typing = false;
        ShowValue();
    }
    QLineEdit::focusOutEvent(event);
}

void THotkeyEdit::ShowValue()
{
    setText(shortcut::toText(m_value, m_platform));
}

void THotkeyEdit::ShowModifiers(Held held)
{
    // Shift, Ctrl and Alt are always listed in this order and under their German labels; with none
    // held the text is empty.
    QString text;
    if (held.shift)
        text += QStringLiteral("Umsch+");
    if (held.ctrl)
        text += QStringLiteral("Strg+");
    if (held.alt)
        text += QStringLiteral("Alt+");
    setText(text);
}
