#include "WaylandSession.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace platform {

bool isWaylandSession()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void preferX11InWaylandSession()
{
    // Hotkeys, key state and drawing over other windows exist only through X11.
    if (isWaylandSession() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace platform
