#pragma once

#include <QColor>
#include <QtGlobal>

// Stored colours are 0x00BBGGRR (red in the low byte), as the forms and the
// settings keep them.
QColor colorFromTColor(quint32 value);
quint32 tcolorFromQColor(const QColor& color);

namespace KitColors {

// Light body of bordered panels and dialog footers (RGB 210, 224, 236).
inline constexpr quint32 PanelBody = 15524050;
// Default border of a TBorderPanel (RGB 18, 98, 170).
inline constexpr quint32 PanelBorder = 11166226;
// Border the dialogs give their content panels (RGB 102, 102, 255).
inline constexpr quint32 DialogContentBorder = 16737894;
// Colour property of TMLButton (RGB 213, 208, 200); never painted.
inline constexpr quint32 ButtonColor = 13160661;

} // namespace KitColors
