/*
 * Tells apart a widget drawn through a style sheet from one drawn by the native "windowsvista" or
 * "windows11" style.
 */
#include "LookAndFeel.h"

#include <QStyle>
#include <QWidget>

namespace LookAndFeel {

bool Skinned(const QWidget* widget)
{
    return widget->style()->inherits("QStyleSheetStyle");
}

bool NativeStyle(const QWidget* widget)
{
    if (Skinned(widget))
        return false;
    const QString name = widget->style()->name();
    return name.compare(QLatin1String("windowsvista"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("windows11"), Qt::CaseInsensitive) == 0;
}

} // namespace LookAndFeel
