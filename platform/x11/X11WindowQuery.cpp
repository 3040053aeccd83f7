/*
 * Finds and measures windows through synchronous Xlib round trips, each guarded by an X11ErrorTrap
 * since windows may vanish between requests.
 */
#include "X11WindowQuery.h"

#include "X11Errors.h"

// X11 headers last: their macros clash with Qt's names.
#include <X11/Xlib.h>

namespace platform {

// Descends one level per step: XTranslateCoordinates names the child holding the point, and the
// walk stops at no child, the skipped window, a failed request, or an input-only or unviewable
// child. A skipped top-level window therefore yields 0.
unsigned long viewableWindowAt(Display* display, unsigned long root, QPoint p, unsigned long skip)
{
    X11ErrorTrap trap(display);
    Window window = root;
    for (;;) {
        int x = 0, y = 0;
        Window child = None;
        if (!XTranslateCoordinates(display, root, window, p.x(), p.y(), &x, &y, &child) || child == None
            || child == skip)
            break;
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, child, &attributes) || attributes.c_class != InputOutput
            || attributes.map_state != IsViewable)
            break;
        window = child;
    }
    return window == root ? 0 : window;
}

std::optional<QRect> windowRectOf(Display* display, unsigned long root, unsigned long window)
{
    X11ErrorTrap trap(display);
    XWindowAttributes attributes{};
    int rootX = 0, rootY = 0;
    Window unused = None;
    if (!XGetWindowAttributes(display, window, &attributes)
        || !XTranslateCoordinates(display, window, root, 0, 0, &rootX, &rootY, &unused))
        return std::nullopt;
    const int border = attributes.border_width;
    // A 100×50 window with border 2 whose inside starts at root (10,10) gives the rectangle at
    // (8,8), 104×54.
    return QRect(rootX - border, rootY - border, attributes.width + 2 * border, attributes.height + 2 * border);
}

} // namespace platform
