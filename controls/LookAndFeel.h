#pragma once

class QWidget;

// What the kit needs to know about how a widget is drawn. The widget's QStyle
// is its look-and-feel; the program's skin is an application style sheet.
namespace LookAndFeel {

// True when a style sheet (the skin) styles the widget.
bool Skinned(const QWidget* widget);

// True when the platform's native visual style draws the widget and no skin
// is active.
bool NativeStyle(const QWidget* widget);

} // namespace LookAndFeel
