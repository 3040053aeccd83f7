/*
 * Draws directly on the X root window through one graphics context per canvas. setPen and setBrush
 * only store values; lineTo and rectangle push them into the GC just before drawing, sending only
 * attributes that differ from the cached copy, and flush after each shape.
 */
#include "X11Canvas.h"

#include <X11/Xlib.h>

#include <bit>

namespace platform {

X11ScreenDevice::X11ScreenDevice(Display* display, unsigned long root) : m_display(display), m_root(root) {}

std::unique_ptr<Canvas> X11ScreenDevice::createCanvas()
{
    return std::make_unique<X11Canvas>(m_display, m_root);
}

X11Canvas::X11Canvas(Display* display, unsigned long root) : m_display(display), m_root(root)
{
    XGCValues values{};
    // IncludeInferiors makes drawing on the root cover its child windows; graphics exposures are
    // off so the server sends no exposure events for this GC.
    values.subwindow_mode = IncludeInferiors;
    values.line_style = LineSolid;
    values.cap_style = CapRound;
    values.join_style = JoinRound;
    values.graphics_exposures = False;
    m_gc = XCreateGC(m_display, m_root,
                     GCSubwindowMode | GCLineStyle | GCCapStyle | GCJoinStyle | GCGraphicsExposures, &values);
}

X11Canvas::~X11Canvas()
{
    XFreeGC(m_display, m_gc);
    XFlush(m_display);
}

void X11Canvas::setPen(TColor color, int width, PenMode mode)
{
    m_penColor = color;
    m_penWidth = width;
    m_penMode = mode;
}

void X11Canvas::setBrush(TColor color, BrushStyle style)
{
    m_brushColor = color;
    m_brushStyle = style;
}

unsigned long X11Canvas::pixelOf(TColor color) const
{
    const Visual* visual = DefaultVisual(m_display, DefaultScreen(m_display));
    // Scales an 8-bit channel into the visual's mask with rounding: a 10-bit mask 0x3FF00000 has
    // shift 20 and top 1023, so 255 gives (255*1023+127)/255 = 1023 and 128 gives 514.
    const auto place = [](unsigned long channel, unsigned long mask) {
        if (mask == 0)
            return 0ul;
        // Scaled to the channel's depth, so full stays full on 10-bit screens too.
        const int shift = std::countr_zero(mask);
        const unsigned long top = mask >> shift;
        return (((channel * top + 127) / 255) << shift) & mask;
    };
    return place(color & 0xFF, visual->red_mask) | place((color >> 8) & 0xFF, visual->green_mask)
           | place((color >> 16) & 0xFF, visual->blue_mask);
}

void X11Canvas::applyPen()
{
    XGCValues values{};
    unsigned long mask = 0;
    const unsigned long foreground = pixelOf(m_penColor);
    if (foreground != m_gcForeground) {
        values.foreground = m_gcForeground = foreground;
        mask |= GCForeground;
    }
    // Mask mode ANDs the pen colour into the screen pixels instead of replacing them.
    const int function = m_penMode == PenMode::Mask ? GXand : GXcopy;
    if (function != m_gcFunction) {
        values.function = m_gcFunction = function;
        mask |= GCFunction;
    }
    // Width 0 is the server's one-pixel line, as a GDI pen of width 0 is.
    if (m_penWidth != m_gcLineWidth) {
        values.line_width = m_gcLineWidth = m_penWidth;
        mask |= GCLineWidth;
    }
    if (mask)
        XChangeGC(m_display, m_gc, mask, &values);
}

void X11Canvas::applyBrush()
{
    const unsigned long foreground = pixelOf(m_brushColor);
    if (foreground != m_gcForeground) {
        XSetForeground(m_display, m_gc, foreground);
        m_gcForeground = foreground;
    }
}

void X11Canvas::lineTo(QPoint p)
{
    // A line to the pen position itself draws nothing, as on a GDI surface.
    if (p != m_pos) {
        applyPen();
        XDrawLine(m_display, m_root, m_gc, m_pos.x(), m_pos.y(), p.x(), p.y());
        XFlush(m_display);
    }
    // The pen position moves to p even when nothing was drawn.
    m_pos = p;
}

void X11Canvas::rectangle(const QRect& r)
{
    const int width = r.width();
    const int height = r.height();
    if (width <= 0 || height <= 0)
        return;
    applyPen();
    // The fill needs the brush colour, so applyPen runs again afterwards to put the pen colour
    // back for the outline; function and width stay as the first applyPen set them.
    if (m_brushStyle == BrushStyle::Solid) {
        applyBrush();
        XFillRectangle(m_display, m_root, m_gc, r.x(), r.y(), static_cast<unsigned>(width),
                       static_cast<unsigned>(height));
        applyPen();
    }
    // X outlines cover width+1 pixels, so width-1 keeps right and bottom exclusive:
    // QRect(10,10,5,3) outlines x 10-14 and y 10-12.
    XDrawRectangle(m_display, m_root, m_gc, r.x(), r.y(), static_cast<unsigned>(width - 1),
                   static_cast<unsigned>(height - 1));
    XFlush(m_display);
}

} // namespace platform
