#pragma once

#include "ShortCut.h"

#include <QLineEdit>

namespace platform {
class Platform;
}

// A field that takes one key combination and shows it as shortcut text
// ("Strg+Alt+P"), like the system's hotkey control with its default rules:
// - a key typed alone or with Shift alone is completed with Alt;
// - pressing a modifier starts a new combination: while only modifiers are
//   held the field shows them ("Strg+") and holds no value; releasing them
//   without a key leaves the field empty (value 0);
// - Backspace, Delete and Space without Ctrl or Alt empty the field;
// - Tab moves the focus, Enter and Esc go on to the dialog.
// Keys are read as on a US keyboard; a key this field does not know is not taken.
class THotkeyEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(quint16 HotKey READ HotKey WRITE setHotKey NOTIFY HotKeyChanged)

public:
    explicit THotkeyEdit(QWidget* parent = nullptr);

    TShortCut HotKey() const { return m_value; }
    void setHotKey(TShortCut value);

    // Names the keys without a fixed name (none when not set).
    void setPlatform(const platform::Platform* platform);

    // The virtual-key code of a Qt key (0 for a key without one). The keypad
    // modifier picks the numeric-keypad codes; Shift turns the US keyboard's
    // shifted characters back into their keys ("#" is the key 3).
    static std::uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

signals:
    void HotKeyChanged(quint16 value);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Held {
        bool shift = false, ctrl = false, alt = false;
    };
    static Held HeldAfter(const QKeyEvent* event, bool pressed);
    void ShowValue();
    void ShowModifiers(Held held);

    const platform::Platform* m_platform = nullptr;
    TShortCut m_value = 0;
    // A combination is being typed: modifiers went down after the last key.
    bool m_typing = false;
};
