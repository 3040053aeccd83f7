#pragma once

#include "Platform.h"


using Display = struct _XDisplay;
using GC = struct _XGC*;

namespace platform {

// The root window of the screen, drawn on with IncludeInferiors so that
// strokes go over every window.
class X11ScreenDevice : public ScreenDevice {
public:
    X11ScreenDevice(Display* display, unsigned long root);
    std::unique_ptr<Canvas> createCanvas() override;
    CanvasKind kind() const override { return CanvasKind::Direct; }

private:
    Display* m_display;
    unsigned long m_root;
};

class X11Canvas : public Canvas {
public:
    X11Canvas(Display* display, unsigned long root);
    ~X11Canvas() override;
    X11Canvas(const X11Canvas&) = delete;
    X11Canvas& operator=(const X11Canvas&) = delete;

    void setPen(TColor color, int width, PenMode mode) override;
    void setBrush(TColor color, BrushStyle style) override;
    QPoint penPos() const override { return m_pos; }
    void moveTo(QPoint p) override { m_pos = p; }
    void lineTo(QPoint p) override;
    void rectangle(const QRect& r) override;

private:
    unsigned long pixelOf(TColor color) const;
    void applyPen();
    void applyBrush();

    Display* m_display;
    unsigned long m_root;
    GC m_gc;
    QPoint m_pos;
    TColor m_penColor = 0;
    int m_penWidth = 1;
    PenMode m_penMode = PenMode::Copy;
    TColor m_brushColor = 0xFFFFFF;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    // What the GC holds now, so attributes are only sent when they change.
    unsigned long m_gcForeground = ~0ul;
    int m_gcFunction = -1;
    int m_gcLineWidth = -1;
};

} // namespace platform
