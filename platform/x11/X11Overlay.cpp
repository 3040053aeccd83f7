#include "X11Overlay.h"

#include <QPainter>
#include <QPen>

#include <sys/mman.h>

// X11 headers last: their macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

namespace platform {

namespace {

// The highlighter's share of the pen colour; what lies below shows through the rest.
constexpr int kHighlighterAlpha = 102; // 40 %

QColor colorOf(TColor color, int alpha = 255)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF), alpha);
}

// What a pen of this width may touch around a path.
int reachOf(int penWidth)
{
    return penWidth / 2 + 2;
}

// The image's pixels in pages of their own, so that they go back to the system
// when the image goes (the heap would keep a freed block of this size).
QImage pagedImage(QSize size)
{
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pixels == MAP_FAILED)
        return {};
    // Fresh anonymous pages are zero: fully transparent.
    struct Pages {
        void* address;
        std::size_t length;
    };
    const auto release = [](void* info) {
        const std::unique_ptr<Pages> pages(static_cast<Pages*>(info));
        munmap(pages->address, pages->length);
    };
    auto pages = std::make_unique<Pages>(Pages{pixels, bytes});
    return QImage(static_cast<uchar*>(pixels), size.width(), size.height(), bytesPerLine,
                  QImage::Format_ARGB32_Premultiplied, release, pages.release());
}

} // namespace

X11OverlayDevice::X11OverlayDevice(Display* display, unsigned long root, std::function<void()> forget)
    : m_display(display), m_root(root), m_forget(std::move(forget))
{
    // The root window spans every monitor at its real position.
    Window rootReturn = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(m_display, m_root, &rootReturn, &x, &y, &width, &height, &border, &depth);
    m_desktop = QRect(0, 0, int(width), int(height));
}

X11OverlayDevice::~X11OverlayDevice()
{
    if (m_forget)
        m_forget();
    if (m_ximage) {
        m_ximage->data = nullptr; // the pixels belong to m_image
        XDestroyImage(m_ximage);
    }
    if (m_gc)
        XFreeGC(m_display, m_gc);
    if (m_window)
        XDestroyWindow(m_display, m_window);
    if (m_colormap)
        XFreeColormap(m_display, m_colormap);
    XFlush(m_display);
}

std::unique_ptr<Canvas> X11OverlayDevice::createCanvas()
{
    return std::make_unique<X11OverlayCanvas>(*this);
}

QImage& X11OverlayDevice::image()
{
    if (m_image.isNull()) {
        m_image = pagedImage(m_desktop.size());
        if (m_image.isNull()) {
            m_image = QImage(m_desktop.size(), QImage::Format_ARGB32_Premultiplied);
            m_image.fill(Qt::transparent);
        }
        createWindow();
    }
    return m_image;
}

bool X11OverlayDevice::createWindow()
{
    XVisualInfo info{};
    if (!XMatchVisualInfo(m_display, DefaultScreen(m_display), 32, TrueColor, &info))
        return false;
    m_colormap = XCreateColormap(m_display, m_root, info.visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.colormap = m_colormap;
    attributes.border_pixel = 0;
    attributes.background_pixel = 0; // fully transparent
    attributes.override_redirect = True;
    attributes.event_mask = ExposureMask;
    m_window = XCreateWindow(m_display, m_root, m_desktop.x(), m_desktop.y(), unsigned(m_desktop.width()),
                             unsigned(m_desktop.height()), 0, 32, InputOutput, info.visual,
                             CWColormap | CWBorderPixel | CWBackPixel | CWOverrideRedirect | CWEventMask, &attributes);
    XStoreName(m_display, m_window, "Glintpen overlay");
    // An empty input shape: clicks and the pointer go to the windows below.
    const XserverRegion empty = XFixesCreateRegion(m_display, nullptr, 0);
    XFixesSetWindowShapeRegion(m_display, m_window, ShapeInput, 0, 0, empty);
    XFixesDestroyRegion(m_display, empty);
    m_gc = XCreateGC(m_display, m_window, 0, nullptr);
    m_ximage = XCreateImage(m_display, info.visual, 32, ZPixmap, 0, reinterpret_cast<char*>(m_image.bits()),
                            unsigned(m_image.width()), unsigned(m_image.height()), 32, int(m_image.bytesPerLine()));
    XMapRaised(m_display, m_window);
    return true;
}

void X11OverlayDevice::flush(const QRect& changed)
{
    const QRect r = changed.intersected(m_desktop);
    if (!m_ximage || r.isEmpty())
        return;
    XPutImage(m_display, m_window, m_gc, m_ximage, r.x(), r.y(), r.x(), r.y(), unsigned(r.width()),
              unsigned(r.height()));
    XFlush(m_display);
}

void X11OverlayCanvas::setPen(TColor color, int width, PenMode mode)
{
    m_penColor = color;
    m_penWidth = width;
    m_penMode = mode;
}

void X11OverlayCanvas::setBrush(TColor color, BrushStyle style)
{
    m_brushColor = color;
    m_brushStyle = style;
}

// The opaque pen covers; the highlighter replaces what the overlay holds with
// the translucent colour, so a stroke crossing itself does not darken.
void X11OverlayCanvas::lineTo(QPoint p)
{
    if (p != m_pos) {
        QPainter painter(&m_device.image());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const int alpha = m_penMode == PenMode::Mask ? kHighlighterAlpha : 255;
        painter.setPen(QPen(colorOf(m_penColor, alpha), m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(m_pos, p);
        painter.end();
        const int reach = reachOf(m_penWidth);
        m_device.flush(QRect(m_pos, p).normalized().adjusted(-reach, -reach, reach, reach));
    }
    m_pos = p;
}

void X11OverlayCanvas::rectangle(const QRect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const int alpha = m_penMode == PenMode::Mask ? kHighlighterAlpha : 255;
    QPainter painter(&m_device.image());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (m_brushStyle == BrushStyle::Solid)
        painter.fillRect(r, colorOf(m_brushColor, alpha));
    painter.setPen(QPen(colorOf(m_penColor, alpha), m_penWidth, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // Outline along the outermost pixels, as the direct canvas draws it.
    painter.drawRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1));
    painter.end();
    const int reach = reachOf(m_penWidth);
    m_device.flush(r.adjusted(-reach, -reach, reach, reach));
}

} // namespace platform
