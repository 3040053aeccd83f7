/*
 * Converts the canvas setting to and from its stored text and resolves it to a canvas. A forced
 * choice is returned as it is, while Auto follows whether a compositor is active.
 */
#include "CanvasChoice.h"

namespace platform {

CanvasSetting canvasSettingFromText(const QString& text)
{
    // Surrounding spaces and letter case are ignored, so " Overlay " reads as Overlay.
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("direct"))
        return CanvasSetting::Direct;
    if (value == QLatin1String("overlay"))
        return CanvasSetting::Overlay;
    return CanvasSetting::Auto;
}

QString canvasSettingText(CanvasSetting setting)
{
    switch (setting) {
    case CanvasSetting::Direct:
        return QStringLiteral("direct");
    case CanvasSetting::Overlay:
        return QStringLiteral("overlay");
    case CanvasSetting::Auto:
        break;
    }
    return QStringLiteral("auto");
}

CanvasKind chooseCanvas(CanvasSetting setting, bool compositorActive)
{
    switch (setting) {
    case CanvasSetting::Direct:
        return CanvasKind::Direct;
    case CanvasSetting::Overlay:
        return CanvasKind::Overlay;
    case CanvasSetting::Auto:
        break;
    }
    return compositorActive ? CanvasKind::Overlay : CanvasKind::Direct;
}

} // namespace platform
