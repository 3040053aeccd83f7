#pragma once

#include "CanvasChoice.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// Colour value as the settings store it: 0x00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

enum class PenMode { Copy, Mask };
enum class BrushStyle { Clear, Solid };

// A drawing surface over the whole virtual desktop, in physical screen pixels.
// It keeps its pen position between calls, like a GDI device context does.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setPen(TColor color, int width, PenMode mode) = 0;
    virtual void setBrush(TColor color, BrushStyle style) = 0;
    virtual QPoint penPos() const = 0;
    virtual void moveTo(QPoint p) = 0;
    // Draws from the pen position to p; the pen position becomes p.
    virtual void lineTo(QPoint p) = 0;
    // Outline with the pen (width 0: one pixel), interior with the brush;
    // right and bottom are exclusive.
    virtual void rectangle(const QRect& r) = 0;
};

// The screen device the canvas draws on; owned for as long as drawing may happen.
class ScreenDevice {
public:
    virtual ~ScreenDevice() = default;
    // A new canvas bound to this device; its pen position is (0, 0).
    virtual std::unique_ptr<Canvas> createCanvas() = 0;
    virtual CanvasKind kind() const = 0;
};

// Hotkey modifier flags, as given to the system.
enum HotkeyModifier : unsigned { ModAlt = 1, ModControl = 2, ModShift = 4 };

// Everything of the operating system the drawing application uses.
class Platform : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Platform() override = default;

    // The direct device draws into the windows; the overlay device into a
    // see-through window above them that takes no input, shown only while
    // something is drawn and gone with the device.
    virtual std::unique_ptr<ScreenDevice> getDesktopDevice(CanvasKind kind) = 0;
    // Whether a compositing manager draws the screen now (compositorChanged follows it).
    virtual bool compositorActive() = 0;
    // While on, pointer motion is reported as it happens (pointerMoved, once per burst).
    virtual void watchPointerMotion(bool on) = 0;
    // While on, every key press and release anywhere is reported (keysChanged), so
    // the key state need not be polled; false when the system cannot report them.
    virtual bool watchKeyChanges(bool on) = 0;
    // Makes every window repaint itself with its background erased.
    virtual void repaintAllWindows() = 0;
    // Rectangle (screen coordinates) of the deepest visible window at p, if any.
    virtual std::optional<QRect> windowRectAt(QPoint p) = 0;
    virtual QPoint cursorPos() = 0;
    // The virtual keys that are down now, indexed by virtual-key code.
    virtual std::bitset<256> keysDown() = 0;

    // A process-independent identifier for a name (the same name gives the same value).
    virtual std::uint32_t addAtom(const QString& name) = 0;
    // Registers a system-wide hotkey; false when the combination is taken.
    virtual bool registerHotkey(std::uint32_t id, unsigned modifiers, std::uint16_t vk) = 0;
    virtual void unregisterHotkey(std::uint32_t id) = 0;
    // Name of a key that has no fixed name of its own (empty when unknown).
    virtual QString keyName(std::uint16_t vk) const = 0;

    // Runs when the connection to the display is lost (the session ended), just
    // before the process ends; it must not show or draw anything. Empty: none.
    virtual void setDisplayLostHandler(std::function<void()> handler) { Q_UNUSED(handler); }

signals:
    void hotkeyPressed(std::uint32_t id);
    void compositorChanged();
    void pointerMoved();
    void keysChanged();
};

// The backend for the running system.
std::unique_ptr<Platform> createPlatform();

} // namespace platform
