#pragma once

#include "Platform.h"

#include <QAbstractNativeEventFilter>

#include <array>
#include <memory>
#include <vector>

class QSocketNotifier;

using Display = struct _XDisplay;
struct xcb_connection_t;

namespace platform {

// The X11 backend. Screen drawing and queries use a connection of their own;
// hotkeys are grabbed on Qt's connection so that their key presses reach Qt's
// native event filter.
class X11Platform : public Platform, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    X11Platform();
    ~X11Platform() override;

    std::unique_ptr<ScreenDevice> getDesktopDevice(CanvasKind kind) override;
    bool compositorActive() override;
    void watchPointerMotion(bool on) override;
    bool watchKeyChanges(bool on) override;
    void repaintAllWindows() override;
    std::optional<QRect> windowRectAt(QPoint p) override;
    QPoint cursorPos() override;
    std::bitset<256> keysDown() override;

    std::uint32_t addAtom(const QString& name) override;
    bool registerHotkey(std::uint32_t id, unsigned modifiers, std::uint16_t vk) override;
    void unregisterHotkey(std::uint32_t id) override;
    QString keyName(std::uint16_t vk) const override;
    void setDisplayLostHandler(std::function<void()> handler) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        std::uint32_t id;
        std::uint8_t keycode;
        std::uint16_t modifiers;
    };

    std::array<std::uint16_t, 4> lockVariants() const;
    // Handles what arrived on the drawing connection: compositor changes,
    // pointer motion, exposure of the overlay.
    void processEvents();
    // Round trips may read events into Xlib's queue without waking the notifier.
    void processQueuedEventsLater();
    void selectRawEvents();
    void ungrab(const Grab& grab);

    Display* m_display = nullptr;
    unsigned long m_root = 0;
    xcb_connection_t* m_grabConnection = nullptr;
    std::uint32_t m_grabRoot = 0;
    std::uint16_t m_numLockMask = 0;
    std::vector<Grab> m_grabs;
    std::unique_ptr<QSocketNotifier> m_notifier;
    unsigned long m_compositorSelection = 0;
    int m_fixesEventBase = -1;
    int m_inputOpcode = -1;
    bool m_watchingMotion = false;
    bool m_watchingKeys = false;
    bool m_processingScheduled = false;
    class X11OverlayDevice* m_overlay = nullptr;
    // The X key codes of each virtual key (a key may exist twice, like Shift).
    std::array<std::array<std::uint8_t, 2>, 256> m_keycodes{};
};

} // namespace platform
