#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

using Display = struct _XDisplay;

namespace platform {

// The deepest viewable input-output window at a root point (0 when only the
// root is there); the window skip and what lies below it are never chosen.
// Windows may vanish while we look: such a window is not found.
unsigned long viewableWindowAt(Display* display, unsigned long root, QPoint p, unsigned long skip = 0);

// A window's rectangle in root coordinates, its border included; none when
// the window no longer exists.
std::optional<QRect> windowRectOf(Display* display, unsigned long root, unsigned long window);

} // namespace platform
