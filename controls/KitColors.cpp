/*
 * Converts between 0x00BBGGRR integers and QColor: e.g. 0x0000FF gives (255, 0, 0), and alpha and
 * the top byte are dropped in both directions.
 */
#include "KitColors.h"

QColor colorFromTColor(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 tcolorFromQColor(const QColor& color)
{
    // Colours given in another spec are converted to RGB before their channels are read.
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}
