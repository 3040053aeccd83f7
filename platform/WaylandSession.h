#pragma once

namespace platform {

// Whether the desktop session is Wayland; the program then runs through XWayland.
bool isWaylandSession();

// In a Wayland session Qt is told to use X11 (XWayland), unless a platform was
// chosen explicitly. Call before the application object is created.
void preferX11InWaylandSession();

} // namespace platform
