#pragma once

#include "Platform.h"

#include <QImage>
#include <QRect>

#include <functional>

using Display = struct _XDisplay;
using GC = struct _XGC*;
struct _XImage;

namespace platform {

// A see-through window over the whole virtual desktop that takes no input.
// Strokes are painted into an image, and only the changed rectangles are sent
// to the window. Window and image exist only once something has been drawn;
// both go with the device.
class X11OverlayDevice : public ScreenDevice {
public:
    // forget is called when the device goes, so its owner stops routing events to it.
    X11OverlayDevice(Display* display, unsigned long root, std::function<void()> forget);
    ~X11OverlayDevice() override;
    X11OverlayDevice(const X11OverlayDevice&) = delete;
    X11OverlayDevice& operator=(const X11OverlayDevice&) = delete;

    std::unique_ptr<Canvas> createCanvas() override;
    CanvasKind kind() const override { return CanvasKind::Overlay; }
    void setForget(std::function<void()> forget) { m_forget = std::move(forget); }

    // The image to paint on; the window appears with it.
    QImage& image();
    // Sends a changed rectangle (root coordinates) to the screen.
    void flush(const QRect& changed);
    unsigned long window() const { return m_window; }
    bool exists() const { return m_window != 0; }

private:
    bool createWindow();

    Display* m_display;
    unsigned long m_root;
    std::function<void()> m_forget;
    QRect m_desktop;
    unsigned long m_window = 0;
    unsigned long m_colormap = 0;
    GC m_gc = nullptr;
    QImage m_image;
    _XImage* m_ximage = nullptr;
};

class X11OverlayCanvas : public Canvas {
public:
    explicit X11OverlayCanvas(X11OverlayDevice& device) : m_device(device) {}

    void setPen(TColor color, int width, PenMode mode) override;
    void setBrush(TColor color, BrushStyle style) override;
    QPoint penPos() const override { return m_pos; }
    void moveTo(QPoint p) override { m_pos = p; }
    void lineTo(QPoint p) override;
    void rectangle(const QRect& r) override;

private:
    X11OverlayDevice& m_device;
    QPoint m_pos;
    TColor m_penColor = 0;
    int m_penWidth = 1;
    PenMode m_penMode = PenMode::Copy;
    TColor m_brushColor = 0xFFFFFF;
    BrushStyle m_brushStyle = BrushStyle::Solid;
};

} // namespace platform
