#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>

namespace pixels {

// What the widget shows, painted by its real paint code.
inline QImage grab(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor at(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// Shows a top-level widget and lets it lay out and paint.
inline void showAndSettle(QWidget& widget)
{
    widget.show();
    QApplication::processEvents();
}

} // namespace pixels
