/*
 * Tests the hotkey field widget on its own by sending it Qt key and focus events directly. A table
 * of single key clicks checks the 16-bit value and the shown text the field ends up with.
 * Hand-built press and release sequences check how held modifiers are shown and when HotKeyChanged
 * fires. Further cases check which presses and shortcut overrides the field accepts, and how a
 * value set from code is shown.
 */
#include "HotkeyEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One row of the table. `what` labels failures, `key` and `modifiers` are sent, and `value` and
// `text` are expected. The rows show how the value is built: 0x8000 for Alt, 0x4000 for Ctrl and
// 0x2000 for Shift, plus a key code in the low byte. For example, "all three" with D gives 0x8000
// | 0x4000 | 0x2000 | 0x44 = 0xE044.
struct Typed {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    TShortCut value;
    const char* text;
};

// Holds no state; each row builds its own field in the test body.
class HotkeyEditTyping : public testing::TestWithParam<Typed> {};

} // namespace

// Keys typed with real key events; a key alone or with Shift alone is completed with Alt.
TEST_P(HotkeyEditTyping, TakesTheCombination)
{
    const Typed& typed = GetParam();
    THotkeyEdit field;
    // Every field starts at 0x8032, shown as "Alt+2". Rows whose key the field ignores, such as
    // Enter alone or Ä, can then be told apart from rows that empty it to 0.
    field.setHotKey(0x8032);
    // keyClick sends both a press and a release, so the value is checked after the whole click.
    QTest::keyClick(&field, typed.key, typed.modifiers);
    EXPECT_EQ(field.HotKey(), typed.value) << typed.what;
    EXPECT_EQ(field.text(), QString::fromUtf8(typed.text)) << typed.what;
}

// Rows are named by their index because `what` contains spaces, which gtest does not allow in test
// names.
INSTANTIATE_TEST_SUITE_P(
    Keys, HotkeyEditTyping,
    testing::Values(
        Typed{"letter alone", Qt::Key_A, Qt::NoModifier, 0x8041, "Alt+A"},
        Typed{"letter with Shift", Qt::Key_A, Qt::ShiftModifier, 0xA041, "Umsch+Alt+A"},
        Typed{"letter with Ctrl", Qt::Key_P, Qt::ControlModifier, 0x4050, "Strg+P"},
        Typed{"Ctrl and Shift", Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier, 0x6044, "Umsch+Strg+D"},
        Typed{"all three", Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, 0xE044,
              "Umsch+Strg+Alt+D"},
        Typed{"digit with Alt", Qt::Key_4, Qt::AltModifier, 0x8034, "Alt+4"},
        Typed{"digit alone", Qt::Key_7, Qt::NoModifier, 0x8037, "Alt+7"},
        Typed{"shifted digit of the US keyboard", Qt::Key_NumberSign, Qt::ShiftModifier, 0xA033, "Umsch+Alt+3"},
        Typed{"function key alone", Qt::Key_F5, Qt::NoModifier, 0x8074, "Alt+F5"},
        Typed{"F24 with Ctrl", Qt::Key_F24, Qt::ControlModifier, 0x4087, "Strg+F24"},
        Typed{"keypad digit", Qt::Key_1, Qt::KeypadModifier, 0x8061, "Alt+1"},
        Typed{"keypad operator", Qt::Key_Plus, Qt::KeypadModifier | Qt::ControlModifier, 0x406B, ""},
        Typed{"arrow with Ctrl and Alt", Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier, 0xC025,
              "Strg+Alt+Links"},
        Typed{"page key alone", Qt::Key_PageDown, Qt::NoModifier, 0x8022, "Alt+BildAb"},
        Typed{"Home with Shift", Qt::Key_Home, Qt::ShiftModifier, 0xA024, "Umsch+Alt+Pos1"},
        Typed{"Insert with Ctrl", Qt::Key_Insert, Qt::ControlModifier, 0x402D, "Strg+Einfg"},
        Typed{"Backspace with Ctrl", Qt::Key_Backspace, Qt::ControlModifier, 0x4008, "Strg+Rück"},
        Typed{"Space with Alt", Qt::Key_Space, Qt::AltModifier, 0x8020, "Alt+Leertaste"},
        Typed{"Enter with Ctrl", Qt::Key_Return, Qt::ControlModifier, 0x400D, "Strg+Eingabe"},
        Typed{"Backspace alone empties", Qt::Key_Backspace, Qt::NoModifier, 0, ""},
        Typed{"Delete alone empties", Qt::Key_Delete, Qt::NoModifier, 0, ""},
        Typed{"Space with Shift empties", Qt::Key_Space, Qt::ShiftModifier, 0, ""},
        Typed{"Enter alone goes to the dialog", Qt::Key_Return, Qt::NoModifier, 0x8032, "Alt+2"},
        Typed{"unknown key is not taken", Qt::Key_Adiaeresis, Qt::NoModifier, 0x8032, "Alt+2"}),
    [](const testing::TestParamInfo<Typed>& info) { return std::to_string(info.index); });

namespace {

// Sends one key event the way X11 reports it: modifiers as they were before the event.
void send(QWidget* widget, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers before)
{
    // The modifiers given are the state before the event. A Ctrl press therefore carries
    // NoModifier, and its release carries ControlModifier.
    QKeyEvent event(type, key, before);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// While only modifiers are held the field shows them and holds nothing; let go
// without a key, it stays empty. The key that follows completes the combination.
TEST(HotkeyEdit, ModifiersAloneStartANewCombination)
{
    THotkeyEdit field;
    field.setHotKey(0x8033);
    QSignalSpy changed(&field, &THotkeyEdit::HotKeyChanged);

    // Pressing a modifier alone drops the old 0x8033 at once. This is the first HotKeyChanged,
    // with 0.
    send(&field, QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(field.HotKey(), 0);
    EXPECT_EQ(field.text(), "Strg+");
    send(&field, QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "Umsch+Strg+");
    // The Shift release still carries Shift in its before-state, yet the text falls back to the
    // one modifier still held.
    send(&field, QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field.text(), "Strg+");
    // Releasing the last held modifier with no key between empties the shown text as well.
    send(&field, QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(field.HotKey(), 0);
    EXPECT_EQ(field.text(), "");

    send(&field, QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    send(&field, QEvent::KeyPress, Qt::Key_9, Qt::AltModifier);
    send(&field, QEvent::KeyRelease, Qt::Key_9, Qt::AltModifier);
    send(&field, QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(field.HotKey(), 0x8039);
    EXPECT_EQ(field.text(), "Alt+9") << "letting go of the modifiers keeps a finished combination";
    // Exactly two signals are expected: the drop to 0 and the finished 0x8039. Showing or
    // releasing modifiers while the value stays 0 emits nothing.
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[0][0].value<quint16>(), 0);
    EXPECT_EQ(changed[1][0].value<quint16>(), 0x8039);

    // Leaving the field while only a modifier is held leaves it empty.
    send(&field, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    // Sent straight to the widget, so the field need not have real focus.
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(&field, &focusOut);
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(field.HotKey(), 0);
}

// Keys that are not the field's go on to the dialog; the field's own are kept,
// and no shortcut of a window takes a combination meant for the field.
TEST(HotkeyEdit, DialogKeysGoOnAndCombinationsStay)
{
    // `taken` is whether the field accepts the key press. `overridesShortcuts` is whether it
    // accepts ShortcutOverride, which keeps window shortcuts from acting on the combination. Esc
    // and Return pass both, so the dialog can act on them. Ä is refused as a value but still held
    // back from shortcuts.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
        bool overridesShortcuts;
    };
    THotkeyEdit field;
    for (const Case& c : {Case{Qt::Key_Escape, Qt::NoModifier, false, false},
                          Case{Qt::Key_Return, Qt::NoModifier, false, false},
                          Case{Qt::Key_Adiaeresis, Qt::NoModifier, false, true},
                          Case{Qt::Key_F4, Qt::AltModifier, true, true},
                          Case{Qt::Key_S, Qt::ControlModifier, true, true}}) {
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(&field, &press);
        EXPECT_EQ(press.isAccepted(), c.taken) << c.key;
        QKeyEvent override(QEvent::ShortcutOverride, c.key, c.modifiers);
        // A new QEvent starts accepted, so it is cleared first. Only the field's own accept then
        // counts.
        override.ignore();
        QApplication::sendEvent(&field, &override);
        EXPECT_EQ(override.isAccepted(), c.overridesShortcuts) << c.key;
    }
}

// setHotKey renders the same text that typing does, and 0 renders as empty.
TEST(HotkeyEdit, ValueSetFromCodeShowsItsText)
{
    THotkeyEdit field;
    field.setHotKey(0x6044);
    EXPECT_EQ(field.text(), "Umsch+Strg+D");
    field.setHotKey(0);
    EXPECT_EQ(field.text(), "");
}
