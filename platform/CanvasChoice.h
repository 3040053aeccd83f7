#pragma once

#include <QString>

namespace platform {

// How strokes reach the screen: straight into the windows, or into a
// see-through window above them (needed while a compositor draws the screen).
enum class CanvasKind { Direct, Overlay };

// The "Canvas" setting: the automatic choice, or one canvas forced.
enum class CanvasSetting { Auto, Direct, Overlay };

// "auto", "direct", "overlay" in any case; anything else reads as Auto.
CanvasSetting canvasSettingFromText(const QString& text);
QString canvasSettingText(CanvasSetting setting);

// Auto draws on the overlay exactly while a compositing manager runs.
CanvasKind chooseCanvas(CanvasSetting setting, bool compositorActive);

} // namespace platform
